#pragma once
// An object the boss throws at the plane. It flies at the plane's target
// point, slowing after a second; shot enough it falls and hurts the boss;
// reaching the plane it hurts the plane.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class AIManager;
class Boss;
class ShooterCntrl;
class planeCntrlr;

class throwobjects : public eng::Behaviour {
 public:
  // The boss's loss when the object is shot down; the plane's loss per hit.
  static constexpr float ShotDownDamage = 20;

  eng::Ref<eng::Transform> playerPos;
  float speed = 15;
  float redSPeed = 7;
  float rotSpeed = 30;
  float health = 5;
  eng::Ref<Boss> bS;
  bool canHit = false;
  eng::Ref<AIManager> aM;
  eng::Ref<ShooterCntrl> sC;
  bool isDone = false;
  bool isRoket = false;
  eng::Ref<planeCntrlr> pC;
  bool isFirst = false;
  eng::Ref<eng::Transform> startPos;

  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(eng::Collider* other) override;
  void ReduceSpeed();
  void Kill();

 private:
  bool OnTutorialLevel() const;
  void Explode(eng::Vec3 at, bool hurtsBoss);
};
