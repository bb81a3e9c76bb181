/*
 * Polls the tracker's percent for the current phase and turns it into a fill, a number and an
 * on-fire stage. ApplyPercent starts the tweens, and the moving fill calls OnProgress, so the
 * stage follows the fill on screen and not the percent last asked for. OnProgress enters or leaves
 * the stage only when the threshold is crossed, then broadcasts the change. Each running tween has
 * a handle, and a reset or hide kills tweens before it restores scales, flame and camera, as a
 * live tween would overwrite the restored values. CaptureDefaults must run before the first pulse,
 * since those restores use what it stored.
 */
#include "run/hud/FireModeBarUI.h"

#include <cmath>

#include "combat/skill/SkillLayerRuntimeTracker.h"
#include "engine/core/text/Text.h"
#include "engine/math/scalar/Mathf.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/switches/FireModeSwitch.h"
#include "run/hud/TierBurst.h"
#include "run/stack/newrocketContrlr.h"

ENG_COMPONENT(FireModeBarUI, eng::Behaviour)
ENG_FIELDS(FireModeBarUI, _hiddenAnchoredY, _shownAnchoredY, _hideDuration, _showDuration, _fillTweenDuration,
           _textTweenDuration, _pollInterval, _increasePulseScale, _decreasePulseScale, _deltaPulseDuration,
           _onFireThreshold, _fireBarFxHideFromPercent, _fireBarFxMinLocalX, _fireBarFxMaxLocalX,
           _powerFlameBombEndLocalPosition, _powerFlameBombEndScale, _powerFlameBombEndShrinkDuration,
           _powerFlameBombEndMoveDuration, _powerFlameBombEndGrowDuration, _onFirePulseScale, _onFirePulseDuration,
           _onFirePulseRestoreDuration, _defaultCameraFov, _onFireCameraFov, _cameraFovTweenDuration, _cameraFovEase,
           _cameraFovCustomCurve, _container, _fillImage, _powerText, _fireBarFx, _skillTracker, _rocketController,
           _phaseIconImage, _flightPhaseIcon, _bombPhaseIcon, _powerFlameOnFire, _onFirePulseTarget, _onFireCamera,
           _onFireEnterAudioSource, _onFireEnterAudioClip, _onFireLoopAudioSource, _onFireLoopAudioClip,
           _almostOnFireVfx, _onFireVfx, _onFireTriggerVfx, _goodTierVfx, _superTierVfx, _excellentTierVfx)
ENG_METHODS(FireModeBarUI, ShowAnimated, HideAnimated, HideImmediate, AnimatePowerFlameOnBombPhaseEnd)

namespace {
// In percent points: a smaller change than this doesn't pulse the container.
constexpr float kPercentEpsilon = 0.001f;
constexpr float kStageEpsilon = 0.0001f;

float ClampPercent(float p) {
  // Written as a negation because every comparison with NaN is false; `p <= 0` would let NaN
  // through to the fill and the text.
  if (!(p > 0)) return 0;  // NaN and negatives
  return p < 100 ? p : 100;
}

// Ends emission only, so particles already in the air live out their time; StopHard also removes
// those.
void StopSoftly(const std::vector<eng::Ref<eng::ParticleSystem>>& set) {
  for (const auto& ps : set)
    if (ps) ps->Stop(true, eng::StopBehavior::StopEmitting);
}

void StopHard(eng::ParticleSystem* ps) {
  if (ps) ps->Stop(true, eng::StopBehavior::StopEmittingAndClear);
}
}  // namespace

bool FireModeBarUI::IsFeatureEnabled() {
  const ABmanager* ab = ABmanager::Instance.get();
  return ab && FireModeSwitch::IsEnabled(ab->fire_mode());
}

bool FireModeBarUI::ActiveAndEnabled() const { return enabled() && gameObject()->activeInHierarchy(); }

void FireModeBarUI::Bind(SkillLayerRuntimeTracker* tracker, newrocketContrlr* rocketController) {
  if (tracker) _skillTracker = tracker;
  if (rocketController) _rocketController = rocketController;
}

// ---- set-up and the frame ---------------------------------------------------

void FireModeBarUI::CaptureDefaults() {
  // Start and ShowAnimated both call this, and only the first call counts. A later capture could
  // store a scale in the middle of a pulse as the base, and every later restore would keep that
  // error.
  if (_defaultsCaptured) return;
  _defaultsCaptured = true;
  if (_container) _containerBaseScale = _container->transform()->localScale();
  if (_onFirePulseTarget) _pulseTargetBaseScale = _onFirePulseTarget->localScale();
  if (_powerFlameOnFire) {
    _flameDefaultLocalPosition = _powerFlameOnFire->transform()->localPosition();
    _flameDefaultLocalScale = _powerFlameOnFire->transform()->localScale();
  }
}

void FireModeBarUI::Start() {
  CaptureDefaults();
  if (eng::GameObject* flame = _powerFlameOnFire.get()) {
    flame->transform()->set_localPosition(_flameDefaultLocalPosition);
    flame->transform()->set_localScale(_flameDefaultLocalScale);
  }
  // Looks for the icon on the pulse target, then on a child named "Icon". This comes before
  // ResetBar, which puts the phase's sprite on it.
  if (!_phaseIconImage) {
    if (_onFirePulseTarget) _phaseIconImage = _onFirePulseTarget->gameObject()->GetComponent<eng::Image>();
    if (!_phaseIconImage)
      if (eng::Transform* icon = transform()->Find("Icon"))
        _phaseIconImage = icon->gameObject()->GetComponent<eng::Image>();
  }
  if (eng::RectTransform* c = _container.get())
    c->set_anchoredPosition(eng::Vec2(c->anchoredPosition().x, _hiddenAnchoredY));
  ResetBar();
  _isShown = false;
}

bool FireModeBarUI::CurrentPhaseIsBomb() const {
  const newrocketContrlr* stack = _rocketController.get();
  // Without a stack the phase counts as flight.
  return stack && stack->isAttackLevel;
}

bool FireModeBarUI::TryReadTrackerPercent(float& percent) const {
  const SkillLayerRuntimeTracker* tracker = _skillTracker.get();
  if (!tracker) return false;
  // Goes by the stored phase flag, not by the stack, so _isBombPhase must be brought up to date
  // before a read.
  percent = _isBombPhase ? tracker->BombNormalized() : tracker->FlightNormalized();
  return true;
}

void FireModeBarUI::ApplyTrackerPercent() {
  float percent = 0;
  if (TryReadTrackerPercent(percent)) ApplyPercent(percent);
}

void FireModeBarUI::Update() {
  if (!_isShown || !IsFeatureEnabled()) return;
  const bool bomb = CurrentPhaseIsBomb();
  // Checked each frame, ahead of the poll timer. If the phase flips again during the slide out,
  // only the flag changes: StartPhaseTransition returns, and the running sequence picks up the
  // flag when it resets the bar.
  if (bomb != _isBombPhase) {
    _isBombPhase = bomb;
    StartPhaseTransition();
    return;
  }
  if (_isPhaseTransitioning) return;
  const float now = eng::Time::unscaledTime();
  if (now < _nextPollTime) return;
  // Counted from now, so a long frame leads to one read and not to several that catch up. Unscaled
  // time keeps the polls going when the game's time scale is 0.
  _nextPollTime = now + _pollInterval;
  ApplyTrackerPercent();
}

void FireModeBarUI::StartPhaseTransition() {
  if (!_isShown || _isPhaseTransitioning) return;
  _isPhaseTransitioning = true;
  // Also stops a show slide still in progress, which would otherwise pull the container against
  // this sequence.
  KillAllAnimations();
  StopParticleSets();
  StopOnFireEffects(true);
  RestoreContainerScale();
  eng::RectTransform* c = _container.get();
  // With nothing to slide, the reset and the first read of the new phase happen at once.
  if (!c) {
    ResetBar();
    _isPhaseTransitioning = false;
    ApplyTrackerPercent();
    return;
  }
  eng::Ref<FireModeBarUI> self(this);
  eng::tw::Sequence& seq = eng::tw::NewSequence();
  seq.Append(eng::tw::AnchorPosY(c, _hiddenAnchoredY, _hideDuration).SetEase(eng::tw::Ease::InQuad));
  // The reset waits until the container is at its hidden position, so the emptied bar and the new
  // icon aren't seen to jump.
  seq.AppendCallback([self] {
    if (self) self->ResetBar();
  });
  seq.Append(eng::tw::AnchorPosY(c, _shownAnchoredY, _showDuration).SetEase(eng::tw::Ease::OutBack));
  seq.AppendCallback([self] {
    if (!self) return;
    // Lets Update poll again. Until this point it returns early, so the bar stays at 0 while it
    // slides in.
    self->_isPhaseTransitioning = false;
    self->ApplyTrackerPercent();
  });
  _showTween = seq.SetLink(gameObject()).handle();
}

// ---- percent, fill, number, stage -------------------------------------------

void FireModeBarUI::ApplyPercent(float p) {
  p = ClampPercent(p);
  // Pulses only on a real change: 40 to 55 swells to 1.05 of the base scale, 55 to 40 shrinks to
  // 0.95, each back after 0.24 s in all. The scale returns to the base first, so that pulses in
  // quick succession don't add up.
  if (eng::RectTransform* c = _container.get(); c && std::fabs(p - _lastRequestedPercent) > kPercentEpsilon) {
    _containerPulseTween.Kill();
    eng::Transform* t = c->transform();
    t->set_localScale(_containerBaseScale);
    const float factor = p > _lastRequestedPercent ? _increasePulseScale : _decreasePulseScale;
    eng::tw::Sequence& pulse = eng::tw::NewSequence();
    pulse.Append(eng::tw::Scale(t, _containerBaseScale * factor, _deltaPulseDuration).SetEase(eng::tw::Ease::OutQuad));
    pulse.Append(eng::tw::Scale(t, _containerBaseScale, _deltaPulseDuration).SetEase(eng::tw::Ease::InQuad));
    _containerPulseTween = pulse.SetLink(gameObject()).handle();
  }
  _lastRequestedPercent = p;

  eng::Ref<FireModeBarUI> self(this);
  if (eng::Image* fill = _fillImage.get()) {
    // Restarted on every call, even for an unchanged percent. By default a poll comes after 0.08 s
    // and a fill takes 0.2 s, so during polling it is OnUpdate that drives the stage; OnComplete
    // gives the exact end value when no new call cuts the fill short.
    _fillTween.Kill();
    eng::Ref<eng::Image> image(fill);
    _fillTween = eng::tw::FillAmount(fill, p / 100, _fillTweenDuration)
                     .SetEase(eng::tw::Ease::OutQuad)
                     .SetLink(gameObject())
                     .OnUpdate([self, image] {
                       if (self && image) self->OnProgress(image->fillAmount * 100);
                     })
                     .OnComplete([self, p] {
                       if (self) self->OnProgress(p);
                     })
                     .handle();
  } else {
    // Without a fill image nothing animates the progress, so the stage is decided from p directly.
    OnProgress(p);
  }

  if (eng::Text* text = _powerText.get()) {
    _textTween.Kill();
    eng::Ref<eng::Text> label(text);
    // Starts from the number shown last, so a tween cut off at 47 on its way to 55 goes on from
    // 47.
    _textTween = eng::tw::To([self] { return self ? self->_displayedPercent : 0.f; },
                             [self, label](float v) {
                               if (!self) return;
                               self->_displayedPercent = v;
                               if (label) label->text = eng::text::Int(eng::Mathf::RoundToInt(v));
                             },
                             p, _textTweenDuration)
                     .SetEase(eng::tw::Ease::OutQuad)
                     .SetLink(gameObject())
                     .handle();
  } else {
    _displayedPercent = p;
  }
}

void FireModeBarUI::PlaceFireBarFx(float q, bool immediately) {
  eng::Transform* fx = _fireBarFx.get();
  if (!fx) return;
  // Hidden on an empty bar and from the upper limit on, by default 90.
  const bool shown = q > kStageEpsilon && q < _fireBarFxHideFromPercent;
  fx->gameObject()->SetActive(shown);
  // A hidden effect normally stays where it is; a reset passes `immediately` to bring it back to
  // the left end even while hidden.
  if (!shown && !immediately) return;
  const eng::Vec3 p = fx->localPosition();
  // Linear between the two ends: by default q = 50 gives -300 + 0.5 * 457 = -71.5.
  fx->set_localPosition(
      eng::Vec3(_fireBarFxMinLocalX + (q / 100) * (_fireBarFxMaxLocalX - _fireBarFxMinLocalX), p.y, p.z));
}

void FireModeBarUI::OnProgress(float q) {
  q = ClampPercent(q);
  PlaceFireBarFx(q, false);
  const bool onFire = q / 100 >= _onFireThreshold - kStageEpsilon;
  // Runs on every update of the fill, so only a crossing may go further; otherwise the sounds and
  // the burst would restart each frame.
  if (onFire == IsOnFireActive()) return;
  if (onFire) {
    // The stage is set before the effects and the broadcast, so a listener that asks
    // IsOnFireActive gets the new answer.
    _currentStage = FireModeStage::OnFire;
    EnterOnFire();
  } else {
    _currentStage = FireModeStage::Normal;
    LeaveOnFire();
  }
  Broadcast(onFire);
}

void FireModeBarUI::EnterOnFire() {
  // Remembers the phase of the entry, since _isBombPhase can change while the stage lasts.
  _onFireEnteredInBombPhase = _isBombPhase;
  if (_powerFlameOnFire) _powerFlameOnFire->SetActive(true);
  if (eng::Transform* icon = _onFirePulseTarget.get()) {
    _iconPulseTween.Kill();
    // The pulse swings between the scale it starts from and the target, so it must start from the
    // base. It loops without end until StopOnFireEffects kills it.
    icon->set_localScale(_pulseTargetBaseScale);
    _iconPulseTween = eng::tw::Scale(icon, _pulseTargetBaseScale * _onFirePulseScale, _onFirePulseDuration)
                          .SetEase(eng::tw::Ease::InOutSine)
                          .SetLoops(-1, eng::tw::LoopType::Yoyo)
                          .SetLink(gameObject())
                          .handle();
  }
  SetCameraFov(_onFireCameraFov, false);
  // The clip set on the bar comes first, then the source's own clip.
  if (eng::AudioSource* enter = _onFireEnterAudioSource.get()) {
    if (_onFireEnterAudioClip)
      enter->PlayOneShot(_onFireEnterAudioClip.get());
    else if (enter->clip)
      enter->PlayOneShot(enter->clip.get());
  }
  if (eng::AudioSource* loop = _onFireLoopAudioSource.get()) {
    if (_onFireLoopAudioClip) loop->clip = _onFireLoopAudioClip;
    loop->loop = true;
    // A loop already playing goes on without a break.
    if (!loop->isPlaying()) loop->Play();
  }
  for (const auto* set : {&_almostOnFireVfx, &_onFireVfx})
    for (const auto& ps : *set) {
      // Particles still playing aren't started again; an inactive object is activated first so
      // that its system can play.
      if (!ps || ps->isPlaying()) continue;
      if (!ps->gameObject()->activeSelf()) ps->gameObject()->SetActive(true);
      ps->Play();
    }
  if (eng::ParticleSystem* burst = _onFireTriggerVfx.get()) {
    // Cleared first, so that a second entry shows the whole burst from its beginning.
    StopHard(burst);
    burst->Play(true);
  }
}

// The gentle way out when the percent falls: icon and camera ease back, and the particles fade.
// Resets and hides call StopOnFireEffects with true instead.
void FireModeBarUI::LeaveOnFire() {
  _onFireEnteredInBombPhase = false;
  StopOnFireEffects(false);
  StopSoftly(_almostOnFireVfx);
  StopSoftly(_onFireVfx);
}

void FireModeBarUI::StopOnFireEffects(bool immediately) {
  if (eng::GameObject* flame = _powerFlameOnFire.get()) {
    // AnimatePowerFlameOnBombPhaseEnd may have left the flame shrunk or moved, so its tween is
    // killed and its captured place and scale put back for the next entry.
    _flameTween.Kill();
    flame->SetActive(false);
    flame->transform()->set_localPosition(_flameDefaultLocalPosition);
    flame->transform()->set_localScale(_flameDefaultLocalScale);
  }
  if (eng::Transform* icon = _onFirePulseTarget.get()) {
    _iconPulseTween.Kill();
    // Eases back only while the bar is active and enabled; otherwise the scale is set at once, so
    // it doesn't depend on a tween linked to an inactive object.
    if (!immediately && ActiveAndEnabled()) {
      _iconPulseTween = eng::tw::Scale(icon, _pulseTargetBaseScale, _onFirePulseRestoreDuration)
                            .SetEase(eng::tw::Ease::OutQuad)
                            .SetLink(gameObject())
                            .handle();
    } else {
      icon->set_localScale(_pulseTargetBaseScale);
    }
  }
  if (eng::AudioSource* loop = _onFireLoopAudioSource.get(); loop && loop->isPlaying()) loop->Stop();
  SetCameraFov(_defaultCameraFov, immediately);
}

void FireModeBarUI::SetCameraFov(float fov, bool immediately) {
  eng::VirtualCamera* cam = _onFireCamera.get();
  if (!cam) return;
  // Entering and leaving share this one handle, so a quick change of stage turns the view round
  // from its present angle and two tweens never fight over it.
  _cameraTween.Kill();
  if (immediately || !ActiveAndEnabled()) {
    cam->lens.fieldOfView = fov;
    return;
  }
  eng::Ref<eng::VirtualCamera> ref(cam);
  eng::tw::Tween& t = eng::tw::To([ref] { return ref ? ref->lens.fieldOfView : 0.f; },
                                  [ref](float v) {
                                    if (ref) ref->lens.fieldOfView = v;
                                  },
                                  fov, _cameraFovTweenDuration);
  if (_cameraFovEase == eng::tw::Ease::Unset)
    t.SetEase(_cameraFovCustomCurve);
  else
    t.SetEase(_cameraFovEase);
  _cameraTween = t.SetLink(gameObject()).handle();
}

void FireModeBarUI::StopParticleSets() {
  StopSoftly(_almostOnFireVfx);
  StopSoftly(_onFireVfx);
  StopHard(_onFireTriggerVfx.get());
}

void FireModeBarUI::Broadcast(bool onFire) {
  // Drops repeats, so every reset and hide may ask for false and listeners hear it only after a
  // true. The new value is stored before the call, so a listener that hides the bar in turn finds
  // it up to date.
  if (onFire == _lastBroadcastOnFireState) return;
  _lastBroadcastOnFireState = onFire;
  OnFireStateChanged.Invoke(onFire);
}

void FireModeBarUI::BroadcastFalseIfNeeded() { Broadcast(false); }

// ---- reset, show and hide ---------------------------------------------------

void FireModeBarUI::KillAllAnimations() {
  for (eng::tw::TweenHandle* h :
       {&_showTween, &_fillTween, &_textTween, &_containerPulseTween, &_iconPulseTween, &_cameraTween, &_flameTween})
    h->Kill();
}

void FireModeBarUI::RestoreContainerScale() {
  // Needed after a killed pulse, which would otherwise leave the container slightly too large or
  // small.
  if (_container) _container->transform()->set_localScale(_containerBaseScale);
}

void FireModeBarUI::ForcePhaseIcon() {
  eng::Sprite* icon = _isBombPhase ? _bombPhaseIcon.get() : _flightPhaseIcon.get();
  // Without a sprite for the phase the icon keeps the one it has.
  if (_phaseIconImage && icon) _phaseIconImage->sprite = icon;
}

void FireModeBarUI::ResetBar() {
  // _showTween is left out on purpose: the phase transition calls this from inside the sequence
  // held there, and ShowAnimated calls it just after starting its slide. The icon pulse is killed
  // below, in StopOnFireEffects.
  for (eng::tw::TweenHandle* h : {&_fillTween, &_textTween, &_containerPulseTween, &_cameraTween, &_flameTween})
    h->Kill();
  if (_fillImage) _fillImage->fillAmount = 0;
  // Zero as the last request makes the first percent after a reset, say 30, pulse as an increase.
  _displayedPercent = _lastRequestedPercent = 0;
  _onFireEnteredInBombPhase = false;
  ForcePhaseIcon();
  if (_powerText) _powerText->text = "0";
  PlaceFireBarFx(0, true);
  // Set directly, without LeaveOnFire, so the false for the listeners has to come from
  // BroadcastFalseIfNeeded below.
  _currentStage = FireModeStage::Normal;
  StopParticleSets();
  StopOnFireEffects(true);
  if (_powerFlameOnFire) _powerFlameOnFire->SetActive(false);
  BroadcastFalseIfNeeded();
  RestoreContainerScale();
}

void FireModeBarUI::ShowAnimated() {
  // With fire mode off a show turns into a hide, which also clears a bar still up from before.
  if (!IsFeatureEnabled()) {
    HideImmediate();
    return;
  }
  eng::RectTransform* c = _container.get();
  if (!c) return;
  CaptureDefaults();
  _showTween.Kill();
  c->set_anchoredPosition(eng::Vec2(c->anchoredPosition().x, _hiddenAnchoredY));
  _showTween = eng::tw::AnchorPosY(c, _shownAnchoredY, _showDuration)
                   .SetEase(eng::tw::Ease::OutBack)
                   .SetLink(gameObject())
                   .handle();
  _isShown = true;
  // The phase is taken before the reset and the first read, as both use it. This also keeps the
  // next Update from seeing a phase change and starting a transition at once.
  _isBombPhase = CurrentPhaseIsBomb();
  ForcePhaseIcon();
  _isPhaseTransitioning = false;
  ResetBar();
  ApplyTrackerPercent();
}

void FireModeBarUI::HideAnimated() {
  eng::RectTransform* c = _container.get();
  if (!c) {
    HideImmediate();
    return;
  }
  KillAllAnimations();
  // Stops the polls before the slide out begins. The fill and the number aren't reset, so the bar
  // leaves with its last values.
  _isShown = false;
  _isPhaseTransitioning = false;
  _currentStage = FireModeStage::Normal;
  StopParticleSets();
  StopOnFireEffects(true);
  BroadcastFalseIfNeeded();
  PlaceFireBarFx(0, true);
  RestoreContainerScale();
  _showTween = eng::tw::AnchorPosY(c, _hiddenAnchoredY, _hideDuration)
                   .SetEase(eng::tw::Ease::InQuad)
                   .SetLink(gameObject())
                   .handle();
}

void FireModeBarUI::HideImmediate() {
  KillAllAnimations();
  // Placed after the kill, since a slide still running would move the container away again.
  if (eng::RectTransform* c = _container.get())
    c->set_anchoredPosition(eng::Vec2(c->anchoredPosition().x, _hiddenAnchoredY));
  _isShown = false;
  _isPhaseTransitioning = false;
  StopParticleSets();
  StopOnFireEffects(true);
  BroadcastFalseIfNeeded();
  RestoreContainerScale();
}

// The camera's view and the loop sound lie outside the bar and would stay on after it is disabled,
// so they are put back here, at once and not by tween.
void FireModeBarUI::OnDisable() {
  KillAllAnimations();
  StopOnFireEffects(true);
  BroadcastFalseIfNeeded();
  RestoreContainerScale();
}

// ---- bursts and the end flame -----------------------------------------------

bool FireModeBarUI::TryPlayGateUpgradeTierFeedback(int upgradeCount) {
  // A gate without upgrades plays nothing, and neither does any gate while fire mode is off.
  if (upgradeCount <= 0 || !IsFeatureEnabled()) return false;
  return TierBurst::Restart(
      TierBurst::ByCount(upgradeCount, _goodTierVfx.get(), _superTierVfx.get(), _excellentTierVfx.get()));
}

void FireModeBarUI::AnimatePowerFlameOnBombPhaseEnd() {
  eng::GameObject* flame = _powerFlameOnFire.get();
  // The flame is active only during the on-fire stage, so a bomb drop that ends without it has
  // nothing to animate.
  if (!IsFeatureEnabled() || !flame || !flame->activeInHierarchy()) return;
  _flameTween.Kill();
  eng::Transform* t = flame->transform();
  eng::Ref<eng::Transform> ref(t);
  eng::tw::Sequence& seq = eng::tw::NewSequence();
  seq.Append(eng::tw::Scale(t, eng::Vec3::zero, _powerFlameBombEndShrinkDuration).SetEase(eng::tw::Ease::InQuad));
  // The move happens while the flame is scaled to zero, so it isn't seen. For a duration near zero
  // a callback sets the position at the same point of the sequence. By default the whole takes
  // 0.14 + 0.01 + 0.2 = 0.35 s.
  if (_powerFlameBombEndMoveDuration > 0.0001f) {
    seq.Append(eng::tw::LocalMove(t, _powerFlameBombEndLocalPosition, _powerFlameBombEndMoveDuration)
                   .SetEase(eng::tw::Ease::Linear));
  } else {
    const eng::Vec3 to = _powerFlameBombEndLocalPosition;
    seq.AppendCallback([ref, to] {
      if (ref) ref->set_localPosition(to);
    });
  }
  seq.Append(
      eng::tw::Scale(t, _powerFlameBombEndScale, _powerFlameBombEndGrowDuration).SetEase(eng::tw::Ease::OutBack));
  // Kept in the handle so that a reset or hide can stop it midway and put the flame back.
  _flameTween = seq.SetLink(gameObject()).handle();
}
