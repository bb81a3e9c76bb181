#pragma once
// A rocket obstacle on a gate row. The launching variant waits until the
// stack comes within 120 units, then flies off the row once (it cannot be
// shot); the homing variant flies at the camera from the start and can be
// shot down.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/vector/Vec3.h"
#include "engine/physics/Collider.h"
#include "engine/ui/OffScreenIndicatorTarget.h"
#include "run/obstacles/ObstacleSkillContext.h"

class planegunmanager;
class ringsParent;

class rocketObs : public eng::Behaviour {
 public:
  bool isPlane = false;  // the homing variant
  bool checkDistance = false;
  float Dis = 0;
  eng::Ref<eng::Transform> playerTransform;
  bool moveFront = false;
  float moveTime = 3;
  bool isDone = false;
  float moveSpeed = 3;
  eng::Ref<eng::GameObject> FirePart;
  eng::Ref<eng::OffScreenIndicatorTarget> tr;
  eng::Ref<eng::Transform> mainCam;
  bool canmove = false;
  float health = 1;
  eng::Ref<planegunmanager> planeGm;
  eng::Ref<ringsParent> rP;
  ObstacleSkillContext _skill;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider* other) override;

  void SetSkillContext(const ObstacleSkillContext& context) { _skill = context; }
  void ReleaseRocket();
  // Forgets the rocket in the skill tracker and destroys it.
  void DestroyRocket();
  // Takes v off the health; at 0 the rocket counts as shot down, pays its
  // obstacle cash and is gone. Returns whether it was destroyed.
  bool Damage(int v);

 private:
  void ShowIncomingPanel(bool on);
  // The stack's effects at the rocket: the break particle when bullets shot
  // it down, else the stack's rocket destruction (panel, break, blast).
  void StackEffects(bool shotDown, eng::Vec3 at);
};
