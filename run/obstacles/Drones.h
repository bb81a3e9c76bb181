#pragma once
// A drone hovering on a gate row. An armed drone warns when the plane comes
// near, then fires its own enemy bullets at it in turn for the rest of its
// life. The plane's gun shoots it down: plane bullets roll the gun's
// critical rule (double damage) and multiplier bullets always do double; the
// gun's shared bar shows its health.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/vector/Vec3.h"
#include "engine/physics/Collider.h"
#include "run/obstacles/ObstacleSkillContext.h"

class EconomyManager;
class ObsBullet;
class planegunmanager;
class rocketmanager;

class Drones : public eng::Behaviour {
 public:
  bool isArmed = false;
  bool canShoot = false;
  eng::Ref<eng::GameObject> gunObj;
  float health = 5;
  float defaultHealth = 5;  // the bar's maximum
  eng::Ref<eng::Transform> BulletParent;
  std::vector<eng::Ref<ObsBullet>> Bullets;  // used in turn
  int bulletNo = 0;
  float fireRate = 1;  // seconds between shots
  float timer = 0;
  float ShootDistance = 10;
  float distance = 0;
  bool startShoot = false;
  eng::Ref<eng::GameObject> dangerUI;
  bool showUI = false;
  eng::Ref<eng::Transform> healthBarpos;
  bool isFirst = false;
  eng::Ref<eng::Transform> infoPos, damagePos;
  eng::Vec3 infoScale = eng::Vec3(1, 1, 1);
  eng::Ref<eng::Transform> planeObj;
  eng::Ref<planegunmanager> planegM;
  eng::Ref<EconomyManager> eM;
  eng::Ref<rocketmanager> rM;
  std::string Objname;
  bool hasDamageVal = false;
  int damage = 0, doubleDamage = 0, dmg = 0;
  ObstacleSkillContext _skill;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider* other) override;

  void SetSkillContext(const ObstacleSkillContext& context) { _skill = context; }
  // Takes v off the health and shows it on the gun's drone bar; at 0 the
  // drone pays its obstacle cash, counts as shot down and is gone.
  bool checkHealth(float v);
  void DisableDangerUI();

 private:
  void ShowWarning();
  void Fire();
  void CacheDamage();
};
