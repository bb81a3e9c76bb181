/*
 * Start passes this object's position to its own enemyManager, or else to the one AIManager holds,
 * and spawns nothing when neither exists. The roaming points go along for soldiers only.
 */
#include "combat/boss/enemies/enemySpawner.h"

#include "combat/boss/AIManager.h"
#include "combat/boss/enemies/enemyManager.h"

ENG_COMPONENT(enemySpawner, eng::Behaviour)
ENG_FIELDS(enemySpawner, spawn, isRaoming, movePos, eM)

void enemySpawner::Start() {
  enemyManager* manager = eM ? eM.get() : (AIManager::Instance ? AIManager::Instance->eM.get() : nullptr);
  if (!manager) return;
  if (spawn == type::barrel)
    manager->SpawnBarrel(transform()->position());
  else
    manager->SpawnEnemies(transform()->position(), isRaoming, movePos);
}
