/*
 * Animates the star progress towards a crate in two steps. SetSliderValue puts the bar at the old
 * count and stores the end value, and LoadWinlootFiller then fills up to it, so they have to be
 * called in that order. When the end value reaches the needed count, a chain of tween completions
 * leads to LootBoxUnlocked.
 */
#include "progression/loot/LootCratePanel.h"

#include <string>

#include "engine/math/scalar/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

ENG_COMPONENT(LootCratePanel, eng::Behaviour)
ENG_FIELDS(LootCratePanel, slider, fill, completeSprite, progressText, chestObj, particle, currentLootWinValue,
           NextLootWinValue)
ENG_METHODS(LootCratePanel, LoadWinlootFiller, LootBoxUnlocked)

namespace {
std::string Progress(int current, int next) { return std::to_string(current) + "/" + std::to_string(next); }
}  // namespace

void LootCratePanel::SetSliderValue(int addVal, bool rewardDone, int _currentStars, int _NextStarsCount) {
  (void)rewardDone;
  NextLootWinValue = _NextStarsCount;
  currentLootWinValue = _currentStars;
  if (eng::Text* text = progressText.get()) text->text = Progress(_currentStars, _NextStarsCount);
  if (eng::Slider* bar = slider.get()) {
    bar->maxValue = static_cast<float>(_NextStarsCount);
    bar->set_value(static_cast<float>(_currentStars));
  }
  // From here the field holds the end of the fill, while bar and text still show the start: 3
  // stars plus 2 shows 3 and stores 5. The sum saturates instead of overflowing.
  currentLootWinValue = eng::RtMath::SaturatingAdd(_currentStars, addVal);
}

void LootCratePanel::LoadWinlootFiller() {
  eng::Slider* bar = slider.get();
  if (!bar) return;
  // The time depends on the end value, not on the distance: filling to 2 takes 0.5 s from 0 and
  // from 1 alike.
  const float duration = currentLootWinValue == 1 ? 0.3f : currentLootWinValue == 2 ? 0.5f : 0.7f;
  eng::Ref<LootCratePanel> self = this;
  eng::tw::Value(bar, static_cast<float>(currentLootWinValue), duration)
      .SetEase(eng::tw::Ease::Linear)
      .SetLink(gameObject())
      .OnUpdate([self] {
        if (!self || !self->slider || !self->progressText) return;
        // Only whole stars are shown: a bar at 3.8 of 5 still reads 3/5.
        self->progressText->text = Progress(eng::RtMath::TruncToInt(self->slider->value()), self->NextLootWinValue);
      })
      .OnComplete([self] {
        if (!self || self->currentLootWinValue < self->NextLootWinValue) return;
        // A surplus is cut: an end value of 6 with 5 needed becomes 5.
        self->currentLootWinValue = self->NextLootWinValue;
        if (self->progressText) self->progressText->gameObject()->SetActive(false);
        if (self->slider) eng::tw::ScaleX(self->slider->transform(), 0, 0.4f).SetLink(self->gameObject());
        eng::RectTransform* chest = self->chestObj.get();
        if (!chest) return;
        // Starts together with the 0.4 s collapse, not after it; the slider is switched off when
        // this 0.3 s slide ends.
        eng::tw::AnchorPosX(chest, 0, 0.3f)
            .SetEase(eng::tw::Ease::Linear)
            .SetLink(self->gameObject())
            .OnComplete([self] {
              if (!self) return;
              if (self->slider) self->slider->gameObject()->SetActive(false);
              if (eng::GameObject* glow = self->particle.get()) {
                glow->SetActive(true);
                eng::tw::Scale(glow->transform(), 1, 0.5f).SetEase(eng::tw::Ease::OutBack).SetLink(glow);
              }
              if (eng::RectTransform* box = self->chestObj.get())
                eng::tw::Scale(box->transform(), 1.5f, 0.5f)
                    .SetEase(eng::tw::Ease::InOutBack)
                    .SetLink(self->gameObject())
                    .OnComplete([self] {
                      if (self) self->LootBoxUnlocked();
                    });
            });
      });
}

void LootCratePanel::LootBoxUnlocked() {
  eng::RectTransform* chest = chestObj.get();
  if (!chest) return;
  // The loop count of -1 repeats the punch without end, so the link to the panel's object is what
  // stops it.
  eng::tw::PunchScale(chest->transform(), eng::Vec3(0.15f, 0.15f, 0.15f), 0.7f, 2, 0.1f)
      .SetLoops(-1, eng::tw::LoopType::Restart)
      .SetLink(gameObject());
}
