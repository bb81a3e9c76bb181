#pragma once
// The whole base's progress bar: the mean build progress of the current
// environment's buildings, eased, as a bar width of 0 to 500 and a percent.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Text.h"

class Base;

class BaseTotalProgressBar : public eng::Behaviour {
 public:
  eng::Ref<Base> _targetBase;
  eng::Ref<eng::RectTransform> _progressBarImage;
  eng::Ref<eng::Text> _progressLabel;
  float _currentDisplayedProgress = 0;
  static constexpr float _progressLerpSpeed = 3.0f;
  static constexpr float _barSizeMin = 0.0f;
  static constexpr float _barSizeMax = 500.0f;

  void Update() override;

  // The label of a shown progress: percent rounded up, then "%".
  static std::string PercentText(float shown);
};
