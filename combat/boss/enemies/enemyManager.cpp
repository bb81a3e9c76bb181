/*
 * Grades the soldiers left in totalEnemies, which enemyscript raises at its start and lowers on a
 * kill. The bounds are taken 0.2 seconds after Start, so that soldiers who have started by then
 * are in the total; from there, fewer left means more stars.
 */
#include "combat/boss/enemies/enemyManager.h"

#include "combat/boss/enemies/enemyscript.h"
#include "engine/math/scalar/Mathf.h"
#include "engine/scene/Reflection.h"

ENG_COMPONENT(enemyManager, eng::Behaviour)
ENG_FIELDS(enemyManager, barrels, enemies, enemiesParent, totalEnemies)
ENG_METHODS(enemyManager, CheckEnemy)

void enemyManager::Start() { Invoke("CheckEnemy", 0.2f); }

// For 10 soldiers this gives 10 - 7 = 3 and TwoStarBound gives 10 - 4 = 6, so 3 left earn three
// stars, 4 to 6 earn two and 7 earn one.
float enemyManager::ThreeStarBound(int n) {
  const float f = static_cast<float>(n);
  return eng::Mathf::Round(f - 0.7f * f);
}

float enemyManager::TwoStarBound(int n) {
  const float f = static_cast<float>(n);
  return eng::Mathf::Round(f - 0.4f * f);
}

void enemyManager::CheckEnemy() {
  threeStarVal = ThreeStarBound(totalEnemies);
  twoStarVal = TwoStarBound(totalEnemies);
}

int enemyManager::CheckStarsCount() const {
  const float left = static_cast<float>(totalEnemies);
  if (left <= threeStarVal) return 3;
  if (left <= twoStarVal) return 2;
  return 1;
}

void enemyManager::SpawnBarrel(eng::Vec3 position) {
  if (!barrels) return;
  eng::GameObject* b = eng::Object::Instantiate(barrels.get(), enemiesParent.get());
  // Kept off while it is moved, so that it comes on at its final place.
  b->SetActive(false);
  b->transform()->set_position(position);
  b->SetActive(true);
}

void enemyManager::SpawnEnemies(eng::Vec3 position, bool isRoaming,
                                const std::vector<eng::Ref<eng::Transform>>& movePos) {
  if (!enemies) return;
  eng::GameObject* e = eng::Object::Instantiate(enemies.get(), enemiesParent.get());
  e->transform()->set_position(position);
  if (enemyscript* soldier = e->GetComponent<enemyscript>()) {
    // Set before the soldier is switched on, because enemyscript::Start reads isRoaming to choose
    // between running and standing.
    soldier->isRoaming = isRoaming;
    if (isRoaming) soldier->movePos = movePos;
  }
  e->SetActive(true);
}
