/*
 * Holds the values MidFlightDistanceUI prefers over its own fallback fields; the numeric defaults
 * here equal those fallbacks.
 */
#pragma once
// Settings of the mid-flight distance display.

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/scene/MediaAssets.h"

class MidFlightDistanceUIConfig : public eng::Asset {
 public:
  // Only the default passed to MidFlightDistanceSwitch, which gives the final answer.
  bool _enable = true;
  eng::Ref<eng::Sprite> _inactiveStep;
  eng::Ref<eng::Sprite> _activeStep;
  float _showDuration = 0.25f;
  float _hideDuration = 0.2f;
  float _hiddenX = -200;
  float _popupScale = 1.2f;
  // Covers the whole pop, growing and shrinking together.
  float _popupDuration = 0.15f;
  // Measured in world y, like the positions it is compared with.
  float _stepActivationTolerance = 0;

  bool Enable() const { return _enable; }
  eng::Sprite* InactiveStep() const { return _inactiveStep.get(); }
  eng::Sprite* ActiveStep() const { return _activeStep.get(); }
  float ShowDuration() const { return _showDuration; }
  float HideDuration() const { return _hideDuration; }
  float HiddenX() const { return _hiddenX; }
  float PopupScale() const { return _popupScale; }
  float PopupDuration() const { return _popupDuration; }
  float StepActivationTolerance() const { return _stepActivationTolerance; }
};
