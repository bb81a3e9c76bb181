#pragma once
// The mid-flight distance display: a column of step images with a plane
// icon that travels from the first step to the last as the run progresses,
// lighting each step it reaches and popping when it lights a new one. It
// slides in at the run's start and out at the drop.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/vector/Vec3.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"

class MidFlightDistanceUIConfig;

class MidFlightDistanceUI : public eng::Behaviour {
 public:
  eng::Ref<eng::RectTransform> _container;  // the sliding panel; its own rectangle when not set
  eng::Ref<eng::RectTransform> _planeIcon;
  eng::Ref<eng::RectTransform> _finishIcon;
  eng::Ref<MidFlightDistanceUIConfig> _config;
  std::vector<eng::Ref<eng::Image>> _steps;  // first to last
  // Used when no settings asset is set.
  float _fallbackShowDuration = 0.25f;
  float _fallbackHideDuration = 0.2f;
  float _fallbackHiddenX = -200;
  float _fallbackPopupScale = 1.2f;
  float _fallbackPopupDuration = 0.15f;
  float _fallbackStepActivationTolerance = 0;
  eng::Vec3 _planeDefaultScale = eng::Vec3::one;
  int _lastActivatedStep = -1;

  float ShowDuration() const;
  float HideDuration() const;
  float HiddenX() const;
  float PopupScale() const;
  float PopupDuration() const;
  float StepActivationTolerance() const;
  eng::Sprite* InactiveStep() const;
  eng::Sprite* ActiveStep() const;

  // False in the upgrade-stats mode; else the mid-flight switch with the
  // settings' switch (on without settings) as its default.
  bool IsEnabled() const;
  void Init();
  void Show();
  void Hide();
  void UpdateProgress(float progress01);
  void CompleteImmediately();

 private:
  void ResetSteps();
  void PlacePlaneIcon(float progress01);
  void UpdateSteps(bool forceAll, bool forcePopup);
  void Popup(int litCount, bool force);
  eng::tw::TweenHandle _popupTween;
  eng::tw::TweenHandle _slideTween;
};
