#pragma once
// The boss level's aim-and-shoot gun on the plane: a drag turns it within
// its clamps; while the finger is held and the aim rests on a target it
// zooms in and fires pooled bullets at a fixed interval. It shows the
// equipped gun (or the double gun), and holds the plane's health for the
// boss fight, whose loss fails the level.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/graphics/Image.h"

class AIManager;
class ArmoryDataSaver;
class AudioManager;
class gamemanager;

class ShooterCntrl : public eng::Behaviour {
 public:
  // Aim.
  float xValue = 0, yValue = 0;
  float rotationSpeed = 1;
  eng::Vec2 xClamp{-30, 30};  // degrees: minimum, maximum
  eng::Vec2 yClamp{-45, 45};
  eng::Vec3 targetRotation;
  bool isDevice = false;
  bool StartMoving = false;
  // Cursor and zoom.
  eng::Ref<eng::Image> cursor;
  eng::Ref<eng::Animator> cursorAnim;
  eng::Ref<eng::Image> cursorOutline;
  eng::Ref<eng::Transform> mainCam;  // the aim ray starts here, along its forward axis
  // The layers the aim ray sees: the scene leaves out the gun's own bullets,
  // which fly along the ray and would otherwise stand between it and every
  // target.
  eng::LayerMask aimLayers;
  eng::Ref<eng::GameObject> zoomCam;
  bool isZoomed = false;
  // Bullets: the pools of the single gun (and first barrel) and of the
  // double gun's second barrel.
  std::vector<eng::Ref<eng::Transform>> bullet;
  std::vector<eng::Ref<eng::Transform>> bullet1;
  float bulletTimer = 0.5f;
  eng::Ref<eng::Transform> shootPos;
  float rateOfFire = 0.2f;
  // Single gun in use.
  eng::Ref<eng::Animator> gunAnim, barrelAnim;
  eng::Ref<eng::ParticleSystem> muzzle, bulletPart;
  // State.
  bool isDead = false;
  eng::Ref<eng::Animator> failAnim;
  float planeHealth = 1;
  bool canshoot = true;
  // Double gun in use.
  eng::Ref<eng::Transform> dShootPos1, dShootPos2;
  eng::Ref<eng::ParticleSystem> dmuzzle, dmuzzle1;
  eng::Ref<eng::Animator> dBarrelAnim, dBarrelAnim1, dGunAnim, dGunAnim1;
  eng::Ref<gamemanager> gM;
  eng::Ref<AudioManager> audioM;
  eng::Ref<AIManager> aM;
  bool setGun = false;
  // Gun sets, by gun index.
  std::vector<eng::Ref<eng::GameObject>> guns, Dguns, Dguns1;
  std::vector<eng::Ref<eng::Animator>> Anim, g1Anim, g2Anim;
  std::vector<eng::Ref<eng::Animator>> barrelgAnim, dbarrelg1Anim, dbarrelg2Anim;
  std::vector<eng::Ref<eng::ParticleSystem>> gmuzzle, dgmuzzle1, dgmuzzle2;
  std::vector<eng::Ref<eng::Transform>> BulletPos, dgBulletPos, dgBulletPos1;
  eng::Ref<eng::ParticleSystem> smokePart;
  int gunShopNoPref = 0;
  bool bossFight = false;
  eng::Ref<eng::Image> Bosscursor;
  eng::Ref<eng::Animator> BosscursorAnim;
  eng::Ref<eng::Image> BosscursorOutline;
  int bossPlaneHealth = 100;
  eng::Ref<ArmoryDataSaver> armorData;
  bool isEventCalled = false;

  void Start() override;
  void Update() override;

  void SetGuns(bool isStart);
  void SetBullets();
  void StopSHooting();
  void ChangePos() {}
  bool ReduceBossPlane();
  void Hurt(float val, eng::GameObject* plane);
  void PlaneHurt(float val);
  void OffGun();
  void StartZoom();
  void StopZoom();
  static float ClampAngle(float angle, float min, float max);

  // The tags the aim ray fires at.
  static bool IsTarget(const eng::GameObject* go);

 private:
  bool DoubleGun() const;
  void Aim();
  void Fire();
  void ZoomIn();
  void ZoomOut(bool onRelease);
  void SetCursor(bool aiming);
  void ShootBullet();
  // Fires the first bullet of the pool from `from` and moves it to the end.
  static void FireFrom(std::vector<eng::Ref<eng::Transform>>& pool, eng::Transform* from);
  void StopShotSound();
  // Hurt without the analytics event when `report` is false.
  void TakeDamage(float val, bool report);
  int EquippedGun() const;
};
