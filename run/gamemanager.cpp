#include "run/gamemanager.h"

#include "engine/core/Debug.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Application.h"
#include "engine/core/GameObject.h"
#include "progression/IapDataSaver.h"

ENG_COMPONENT(gamemanager, eng::Behaviour)
ENG_FIELDS(gamemanager, isRocketGame, isAttackGame, isBaseLevel, cI, bulletcI, pauseBombSound, iapData, menuSkipIts)
ENG_METHODS(gamemanager, CheckMenuSkipIts)

void gamemanager::Awake() {
  if (!Instance) Instance = this;
  eng::Application::targetFrameRate = 60;
}

void gamemanager::Shake(eng::Vec3 pos) {
  if (!cI) {
    eng::Debug::LogWarning("Shake called but cI is not assigned.", this);
    return;
  }
  cI->GenerateImpulseAt(pos, eng::Vec3::forward);
}

void gamemanager::BulletShake(eng::Vec3 pos) {
  if (!bulletcI) {
    eng::Debug::LogWarning("BulletShake called but bulletcI is not assigned.", this);
    return;
  }
  bulletcI->GenerateImpulseAt(pos, eng::Vec3::up);
}

bool gamemanager::HasSkipIts() const {
  const IapDataSaver* store = iapData.get();
  return store && store->CheckSkipIts();
}

void gamemanager::CheckMenuSkipIts() {
  if (HasSkipIts()) return;
  for (const auto& mark : menuSkipIts)
    if (eng::GameObject* go = mark.get()) go->SetActive(false);
}
