#pragma once
// Makes the flight obstacles of a level scene: small obstacles, drones, the
// gate barriers, the bullet multiplier pickups, and places the checkpoint of
// the drop row. The level layout and the gate rows call it while the course
// is built.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec3.h"
#include "engine/physics/Collider.h"

class bulletMultiplier;
class planegunmanager;
class ringaddon;
class ringsParent;

class ObsManager : public eng::Behaviour {
 public:
  static inline eng::Ref<ObsManager> Instance;

  eng::Ref<eng::GameObject> Normaldrone;
  eng::Ref<eng::GameObject> ArmedDrone;
  std::vector<eng::Ref<eng::GameObject>> smallObs;  // by obstacle number
  int spawnNo = 0;                                  // names the spawned obstacles
  std::vector<eng::Ref<ringaddon>> ringAddOns;      // by barrier number
  eng::Ref<bulletMultiplier> BulletMuliplerObj;
  eng::Ref<eng::GameObject> multiTutorialPrefab;
  eng::Ref<eng::GameObject> CheckPoint;
  bool isAttackLevel = false;
  std::vector<eng::Vec3> obsRot;  // local Euler angles per obstacle number (attack levels)
  eng::Ref<planegunmanager> planeGm;

  void Awake() override;

  eng::GameObject* SmallObs(int obsNo, eng::Transform* parent, eng::Vec3 Pos);
  eng::GameObject* SpawnDrones(float XPos, bool isArmed, eng::Transform* Parent, ringsParent* owner);
  void SpawnCheckPoint(eng::Vec3 Pos, eng::Transform* Parent);
  ringaddon* SpawnRingAddOns(int barrierNo, int health, eng::Transform* Parent, eng::Collider* colls);
  bulletMultiplier* SpawnMultiplier(eng::Transform* parent, eng::Vec2 pos);

 private:
  void Name(eng::GameObject* go);
};
