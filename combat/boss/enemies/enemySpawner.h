#pragma once
// A marker in an enemy group: at start it spawns a soldier (standing or
// roaming between its points) or a barrel at its place.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/scene/Reflection.h"

class enemyManager;

class enemySpawner : public eng::Behaviour {
 public:
  enum class type { enemy = 0, barrel = 1 };

  type spawn = type::enemy;
  bool isRaoming = false;
  std::vector<eng::Ref<eng::Transform>> movePos;
  eng::Ref<enemyManager> eM;

  void Start() override;
};

ENG_ENUM(enemySpawner::type, enemy, barrel)
