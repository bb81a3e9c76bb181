#pragma once
// A missile of the end phase: it flies the end zone's 20-point arc to a
// target and reports its landing there, then waits in the end zone's ready
// list. In brick mode (isPlayerBase) the same flight carries the base
// screen's bricks.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/vector/Vec3.h"

class PlayerBase;
class endPart;
class explosionParent;
class gamemanager;
class partsDestroyer;

class partrocket : public eng::Behaviour {
 public:
  std::vector<eng::Vec3> movePoints;  // the path being flown
  eng::Vec3 currentTarget;
  int moveCount = 0;  // index of the path point being approached
  bool canmove = false;
  float moveSpeed = 20;  // units per second
  float distance = 0;
  eng::Ref<partsDestroyer> pD;
  eng::Ref<explosionParent> eP;
  eng::Ref<endPart> endP;
  eng::Ref<gamemanager> gM;
  bool isLast = false;    // the last missile of the finale
  bool idestroy = false;  // the landing shows the target destroyed
  bool isMiss = false;
  bool isFirst = false;  // already carries a bomb model
  // Brick mode.
  bool isPlayerBase = false;
  eng::Ref<PlayerBase> pBase;
  eng::Vec3 startScale = eng::Vec3(1, 1, 1);
  eng::Vec3 FinalScale = eng::Vec3(1, 1, 1);

  void OnEnable() override;
  void Update() override;

  // Starts a flight along points towards target, carrying bomb.
  void MoveRocket(const std::vector<eng::Vec3>& points, eng::Transform* bomb, partsDestroyer* target);

 private:
  void Arrive();
  bool speedTaken_ = false;
};
