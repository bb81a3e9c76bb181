/*
 * Eases a shown progress towards the base's total each frame and derives both the bar width and
 * the label from that one value, so the two agree.
 */
#include "base/buildings/BaseTotalProgressBar.h"

#include <algorithm>
#include <cmath>

#include "base/Base.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"

ENG_COMPONENT(BaseTotalProgressBar, eng::Behaviour)
ENG_FIELDS(BaseTotalProgressBar, _targetBase, _progressBarImage, _progressLabel)

std::string BaseTotalProgressBar::PercentText(float shown) {
  const float percent = std::clamp(shown, 0.f, 1.f) * 100.f;
  // Rounding up makes 0.421 read "43%"; a small start already shows "1%", and anything above 0.99
  // shows "100%".
  return std::to_string(static_cast<int>(std::ceil(percent))) + "%";
}

void BaseTotalProgressBar::Update() {
  const Base* base = _targetBase.get();
  if (!base) return;
  _currentDisplayedProgress += (base->TotalBaseProgress() - _currentDisplayedProgress) *
                               std::clamp(eng::Time::deltaTime() * _progressLerpSpeed, 0.f, 1.f);
  // A shown progress of 0.5 gives a width of 250; the height is kept.
  if (eng::RectTransform* bar = _progressBarImage.get())
    bar->set_sizeDelta(
        eng::Vec2(_barSizeMin + (_barSizeMax - _barSizeMin) * std::clamp(_currentDisplayedProgress, 0.f, 1.f),
                  bar->sizeDelta().y));
  if (eng::Text* label = _progressLabel.get()) label->text = PercentText(_currentDisplayedProgress);
}
