/*
 * Runs a tier celebration as one tween sequence, with the camera's priority as the switch between
 * the normal and the celebration view. PlaySequence raises the priority, waits out the blend,
 * calls the arrival and then the change, lowers the priority and reports the end after the blend
 * back. With the default times the arrival comes at 1.2 s, the change at 1.4 s, the camera's
 * release at 2.4 s and the end at 3.6 s. _isPlaying keeps a second request out until then.
 */
#include "progression/upgradestats/ui/TierUpgradeCelebrationSequence.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

ENG_COMPONENT(TierUpgradeCelebrationSequence, eng::Behaviour)
ENG_FIELDS(TierUpgradeCelebrationSequence, _celebrationVcam, _celebrationPriorityActive, _celebrationPriorityInactive,
           _blendDurationToCelebration, _blendDurationBack, _holdBeforeBombAnim, _bombAnimDuration)

void TierUpgradeCelebrationSequence::Awake() {
  if (!_celebrationVcam) _celebrationVcam = gameObject()->GetComponent<eng::VirtualCamera>();
}

void TierUpgradeCelebrationSequence::OnDestroy() {
  _sequence.Kill();
  // A celebration cut off midway would otherwise leave the camera at its active priority.
  if (_celebrationVcam) _celebrationVcam->priority = _celebrationPriorityInactive;
  _isPlaying = false;
}

void TierUpgradeCelebrationSequence::PlaySequence(std::function<void()> onViewReached,
                                                  std::function<void()> onBombAnimation,
                                                  std::function<void()> onComplete) {
  if (_isPlaying) return;
  if (!_celebrationVcam) {
    // The end is still reported, so a caller that hid things for the celebration can bring them
    // back.
    if (onComplete) onComplete();
    return;
  }
  _isPlaying = true;
  _sequence.Kill();
  _celebrationVcam->priority = _celebrationPriorityActive;
  eng::Ref<TierUpgradeCelebrationSequence> self = this;
  eng::tw::Sequence& seq = eng::tw::NewSequence();
  seq.AppendInterval(_blendDurationToCelebration);
  seq.AppendCallback([reached = std::move(onViewReached)] {
    if (reached) reached();
  });
  seq.AppendInterval(_holdBeforeBombAnim);
  seq.AppendCallback([change = std::move(onBombAnimation)] {
    if (change) change();
  });
  seq.AppendInterval(_bombAnimDuration);
  seq.AppendCallback([self] {
    if (self && self->_celebrationVcam) self->_celebrationVcam->priority = self->_celebrationPriorityInactive;
  });
  // The priority has already dropped; this wait lets the view blend back before the end is
  // reported.
  seq.AppendInterval(_blendDurationBack);
  seq.OnComplete([self, done = std::move(onComplete)] {
    if (self) {
      // The state is cleared before the callback, so onComplete may itself start a new sequence
      // without being turned away by the _isPlaying check.
      self->_sequence.reset();
      self->_isPlaying = false;
    }
    if (done) done();
  });
  seq.SetLink(gameObject());
  _sequence = eng::tw::TweenHandle(&seq);
}
