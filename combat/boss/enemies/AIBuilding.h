#pragma once
// A breakable building of the boss level: bullets chip it, a barrel blast
// breaks it into its pieces and brings down the soldiers standing on it.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class AIManager;
class enemyscript;
class gamemanager;

class AIBuilding : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> PiecesParent;
  eng::Ref<eng::GameObject> DeactiveObjects;  // the intact model
  bool isDone = false;
  std::vector<eng::Ref<enemyscript>> enemies;
  eng::Ref<AIManager> aM;
  eng::Ref<gamemanager> gM;

  void OnTriggerEnter(eng::Collider* other) override;
  void EnablePieces(eng::Vec3 p);
  void DisableObj() { gameObject()->SetActive(false); }
};
