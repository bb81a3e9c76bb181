#pragma once
// The boss level's soldiers and barrels: spawns them under one parent,
// counts the soldiers alive and turns the count left at the end into stars.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/vector/Vec3.h"

class enemyManager : public eng::Behaviour {
 public:
  eng::Ref<eng::GameObject> barrels;  // barrel template
  eng::Ref<eng::GameObject> enemies;  // soldier template
  eng::Ref<eng::Transform> enemiesParent;
  int totalEnemies = 0;  // soldiers alive
  float threeStarVal = 0;
  float twoStarVal = 0;

  void Start() override;
  // Sets the star bounds from the soldiers alive now.
  void CheckEnemy();
  // 3 at or below the three-star bound, 2 at or below the two-star bound, else 1.
  int CheckStarsCount() const;
  void SpawnBarrel(eng::Vec3 position);
  void SpawnEnemies(eng::Vec3 position, bool isRoaming, const std::vector<eng::Ref<eng::Transform>>& movePos);

  // The bounds for n soldiers: n - 0.7 n and n - 0.4 n, rounded half to even.
  static float ThreeStarBound(int n);
  static float TwoStarBound(int n);
};
