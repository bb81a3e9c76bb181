/*
 * Plays one tile's reveal on the crate screen and puts the tile back for the next crate. SetCards
 * shows the old count, adds the new cards to currentCount at once and starts the flight; when the
 * flight ends, its callback starts the count-up in Update, the bar tween and the pop-in of badge
 * and button. currentCount thus holds the final number from the start, while dummyCurrentCount and
 * dummyCount trail behind it for display. The counts and the slot must be set before SetCards, and
 * a reset clears the counts again.
 */
#include "progression/loot/armoryCardItems.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/loot/LootManager.h"
#include "progression/loot/LootRules.h"

ENG_COMPONENT(armoryCardItems, eng::Behaviour)
ENG_FIELDS(armoryCardItems, itemImg, itemTitle, item, CardFiller, ProgressSprite, CompeleteSprite, AddCountText,
           cardCountText, currentCount, dummyCurrentCount, AddCount, dummyCount, maxCardCount, StartAddingValues,
           interval, timer, levelObj, ButtonObj, currentPos, movePos, startPos, startScale, lootM)
ENG_METHODS(armoryCardItems, AddValue, FillProgress, EnableButtons, ResetCards, ResetNewCards)

namespace {
std::string Whole(float v) { return std::to_string(static_cast<int>(v)); }

// The point `slot` stands on, in the local space of the tile's parent.
eng::Vec3 SlotPoint(const eng::Transform* tile, const eng::Transform* slot) {
  // The move tween works in the parent's space, so the slot's world position is converted; without
  // a parent the two spaces are the same.
  const eng::Transform* parent = tile->parent();
  return parent ? parent->InverseTransformPoint(slot->position()) : slot->position();
}
}  // namespace

void armoryCardItems::PopIn(eng::Transform* t) {
  if (!t) return;
  eng::Vec3 scale = t->localScale();
  if (scale == eng::Vec3::zero) scale = eng::Vec3::one;
  t->gameObject()->SetActive(true);
  t->set_localScale(eng::Vec3::zero);
  eng::tw::Scale(t, scale, 0.3f).SetEase(eng::tw::Ease::OutBack).SetLink(t->gameObject());
}

void armoryCardItems::ShowCount(float count) {
  if (eng::Text* text = cardCountText.get()) text->text = Whole(count) + "/" + Whole(maxCardCount);
}

// With 4 cards held, 3 added and 10 needed, the text starts at 4/10 and the bar at 0.4,
// currentCount becomes 7 and the interval is 1.5 / 3 = 0.5 s.
float armoryCardItems::SetCards(bool lowRow) {
  ShowCount(currentCount);
  if (eng::Image* bar = CardFiller.get()) {
    bar->fillAmount = LootRules::TileFill(currentCount, maxCardCount);
    if (currentCount >= maxCardCount && CompeleteSprite) bar->sprite = CompeleteSprite;
  }
  dummyCurrentCount = currentCount;
  currentCount += AddCount;
  if (currentCount >= maxCardCount)
    if (LootManager* loot = lootM.get()) {
      // canUpgrade depends on the cards alone; the indicators also need enough cash for the item's
      // current price.
      loot->canUpgrade = true;
      const ArmoryItem* card = item.get();
      if (card && LootManager::HudCash() >= card->currentPrice) loot->SetIndicators();
    }
  interval = LootRules::TileInterval(AddCount);
  eng::Transform* self = currentPos ? currentPos->transform() : transform();
  // Without a slot there is no flight, and since the count-up starts in the flight's callback, it
  // does not run either; the new count is still returned.
  if (const eng::Transform* slot = movePos ? movePos->transform() : nullptr) {
    eng::Vec3 target = SlotPoint(self, slot);
    if (lowRow) target.y = -500;
    eng::Ref<armoryCardItems> me = this;
    eng::tw::LocalMove(self, eng::Vec3(target.x, target.y, self->localPosition().z), 0.5f)
        .SetDelay(0.8f)
        .SetLink(gameObject())
        .OnComplete([me] {
          if (armoryCardItems* tile = me.get()) {
            tile->AddValue();
            tile->EnableButtons();
            tile->FillProgress();
          }
        });
  }
  eng::tw::Scale(self, 1.f, 0.8f).SetEase(eng::tw::Ease::OutBounce).SetLink(gameObject());
  return currentCount;
}

void armoryCardItems::AddValue() {
  timer = 0;
  StartAddingValues = true;
}

void armoryCardItems::Update() {
  // A frame shows at most one card, and both texts step together: for 3 cards added to 4 they go
  // through 1, 2, 3 and 5, 6, 7.
  if (!LootRules::StepCountUp(StartAddingValues, timer, interval, dummyCount, AddCount, eng::Time::deltaTime())) return;
  if (eng::Text* text = AddCountText.get()) text->text = std::to_string(dummyCount);
  dummyCurrentCount += 1;
  ShowCount(dummyCurrentCount);
}

void armoryCardItems::FillProgress() {
  eng::Image* bar = CardFiller.get();
  if (!bar) return;
  eng::Ref<armoryCardItems> me = this;
  // Linear over 1.5 s, to keep pace with the evenly spaced count-up.
  eng::tw::FillAmount(bar, LootRules::TileFill(currentCount, maxCardCount), 1.5f)
      .SetEase(eng::tw::Ease::Linear)
      .SetLink(gameObject())
      .OnComplete([me] {
        armoryCardItems* tile = me.get();
        if (!tile) return;
        if (eng::Image* b = tile->CardFiller.get();
            b && tile->currentCount >= tile->maxCardCount && tile->CompeleteSprite)
          b->sprite = tile->CompeleteSprite;
        tile->ShowCount(tile->currentCount);
      });
}

void armoryCardItems::EnableButtons() {
  PopIn(levelObj.get());
  PopIn(ButtonObj.get());
}

void armoryCardItems::ResetTo(float scale) {
  eng::Transform* self = currentPos ? currentPos->transform() : transform();
  // Tweens still running on this transform would go on writing position and scale over the values
  // set below, so they end first.
  eng::tw::Kill(self);
  self->set_localPosition(eng::Vec3(startPos.x, startPos.y, self->localPosition().z));
  self->set_localScale(eng::Vec3(scale, scale, scale));
  if (eng::Image* bar = CardFiller.get()) {
    bar->fillAmount = 0;
    if (ProgressSprite) bar->sprite = ProgressSprite;
  }
  if (eng::Transform* badge = levelObj.get()) badge->gameObject()->SetActive(false);
  if (eng::Transform* button = ButtonObj.get()) button->gameObject()->SetActive(false);
  currentCount = dummyCurrentCount = AddCount = maxCardCount = 0;
  dummyCount = 0;
  timer = 0;
  StartAddingValues = false;
  if (eng::Text* text = AddCountText.get()) text->text = "0";
}

void armoryCardItems::ResetCards() { ResetTo(startScale); }

void armoryCardItems::ResetNewCards() { ResetTo(1.f); }
