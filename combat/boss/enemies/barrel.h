#pragma once
// An explosive barrel of the boss level: the first bullet blows it up, which
// brings down the buildings, soldiers and loose pieces around it.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

class AIManager;
class gamemanager;

class barrel : public eng::Behaviour {
 public:
  static constexpr float BlastRadius = 8;

  eng::Ref<AIManager> aM;
  bool isDone = false;
  eng::Ref<eng::GameObject> DeactiveObj;  // the intact model
  eng::Ref<gamemanager> gM;
  bool isBroken = false;                      // has exploded before
  std::vector<eng::Ref<eng::Rigidbody>> rbs;  // the pieces

  void OnTriggerEnter(eng::Collider* other) override;
  void OnDisable() override;
  void Explode();
  void RocketBreak() { gameObject()->SetActive(false); }
};
