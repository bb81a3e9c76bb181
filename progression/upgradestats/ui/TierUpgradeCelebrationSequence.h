#pragma once
// Times the camera of a tier celebration: its virtual camera takes over,
// the arrival and the visual change are called at their moments, and the
// camera gives the view back before the end is reported.

#include <functional>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

class TierUpgradeCelebrationSequence : public eng::Behaviour {
 public:
  eng::Ref<eng::VirtualCamera> _celebrationVcam;  // the one on this object when not set
  int _celebrationPriorityActive = 100;
  int _celebrationPriorityInactive = 0;
  float _blendDurationToCelebration = 1.2f;
  float _blendDurationBack = 1.2f;
  float _holdBeforeBombAnim = 0.2f;
  float _bombAnimDuration = 1;

  void Awake() override;
  void OnDestroy() override;

  // Ignored while a sequence plays (no callback runs); without a camera only
  // onComplete runs, at once.
  void PlaySequence(std::function<void()> onViewReached, std::function<void()> onBombAnimation,
                    std::function<void()> onComplete);
  bool IsPlaying() const { return _isPlaying; }

 private:
  bool _isPlaying = false;
  eng::tw::TweenHandle _sequence;
};
