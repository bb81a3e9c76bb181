/*
 * Moves a slider between a stage's two bounds and swaps the bounds, numbers and icons when the
 * stage changes. The icons go through two steps: SetRocketIcons without `change` stores a pair of
 * sprites, and the swap in SetEvolution shows the stored pair once the slider has reached its old
 * end. The new pair must therefore be stored before that slide of 0.4 s ends. The tweens are
 * linked to the bar's game object, and callbacks that run later hold a Ref to the bar and test it
 * first.
 */
#include "run/hud/EvolutionBar.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/text/Text.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/UiTweens.h"
#include "foundation/CheckedIndex.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "foundation/switches/GreenBombFeature.h"
#include "run/stack/newrocketContrlr.h"

ENG_COMPONENT(EvolutionBar, eng::Behaviour)
ENG_FIELDS(EvolutionBar, EvolutionSlider, currentEvolveText, nextEvolveText, currentRocketParent, NextRocketParent,
           currentRocket, NextRocket, currentRSprite, nextRSprite, RocketImages, UpgradeIcon, levelSprite, EvolveSprite,
           evovleAnim, rC)
ENG_METHODS(EvolutionBar, UpdateEvolution, UpdateUpgradeIcon, ResetEvolve, ResetSlider, EnsureGreenBombOrder)

namespace {
constexpr float kSliderDuration = 0.4f;

void SetNumber(eng::Text* t, int v) {
  if (t) t->text = eng::text::Int(v);
}
}  // namespace

// The config may be ready before or after this bar is enabled. The event covers the later case,
// and the lookups, which call EnsureGreenBombOrder themselves, cover the earlier one.
void EvolutionBar::OnEnable() {
  OV_RemoteConfigHelper::OnRemoteReady.Add(eng::Bind(this, &EvolutionBar::EnsureGreenBombOrder));
}

void EvolutionBar::OnDisable() {
  OV_RemoteConfigHelper::OnRemoteReady.Remove(eng::Bind(this, &EvolutionBar::EnsureGreenBombOrder));
}

void EvolutionBar::EnsureGreenBombOrder() {
  bool greenFirst = false;
  // While the experiment can't be read the table keeps the order it has; the next lookup tries
  // again.
  if (!GreenBombFeature::TryGetEnabled(greenFirst)) return;
  GreenBombFeature::EnsureFirstTwoOrderByName<std::vector<rocketVarImages>>(
      &RocketImages, greenFirst, [](const rocketVarImages& entry) { return entry.name; });
}

// Looks up the bomb first and the stage second, each with a checked index, so a bad bomb type ends
// before Variations is touched. It doesn't order the table itself: callers run
// EnsureGreenBombOrder first, or bombType could pick the other of the first two bombs.
eng::Sprite* EvolutionBar::SpriteAt(int bombType, int stage) {
  const rocketVarImages* entry = CheckedIndex::At(RocketImages, bombType, "RocketImages", this);
  if (!entry) return nullptr;
  return CheckedIndex::Get(entry->Variations, stage, "RocketImages.Variations", this);
}

eng::Sprite* EvolutionBar::GetCurrentRocket(int bombType, int stage) {
  EnsureGreenBombOrder();
  return SpriteAt(bombType, stage);
}

void EvolutionBar::ShowStoredIcons() {
  if (currentRocket) currentRocket->sprite = currentRSprite;
  if (NextRocket) NextRocket->sprite = nextRSprite;
}

void EvolutionBar::SetRocketIcons(int bombType, int current, int next, bool isStart, bool change) {
  EnsureGreenBombOrder();
  // With `change` the three numbers are not read, which is why the swap in SetEvolution can pass
  // zeros.
  if (change) {
    ShowStoredIcons();
  } else {
    currentRSprite = SpriteAt(bombType, current);
    nextRSprite = SpriteAt(bombType, next);
  }
  if (isStart) ShowStoredIcons();
}

void EvolutionBar::SetEvolution(int lower, int upper, int level, bool isStart, bool isReduce) {
  eng::Slider* slider = EvolutionSlider.get();
  // Tested before isStart, so a start in the last stage also plays the closing sequence, and
  // 100000 is never written to the slider or its label.
  if (upper == kFinalStageUpperBound) {
    PlayFinalStage();
    return;
  }
  if (isStart) {
    if (slider) {
      slider->minValue = static_cast<float>(lower);
      slider->maxValue = static_cast<float>(upper);
      slider->set_value(static_cast<float>(level));
    }
    SetNumber(currentEvolveText.get(), lower);
    SetNumber(nextEvolveText.get(), upper);
    return;
  }
  // A stage change: out to the old end, then the new bounds fill up to the
  // stack's level.
  eng::Ref<EvolutionBar> self(this);
  auto switchStage = [self, lower, upper] {
    if (!self) return;
    if (eng::Slider* s = self->EvolutionSlider.get()) {
      s->minValue = static_cast<float>(lower);
      s->maxValue = static_cast<float>(upper);
      s->set_value(0);
      // The target is read from the stack's own slider when the swap runs, not from `level`,
      // because the level can change during the slide out. Without a stack the slider stays at its
      // present value.
      const newrocketContrlr* stack = self->rC.get();
      const eng::Slider* levelSlider = stack ? stack->levelIndiSlider.get() : nullptr;
      const float to = levelSlider ? levelSlider->value() : s->value();
      eng::tw::Value(s, to, kSliderDuration).SetLink(self->gameObject());
    }
    self->SetRocketIcons(0, 0, 0, false, true);
    for (eng::RectTransform* holder : {self->currentRocketParent.get(), self->NextRocketParent.get()})
      if (holder)
        eng::tw::PunchScale(holder->transform(), eng::Vec3(0.1f, 0.1f, 0.1f), 0.3f, 10, 1).SetLink(self->gameObject());
    SetNumber(self->currentEvolveText.get(), lower);
    SetNumber(self->nextEvolveText.get(), upper);
  };
  // Without a slider there is no tween whose end could trigger the swap, so it runs at once.
  if (!slider) {
    switchStage();
    return;
  }
  // The slider still has the old bounds here. From a stage 10 to 20, a rise first fills to 20 and
  // a drop first empties to 10; only then do the new bounds go in.
  eng::tw::Value(slider, isReduce ? slider->minValue : slider->maxValue, kSliderDuration)
      .SetLink(gameObject())
      .OnComplete(switchStage);
}

void EvolutionBar::PlayFinalStage() {
  eng::Ref<EvolutionBar> self(this);
  eng::tw::Sequence& seq = eng::tw::NewSequence();
  eng::Slider* slider = EvolutionSlider.get();
  if (slider) {
    seq.Append(eng::tw::Value(slider, slider->maxValue, kSliderDuration));
    // A tween to the value already reached: it holds the full bar for 0.2 s, so the next icon
    // disappears 0.6 s after the start.
    seq.Append(eng::tw::Value(slider, slider->maxValue, 0.2f));
  }
  seq.AppendCallback([self] {
    if (self && self->NextRocketParent) self->NextRocketParent->gameObject()->SetActive(false);
  });
  if (slider)
    seq.Append(eng::tw::ScaleX(slider->transform(), 0, 0.3f).OnComplete([self] {
      if (self && self->EvolutionSlider) self->EvolutionSlider->gameObject()->SetActive(false);
    }));
  if (eng::RectTransform* holder = currentRocketParent.get()) {
    // Joined to the slider's collapse, so both take the same 0.3 s. The stored current sprite is
    // shown here because this path never reaches the swap in SetEvolution.
    seq.Join(eng::tw::AnchorPosX(holder, 300, 0.3f).OnComplete([self] {
      if (!self) return;
      if (self->currentRocket) self->currentRocket->sprite = self->currentRSprite;
      if (self->currentEvolveText) self->currentEvolveText->gameObject()->SetActive(false);
      if (eng::RectTransform* h = self->currentRocketParent.get())
        eng::tw::Scale(h->transform(), eng::Vec3(1.2f, 1.2f, 1.2f), 0.3f)
            .SetEase(eng::tw::Ease::InOutBack)
            .SetLink(self->gameObject());
    }));
  } else {
    // Without a holder nothing can slide or grow, but the sprite and the hidden number must still
    // end up the same.
    seq.AppendCallback([self] {
      if (!self) return;
      if (self->currentRocket) self->currentRocket->sprite = self->currentRSprite;
      if (self->currentEvolveText) self->currentEvolveText->gameObject()->SetActive(false);
    });
  }
  seq.SetLink(gameObject());
}

void EvolutionBar::UpdateEvolution(int level) {
  if (eng::Slider* s = EvolutionSlider.get())
    eng::tw::Value(s, static_cast<float>(level), kSliderDuration).SetLink(gameObject());
}

// False changes nothing; going back to the level sprite is left to ResetEvolve.
void EvolutionBar::UpdateUpgradeIcon(bool isEvolve) {
  if (isEvolve && UpgradeIcon) UpgradeIcon->sprite = EvolveSprite;
}

void EvolutionBar::ResetEvolve() {
  if (evovleAnim) evovleAnim->set_enabled(false);
  if (UpgradeIcon) UpgradeIcon->sprite = levelSprite;
}

void EvolutionBar::ResetSlider() {
  if (eng::Slider* s = EvolutionSlider.get()) eng::tw::Value(s, s->minValue, kSliderDuration).SetLink(gameObject());
}
