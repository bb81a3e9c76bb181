#pragma once
// One pooled projectile of the plane's gun, of a bullet multiplier, or of the
// boss level's shooter. It moves by its transform along its own forward axis
// every physics step, so its trigger contacts are tested over the whole path
// of the step and a thin gate or obstacle is never passed unseen. A plane
// bullet carries the tag "bullet", a multiplier bullet "multibullet"; the
// targets tell them apart by these tags and apply the damage themselves.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/physics/Collider.h"

class bulletMultiplier;
class planegunmanager;

class bullet : public eng::Behaviour {
 public:
  float moveSpeed = 90;  // units per second
  int bulletdamage = 1;
  int bulletNo = 0;  // model child shown by the boss level's shooter
  eng::Ref<eng::ParticleSystem> bulletPart;
  eng::Ref<eng::TrailRenderer> tR;
  bool isPlaneGunBullet = false;
  bool isMultiBullet = false;
  eng::Ref<bulletMultiplier> bM;
  eng::Ref<planegunmanager> planegM;
  bool isRocketEnemy = false;  // no trail or particle handling
  bool isMissile = false;
  bool isShoot = false;  // boss-level bullets: already hit
  bool isReuse = false;  // model chosen and detached

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void OnTriggerEnter(eng::Collider* other) override;

  // First use: shows model child bNo and detaches from the parent (keeping
  // the world orientation). Every use: moves to `spawnAt` and resets the
  // trail.
  void SetPlaneBullet(int bNo, eng::Vec3 spawnAt);
  // Shows model child `bulletNo` only.
  void SetBullet();
  // Ends the bullet: deactivated and back in its pool once.
  void DisableBullet();
  void HitAddons();
  void Explode();
  void ResetTrail();

 private:
  void ShowModel(int childNo);
  bool returned_ = false;
  std::int64_t placedAtStep_ = -1;  // the contact step count when it was placed
};
