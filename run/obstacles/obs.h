#pragma once
// The small-obstacle group of one gate row: one obstacle at a fixed spot, or
// a circle of them around the group, each registered with the skill tracker
// as an obstacle the player can avoid.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/vector/Vec3.h"

class ringsParent;

class obs : public eng::Behaviour {
 public:
  eng::Ref<ringsParent> rP;  // the owning row
  int obsNo = 0;
  float radius = 1;
  int SurrounderObjectCount = 0;
  std::vector<eng::Ref<eng::Transform>> smallobsParent;  // one per obstacle number
  eng::Ref<eng::Transform> OriginalSurrounderObject;
  std::vector<eng::Ref<eng::Transform>> FirstObjPos;  // spot of a single obstacle, per number
  eng::Vec3 defaultScale = eng::Vec3(1, 1, 1);
  bool isFront = false;

  void SpawnObs(float rd, int obsno, float verticalDis, bool isUpRing);
  void Surround(float verticalDis, bool isUpRing);
  void RegisterObstacle(eng::GameObject* obstacle);
  int Dead();
  static eng::Vec3 RandomCircle(eng::Vec3 center, float radius, float a);
};
