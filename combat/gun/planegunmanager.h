#pragma once
// The plane's gun in a rocket level: shows the equipped gun model, fires
// pooled bullets straight ahead on a fixed-step timer while the plane flies,
// keeps the shot interval, fire-rate level and bullet damage (from the
// equipped gun's abilities, changed by fire-rate and fire-power gates), holds
// the critical-hit chance the targets roll against, and plays the hit and
// explosion effects where its bullets strike. The targets detect the bullets
// and apply the damage themselves.
//
// The fields named after a fire rate hold shot intervals in seconds.

#include <vector>

#include "combat/gun/ExplodeParticlesConfig.h"
#include "combat/gun/HitParticlesConfig.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/vector/Vec3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/MediaAssets.h"

class AudioManager;
class PlaneHealthShow;
class VibrationManager;
class bullet;
class newrocketContrlr;
class rocketmanager;

class planegunmanager : public eng::Behaviour {
 public:
  static inline eng::Ref<planegunmanager> Instance;

  // Shot timing.
  float fireRate = 0.1f;         // the current shot interval
  float DefaultFireRate = 0.1f;  // the equipped gun's interval, 1 / its fire rate
  float MaxFireRate = 0.05f;     // the shortest interval allowed
  float AddRateVal = 0.1f;       // interval change per fire-rate level
  int fireRateLevel = 0;
  float delay = 0;  // time left to the next shot

  // Range: a bullet's reach is where the scene puts the colliders tagged
  // "RangeBlocker"; these values are kept for the stack and the skill layer.
  float DefaultFireRange = 0;
  int fireRangeLevel = 0;
  float MaxFireRange = 0;
  float AddRangeVal = 1;
  eng::Ref<eng::Transform> RangeBlockerObj;

  // Bullet values read by the targets.
  int bulletDamage = 1;
  float bulletCriticalHit = 0;  // percent
  float bulletAccuracy = 0;

  // Gun model, one entry per gun.
  int gunNo = 0;
  eng::Ref<eng::Transform> gunParent;
  std::vector<eng::Ref<eng::Animator>> gunAnims;
  eng::Ref<eng::Animator> gAnim;
  std::vector<eng::Ref<eng::ParticleSystem>> muzzles;
  eng::Ref<eng::ParticleSystem> muzzle;
  std::vector<eng::Ref<eng::Sprite>> allGunImg;
  eng::Ref<eng::Sprite> currentGunImg;
  eng::Ref<eng::GameObject> gunObj;  // the whole gun, hidden in levels that begin in the drop

  // Bullet pool.
  eng::Ref<bullet> spawnBullets;
  std::vector<eng::Ref<bullet>> availableBullets;
  std::vector<eng::Ref<bullet>> usedBullets;
  eng::Ref<eng::Transform> bulletParent;  // the muzzle: spawn point and direction

  bool canShoot = false;

  // Effects.
  eng::Ref<HitParticlesConfig> _hitParticlesConfig;
  eng::Ref<ExplodeParticlesConfig> _explodeConfig;
  eng::Ref<HitParticlesConfig> _legacyHitParticlesConfig;
  eng::Ref<ExplodeParticlesConfig> _legacyExplodeConfig;
  std::vector<eng::Ref<eng::ParticleSystem>> _spawnedHitParticles;
  std::vector<eng::Ref<eng::ParticleSystem>> _spawnedExplodeParticles;
  eng::Ref<eng::ParticleSystem> currentHitParticle;
  eng::Ref<eng::ParticleSystem> currentExplodeParticle;

  // References.
  eng::Ref<newrocketContrlr> rC;
  eng::Ref<AudioManager> aM;
  eng::Ref<VibrationManager> vM;
  eng::Ref<rocketmanager> rM;
  eng::Ref<PlaneHealthShow> pHshow;     // the bar over drones
  eng::Ref<PlaneHealthShow> gateHshow;  // the bar over gate barriers

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  void StartShooting();
  void StopShooting();
  // The equipped gun's abilities, from the armory: the interval becomes
  // 1 / fireRate, recomputed with the current gate level.
  void GetAbilities(float fireRate, float fireRange, float damage, float criticalHit, float Accuracy);
  void ChangeGun(int GunNo);
  void AddFireRate(int val);
  void ReduceFireRate(int val);
  void AddFirePower(int val) { bulletDamage += val; }
  void ReduceFirePower(int val) { bulletDamage -= val; }

  // The critical rule: a whole roll from 0 to 99 at or below the chance.
  bool CheckCritcalHit();
  // A gate hit by a bullet always counts.
  bool CheckAccuracuy() const { return true; }

  void PlayHitParticle(eng::Vec3 position);
  void PlayExplodeParticle(eng::Vec3 position);
  // The first hit effect of the list, where the stack is hit.
  void PlayBulletHit(eng::Vec3 position);
  eng::Sprite* GetCurrentImg() const;
  // A bullet that ended goes back to the pool (once).
  void RestoreBullets(bullet* b);
  // One shot: a bullet from the pool (or a new one) leaves the muzzle.
  void Shoot();

 private:
  void ApplyFireRateLevel();
  void ChooseEffectAssets();
  void BuildGun();
  void BuildEffects();
};
