#pragma once
// The fire-mode bar: during a run of an ordinary level with fire mode on it
// shows the skill percent (0 to 100) that the skill tracker keeps for the
// current phase, flight or bomb drop. It keeps no score of its own: every
// poll it shows the tracker's percent. At the on-fire threshold it enters its
// on-fire stage (flame, pulsing icon, a wider field of view, sounds,
// particles) and tells the bomb stack, which lights its bombs' trail. When
// the phase changes from flight to bomb drop the bar slides out, resets and
// slides back in with the other phase's icon.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/curve/AnimationCurve.h"
#include "engine/math/vector/Vec3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/MediaAssets.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"

class SkillLayerRuntimeTracker;
class newrocketContrlr;

enum class FireModeStage { Normal = 0, OnFire = 1 };

class FireModeBarUI : public eng::Behaviour {
 public:
  // Settings.
  float _hiddenAnchoredY = 250;
  float _shownAnchoredY = -265;
  float _hideDuration = 0.22f;
  float _showDuration = 0.4f;
  float _fillTweenDuration = 0.2f;
  float _textTweenDuration = 0.2f;
  float _pollInterval = 0.08f;  // unscaled seconds between reads of the tracker
  float _increasePulseScale = 1.05f;
  float _decreasePulseScale = 0.95f;
  float _deltaPulseDuration = 0.12f;
  float _onFireThreshold = 1;  // fraction of the bar
  float _fireBarFxHideFromPercent = 90;
  float _fireBarFxMinLocalX = -300;
  float _fireBarFxMaxLocalX = 157;
  eng::Vec3 _powerFlameBombEndLocalPosition{0, 0, 0};
  eng::Vec3 _powerFlameBombEndScale{1, 1, 1};
  float _powerFlameBombEndShrinkDuration = 0.14f;
  float _powerFlameBombEndMoveDuration = 0.01f;
  float _powerFlameBombEndGrowDuration = 0.2f;
  float _onFirePulseScale = 1.05f;
  float _onFirePulseDuration = 0.2f;
  float _onFirePulseRestoreDuration = 0.18f;
  float _defaultCameraFov = 60;
  float _onFireCameraFov = 65;
  float _cameraFovTweenDuration = 0.3f;
  eng::tw::Ease _cameraFovEase = eng::tw::Ease::OutQuad;  // Unset: the custom curve
  eng::AnimationCurve _cameraFovCustomCurve = eng::AnimationCurve::EaseInOut(0, 0, 1, 1);
  // References.
  eng::Ref<eng::RectTransform> _container;
  eng::Ref<eng::Image> _fillImage;
  eng::Ref<eng::Text> _powerText;
  eng::Ref<eng::Transform> _fireBarFx;
  eng::Ref<SkillLayerRuntimeTracker> _skillTracker;
  eng::Ref<newrocketContrlr> _rocketController;
  eng::Ref<eng::Image> _phaseIconImage;
  eng::Ref<eng::Sprite> _flightPhaseIcon, _bombPhaseIcon;
  eng::Ref<eng::GameObject> _powerFlameOnFire;
  eng::Ref<eng::Transform> _onFirePulseTarget;
  eng::Ref<eng::VirtualCamera> _onFireCamera;
  eng::Ref<eng::AudioSource> _onFireEnterAudioSource;
  eng::Ref<eng::AudioClip> _onFireEnterAudioClip;
  eng::Ref<eng::AudioSource> _onFireLoopAudioSource;
  eng::Ref<eng::AudioClip> _onFireLoopAudioClip;
  std::vector<eng::Ref<eng::ParticleSystem>> _almostOnFireVfx, _onFireVfx;
  eng::Ref<eng::ParticleSystem> _onFireTriggerVfx;
  eng::Ref<eng::GameObject> _goodTierVfx, _superTierVfx, _excellentTierVfx;

  // Raised with true on entering the on-fire stage and with false on leaving
  // it (also when a reset, hide or disable finds true broadcast last); never
  // twice in a row with the same value.
  eng::Delegate<void(bool)> OnFireStateChanged;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  bool IsOnFireActive() const { return _currentStage == FireModeStage::OnFire; }
  bool IsOnFireInBombPhase() const { return IsOnFireActive() && _onFireEnteredInBombPhase; }
  // Fire mode on: the A/B value "6_firemode" through the fire-mode switch
  // (ordinary rocket levels only); false without the A/B holder.
  static bool IsFeatureEnabled();
  // Each argument that is present replaces the stored one.
  void Bind(SkillLayerRuntimeTracker* tracker, newrocketContrlr* rocketController);
  void ShowAnimated();
  void HideAnimated();
  void HideImmediate();
  // A burst on the bar for a gate that scored an upgrade tier: good for 1 or
  // 2 upgrades, super for 3 or 4, excellent for 5 or more. Whether it played.
  bool TryPlayGateUpgradeTierFeedback(int upgradeCount);
  // The flame shrinks, moves to its end place and grows again, once the bomb
  // drop has ended.
  void AnimatePowerFlameOnBombPhaseEnd();

  // Shows percent p (clamped to 0..100), as each poll of the tracker does.
  void ApplyPercent(float p);

  FireModeStage CurrentStage() const { return _currentStage; }
  float DisplayedPercent() const { return _displayedPercent; }
  float LastRequestedPercent() const { return _lastRequestedPercent; }
  bool IsShown() const { return _isShown; }
  bool IsBombPhase() const { return _isBombPhase; }
  bool IsPhaseTransitioning() const { return _isPhaseTransitioning; }

 private:
  void CaptureDefaults();
  bool CurrentPhaseIsBomb() const;
  // The tracker's percent of the phase shown; false without a tracker.
  bool TryReadTrackerPercent(float& percent) const;
  void ApplyTrackerPercent();
  void StartPhaseTransition();
  void OnProgress(float q);
  void PlaceFireBarFx(float q, bool immediately);
  void EnterOnFire();
  void LeaveOnFire();
  void StopOnFireEffects(bool immediately);
  void SetCameraFov(float fov, bool immediately);
  void StopParticleSets();
  void Broadcast(bool onFire);
  void BroadcastFalseIfNeeded();
  void ResetBar();
  void ForcePhaseIcon();
  void KillAllAnimations();
  void RestoreContainerScale();
  bool ActiveAndEnabled() const;

  FireModeStage _currentStage = FireModeStage::Normal;
  float _displayedPercent = 0;
  float _lastRequestedPercent = 0;
  float _nextPollTime = 0;
  bool _isShown = false;
  bool _isBombPhase = false;
  bool _isPhaseTransitioning = false;
  bool _onFireEnteredInBombPhase = false;
  bool _lastBroadcastOnFireState = false;
  bool _defaultsCaptured = false;
  eng::Vec3 _containerBaseScale{1, 1, 1};
  eng::Vec3 _pulseTargetBaseScale{1, 1, 1};
  eng::Vec3 _flameDefaultLocalPosition{0, 0, 0};
  eng::Vec3 _flameDefaultLocalScale{1, 1, 1};
  eng::tw::TweenHandle _showTween, _fillTween, _textTween, _containerPulseTween, _iconPulseTween, _cameraTween,
      _flameTween;
};
