/*
 * Flies a bonus tile to its slot and counts its added cards up on arrival. SetCards starts the
 * flight, whose completion calls AddValue; from then on Update steps dummyCount towards AddCount.
 * AddCount has to be set before SetCards, which derives the step interval from it.
 */
#include "progression/loot/LockItemCards.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/loot/LootManager.h"
#include "progression/loot/LootRules.h"
#include "progression/loot/armoryCardItems.h"

ENG_COMPONENT(LockItemCards, eng::Behaviour)
ENG_FIELDS(LockItemCards, itemImg, itemTitle, mask, item, AddCountText, AddCount, dummyCount, currentCount,
           StartAddingValues, interval, timer, levelObj, currentPos, movePos, startPos, startScale, lootM)
ENG_METHODS(LockItemCards, AddValue, FillProgress, EnableButtons, ResetCards)

float LockItemCards::SetCards() {
  interval = LootRules::TileInterval(AddCount);
  eng::Transform* self = currentPos ? currentPos->transform() : transform();
  if (const eng::Transform* slot = movePos ? movePos->transform() : nullptr) {
    const eng::Transform* parent = self->parent();
    // The slot may have another parent, so its world position is converted into the space of the
    // tile's parent, in which the local move works.
    const eng::Vec3 target = parent ? parent->InverseTransformPoint(slot->position()) : slot->position();
    // The flight ends 1.3 s later (0.8 delay plus 0.5 move); the reference lets the callback
    // notice a tile destroyed meanwhile.
    eng::Ref<LockItemCards> me = this;
    eng::tw::LocalMove(self, eng::Vec3(target.x, target.y, self->localPosition().z), 0.5f)
        .SetDelay(0.8f)
        .SetLink(gameObject())
        .OnComplete([me] {
          LockItemCards* tile = me.get();
          if (!tile) return;
          tile->AddValue();
          tile->EnableButtons();
          LootManager* loot = tile->lootM.get();
          if (eng::GameObject* header = loot ? loot->BounsObj.get() : nullptr)
            eng::tw::Scale(header->transform(), 1.f, 0.5f).SetLink(header);
        });
  }
  // Added at once, not on arrival: a tile holding 3 with 5 added returns 8 before the label has
  // counted.
  currentCount += AddCount;
  return currentCount;
}

void LockItemCards::AddValue() {
  timer = 0;
  StartAddingValues = true;
}

void LockItemCards::Update() {
  if (!LootRules::StepCountUp(StartAddingValues, timer, interval, dummyCount, AddCount, eng::Time::deltaTime())) return;
  if (eng::Text* text = AddCountText.get()) text->text = std::to_string(dummyCount);
}

void LockItemCards::FillProgress() {}

void LockItemCards::EnableButtons() { armoryCardItems::PopIn(levelObj.get()); }

void LockItemCards::ResetCards() {
  eng::Transform* self = currentPos ? currentPos->transform() : transform();
  // A flight still running would go on moving the tile after its position is put back.
  eng::tw::Kill(self);
  self->set_localPosition(eng::Vec3(startPos.x, startPos.y, self->localPosition().z));
  self->set_localScale(eng::Vec3(startScale, startScale, startScale));
  if (eng::Transform* badge = levelObj.get()) badge->gameObject()->SetActive(false);
  AddCount = 0;
  dummyCount = 0;
  StartAddingValues = false;
  if (eng::Text* text = AddCountText.get()) text->text = "0";
}
