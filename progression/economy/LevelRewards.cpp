/*
 * Switches the win panel's boost and brick rows for the kind of scene that is running. Both entry
 * points ask InLevel first and apply the experiment check last, so the experiment overrides what
 * the level check has shown.
 */
#include "progression/economy/LevelRewards.h"

#include <optional>

#include "base/PlayerBase.h"
#include "engine/scene/Reflection.h"
#include "foundation/GameHooks.h"
#include "foundation/remoteconfig/ABmanager.h"

ENG_COMPONENT(LevelRewards, eng::Behaviour)
ENG_FIELDS(LevelRewards, BaseBoostObj, brickTextObj, DamagedBoostText, boostText, boostObj)
ENG_METHODS(LevelRewards, BaseAttacked, EnableSecoundCurrecny)

namespace {
bool AnyBaseExperiment() {
  const ABmanager* ab = ABmanager::Instance.get();
  return ab && ab->base_Use780();
}
}  // namespace

// An unset hook or an empty kind does not count as an attack level; the answer then rests on
// whether a PlayerBase exists in the scene.
bool LevelRewards::InLevel() {
  const std::optional<GameHooks::LevelKind> kind = GameHooks::levelKind ? GameHooks::levelKind() : std::nullopt;
  if (kind && kind->attack) return false;
  return eng::Object::FindObjectOfType<PlayerBase>() == nullptr;
}

void LevelRewards::Show(eng::GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

void LevelRewards::BaseAttacked() {
  if (InLevel()) {
    Show(BaseBoostObj.get(), true);
    Show(brickTextObj.get(), true);
    if (eng::Text* value = boostText.get()) value->gameObject()->SetActive(false);
    Show(DamagedBoostText.get(), true);
    Show(boostObj.get(), false);
  }
  // Only the row goes off here; brickTextObj keeps its own active flag.
  if (AnyBaseExperiment()) Show(BaseBoostObj.get(), false);
}

void LevelRewards::EnableSecoundCurrecny() {
  if (InLevel()) Show(BaseBoostObj.get(), true);
  Show(brickTextObj.get(), true);
  if (AnyBaseExperiment()) Show(BaseBoostObj.get(), false);
}
