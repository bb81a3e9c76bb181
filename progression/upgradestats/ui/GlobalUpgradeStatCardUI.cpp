/*
 * Drives one stat card: Setup binds it to a stat and wires its buttons, Refresh copies level,
 * value and price from the manager into the widgets, and the other methods animate the result. The
 * cash button hands the stat to the callback given to Setup, while a video reward raises the level
 * here in GrantRvUpgrade. RefreshTierIcon records the active tier and whether it changed, and
 * PlayActiveTierIconAnimation reads both, so a refresh has to come first. Running tweens sit in
 * handles that OnDisable kills.
 */
#include "progression/upgradestats/ui/GlobalUpgradeStatCardUI.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Lookup.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "foundation/GameHooks.h"
#include "foundation/ads/RewardPayment.h"
#include "foundation/ads/admanager.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/VibrationManager.h"
#include "progression/upgradestats/UpgradeStatsConfig.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "progression/upgradestats/ui/DisabledButtonClickCatcher.h"
#include "progression/upgradestats/ui/GlobalUpgradeStatsPanelUI.h"

ENG_COMPONENT(GlobalUpgradeStatCardUI, eng::Behaviour)
ENG_FIELDS(GlobalUpgradeStatCardUI, _icon, _tierIconContainers, _upgradeParticle, _titleText, _levelText, _valueText,
           _valueNameText, _bonusText, _costText, _normalButtonContent, _maxLevelText, _valueUpdateAnimationText,
           _valueLandBounceDuration, _rvButton, _rvSkipIcon, _rvButtonScaleInDuration, _rvButtonShakeStrength,
           _rvButtonShakeDuration, _rvButtonPauseBetweenShakes, _progressSquares, _progressEmptySprite,
           _progressFilledSprite, _incomeTierSlideOffsetY, _incomeTierSlideDuration, _incomeTierOutgoingDuration,
           _incomeTierIncomingStartDelay, _incomeTierDurationMultiplier, _incomeTierBounceHapticMinInterval,
           _upgradeButton, _upgradeDeniedFeedbackTarget, _upgradeDeniedScaleDown, _upgradeDeniedScaleUp,
           _upgradeDeniedFeedbackDuration, _upgradeDeniedSoundKey)
ENG_METHODS(GlobalUpgradeStatCardUI, OnRvClicked, GrantRvUpgrade, PlayUpgradeDeniedFeedback)

namespace {

// Fallbacks for the income slide settings, taken when the serialized value is zero or negative;
// the start delay falls back just when it is negative.
constexpr float kDefaultSlideOffset = 520;
constexpr float kDefaultSlideDuration = 0.55f;
constexpr float kDefaultOutgoingDuration = 0.16f;
constexpr float kDefaultIncomingStartDelay = 0.04f;
constexpr float kDefaultBounceHapticInterval = 0.08f;
constexpr float kDefaultDeniedStep = 0.0075f;
// Step durations of older editor data, read as the current one.
constexpr float kOldDeniedSteps[] = {0.015f, 0.0275f, 0.055f};

// The tolerance is a millionth of the larger magnitude, about 0.0000000275 for 0.0275. The
// denormal floor lets two zeros compare equal, since the test is a strict less-than.
bool Approximately(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(a - b) < std::max(0.000001f * scale, 8 * std::numeric_limits<float>::denorm_min());
}

// An empty string counts as blank too, because all_of is true on an empty range. The unsigned char
// parameter matters: isspace is undefined for negative char values.
bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

// Ignores null, so optional widgets need no check at the call.
void SetActive(eng::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

eng::RectTransform* RectOf(eng::GameObject* go) { return go ? go->GetComponent<eng::RectTransform>() : nullptr; }

}  // namespace

void GlobalUpgradeStatCardUI::Awake() {
  ApplyDeniedSettingsMigration();
  if (_valueUpdateAnimationText) _valueUpdateAnimationText->gameObject()->SetActive(false);
  CaptureTierIconBasePositions();
  // The rest scale is taken once, before a pulse can change it. Taking it again in the middle of a
  // pulse would make a shrunken or swollen size the new rest size.
  if (!_upgradeDeniedFeedbackBaseScaleCaptured) {
    _upgradeDeniedFeedbackBaseScale = DeniedTarget()->localScale();
    _upgradeDeniedFeedbackBaseScaleCaptured = true;
  }
}

// A tween can be cut midway here, so the denied target is put back to its captured scale. Clearing
// the entrance flag makes the next SetRvAvailable(true) play the video button's entrance again.
void GlobalUpgradeStatCardUI::OnDisable() {
  _valueUpdateTween.Kill();
  _rvButtonRotationTween.Kill();
  _rvButtonScaleTween.Kill();
  _tierIconTransitionTween.Kill();
  _upgradeDeniedFeedbackTween.Kill();
  if (_upgradeDeniedFeedbackBaseScaleCaptured) DeniedTarget()->set_localScale(_upgradeDeniedFeedbackBaseScale);
  _rvEnterAnimPlayedWhileVisible = false;
  _disableAnimatorCoroutine = nullptr;  // routines stop with the object
  if (_valueUpdateAnimationText) _valueUpdateAnimationText->gameObject()->SetActive(false);
}

eng::Transform* GlobalUpgradeStatCardUI::IconTransform() const { return _icon ? _icon->transform() : nullptr; }

// Falls back to the card's own transform, which is why Awake and OnDisable use the result without
// a check.
eng::Transform* GlobalUpgradeStatCardUI::DeniedTarget() const {
  return _upgradeDeniedFeedbackTarget ? _upgradeDeniedFeedbackTarget.get() : transform();
}

// Runs from both Awake and Setup, so the settings are right whichever comes first. Running it
// twice changes nothing more: neither the replacement key nor 0.0075 matches a condition that
// triggers a replacement. A stored duration of 0.0275, for example, becomes 0.0075 on the first
// run and stays there.
void GlobalUpgradeStatCardUI::ApplyDeniedSettingsMigration() {
  if (IsBlank(_upgradeDeniedSoundKey) || _upgradeDeniedSoundKey == "wrong" || _upgradeDeniedSoundKey == "silentthud")
    _upgradeDeniedSoundKey = "negative_upgrade";
  bool old = _upgradeDeniedFeedbackDuration <= 0;
  for (float step : kOldDeniedSteps) old = old || Approximately(_upgradeDeniedFeedbackDuration, step);
  if (old) _upgradeDeniedFeedbackDuration = kDefaultDeniedStep;
}

// May be called again to rebind the card: the old listeners are removed first, otherwise one tap
// would run the purchase callback twice. That also drops listeners which other code added to these
// buttons.
void GlobalUpgradeStatCardUI::Setup(UpgradeStatType type, std::function<void(UpgradeStatType)> onUpgrade) {
  ApplyDeniedSettingsMigration();
  _statType = type;
  _onUpgrade = std::move(onUpgrade);
  if (eng::Button* button = _upgradeButton.get()) {
    button->onClick.RemoveAllListeners();
    // The listeners hold a Ref and test it at each click, since the button may still be clicked
    // after the card is gone.
    eng::Ref<GlobalUpgradeStatCardUI> self = this;
    button->onClick.AddListener([self] {
      if (!self) return;
      PlayButtonFeedback(false, "");
      if (self->_onUpgrade) self->_onUpgrade(self->_statType);
    });
    // An existing catcher is reused and Init replaces its callback, so repeated setups still give
    // one denied response per tap.
    auto* catcher = button->gameObject()->GetComponent<DisabledButtonClickCatcher>();
    if (!catcher) catcher = button->gameObject()->AddComponent<DisabledButtonClickCatcher>();
    catcher->Init([self] {
      if (self) self->OnDisabledUpgradeButtonClicked();
    });
  }
  if (eng::Button* rv = _rvButton.get()) {
    rv->onClick.RemoveAllListeners();
    rv->onClick.AddListener(eng::Bind(this, &GlobalUpgradeStatCardUI::OnRvClicked));
  }
}

// ---- refresh ----------------------------------------------------------

void GlobalUpgradeStatCardUI::SetValueText(const UpgradeStatsManager& manager) {
  if (!_valueText) return;
  switch (_statType) {
    case UpgradeStatType::Fuel: _valueText->text = FormatByMagnitude(manager.GetFuelAmount()); break;
    case UpgradeStatType::Damage: _valueText->text = "x" + FormatByMagnitude(manager.GetDamageValue()); break;
    case UpgradeStatType::Income: _valueText->text = "x" + FormatByMagnitude(manager.GetIncomeMultiplier()); break;
  }
}

// With updateVisuals false nothing changes, including the two flags that decide whether a tap on
// the disabled button is answered. skipValueUpdate leaves the old number standing, so that
// AnimateValueUpdate can bring in the new one with its pop.
void GlobalUpgradeStatCardUI::Refresh(const UpgradeStatsManager* manager, const UpgradeStatsConfig* config,
                                      int currentCash, bool updateVisuals, bool skipValueUpdate) {
  if (!manager || !config || !updateVisuals) return;
  const int level = manager->GetLevel(_statType);
  const bool max = manager->IsMaxLevel(_statType);
  const int price = manager->GetUpgradeCost(_statType);
  const bool can = manager->CanUpgrade(_statType, currentCash);
  // Kept for OnDisabledUpgradeButtonClicked, which gets no cash amount and so judges by the state
  // of the last refresh.
  _isMaxLevel = max;
  _canUpgradeWithCurrentCash = can;

  if (_titleText) _titleText->text = GetStatDisplayName(_statType);
  if (_levelText) _levelText->text = std::to_string(level);
  // Read through the manager, so this number follows a level override, unlike the bonus below.
  if (!skipValueUpdate) SetValueText(*manager);
  if (_bonusText) {
    // The gain of the next level on the game's own curve, not a level's
    // override.
    std::string bonus;
    if (!max) {
      // The difference is formatted by its own size, not by that of the values: going from 9.5 to
      // 12 shows "+2.50". The saturating add keeps a level at the int limit from overflowing.
      const StatConfig& curve = config->GetStatConfig(_statType);
      bonus = "+" +
              FormatByMagnitude(curve.EvaluateValue(eng::RtMath::SaturatingAdd(level, 1)) - curve.EvaluateValue(level));
    }
    _bonusText->text = bonus;
    _bonusText->gameObject()->SetActive(!max);
  }
  if (_costText) {
    _costText->text = max ? std::string() : std::to_string(price);
    _costText->gameObject()->SetActive(!max);
  }
  // The button stays visible while it cannot be used, and that is what lets the click catcher
  // report taps on it.
  if (_upgradeButton) _upgradeButton->interactable = can && !max;
  SetActive(_normalButtonContent.get(), !max);
  SetActive(_maxLevelText.get(), max);
  RefreshProgress(level);
  RefreshTierIcon(level);
}

// Updates the squares and the tier icon alone; texts, buttons and the stored cash flags keep what
// the last Refresh gave them.
void GlobalUpgradeStatCardUI::RefreshIconAndProgress(const UpgradeStatsManager* manager,
                                                     const UpgradeStatsConfig* config) {
  if (!manager || !config) return;
  const int level = manager->GetLevel(_statType);
  RefreshProgress(level);
  RefreshTierIcon(level);
}

void GlobalUpgradeStatCardUI::RefreshProgress(int level) {
  // With too few squares or a sprite missing, the squares keep their present look rather than
  // being half updated.
  if (static_cast<int>(_progressSquares.size()) < ProgressSquareCount || !_progressEmptySprite ||
      !_progressFilledSprite)
    return;
  // Counts the levels done within the current tier. If a tier had 5 levels, level 7 would fill two
  // squares, and level 10 none, because a new tier starts empty.
  const int filled = level % LevelsPerTier;
  for (int i = 0; i < ProgressSquareCount; ++i)
    if (eng::Image* square = _progressSquares[static_cast<std::size_t>(i)].get())
      square->sprite = i < filled ? _progressFilledSprite : _progressEmptySprite;
}

// Records where each icon rests, once and before a slide moves it; a later capture could take a
// position in mid-slide for the rest position. The list has one entry per container, in the same
// order, and other methods index it by container, so containers must not be added after the
// capture. A container without a RectTransform keeps (0, 0).
void GlobalUpgradeStatCardUI::CaptureTierIconBasePositions() {
  if (_tierIconBaseAnchoredPositionsCaptured) return;
  _tierIconBaseAnchoredPositions.assign(_tierIconContainers.size(), eng::Vec2(0, 0));
  for (std::size_t i = 0; i < _tierIconContainers.size(); ++i)
    if (eng::RectTransform* r = RectOf(_tierIconContainers[i].get()))
      _tierIconBaseAnchoredPositions[i] = r->anchoredPosition();
  _tierIconBaseAnchoredPositionsCaptured = true;
}

// Needs the base positions captured. A running slide is killed first, since it would go on moving
// the icons that are put to rest here.
void GlobalUpgradeStatCardUI::SetTierImmediate(int tier) {
  _tierIconTransitionTween.Kill();
  for (std::size_t i = 0; i < _tierIconContainers.size(); ++i) {
    eng::GameObject* icon = _tierIconContainers[i].get();
    if (!icon) continue;
    if (eng::RectTransform* r = RectOf(icon)) r->set_anchoredPosition(_tierIconBaseAnchoredPositions[i]);
    icon->SetActive(static_cast<int>(i) == tier);
  }
}

// Chooses the icon by whole tiers and holds the index to the icons there are: with 5 levels per
// tier and three icons, level 23 gives tier 4, held to index 2. Income slides from the old icon to
// the new one, the other stats switch at once.
void GlobalUpgradeStatCardUI::RefreshTierIcon(int level) {
  if (_tierIconContainers.empty()) return;
  CaptureTierIconBasePositions();
  const int count = static_cast<int>(_tierIconContainers.size());
  // A tier has an icon only within 0..count - 1, whatever level is stored.
  const int tier = std::clamp(level / LevelsPerTier, 0, count - 1);
  // The first icon found switched on overrides the remembered index, so an icon left on in the
  // scene counts as the previous tier at the first refresh.
  int previous = _activeTierIndex;
  for (int i = 0; i < count; ++i) {
    const eng::GameObject* icon = _tierIconContainers[static_cast<std::size_t>(i)].get();
    if (icon && icon->activeSelf()) {
      previous = i;
      break;
    }
  }
  // A negative previous index means there is no icon to slide away, so the new one is simply
  // shown.
  if (_statType == UpgradeStatType::Income && previous >= 0 && tier != previous)
    PlayIncomeTierSlide(previous, tier);
  else
    SetTierImmediate(tier);
  // Tells PlayActiveTierIconAnimation how to react. For Fuel and Damage a second refresh at the
  // same level sets it back to false, so the animation has to follow the refresh that saw the
  // change.
  _tierChangedOnLastRefresh = tier != previous;
  _activeTierIndex = tier;
  // The icons stand still between purchases.
  if (!_disableAnimatorCoroutine)
    if (eng::GameObject* icon = _tierIconContainers[static_cast<std::size_t>(tier)].get())
      if (auto* animator = icon->GetComponent<eng::Animator>()) animator->set_enabled(false);
}

// Drops the old icon below its place while the new one falls in from above and bounces to rest.
// Both must be valid container indices, and the base positions must be captured.
void GlobalUpgradeStatCardUI::PlayIncomeTierSlide(int from, int to) {
  _tierIconTransitionTween.Kill();
  eng::GameObject* outgoing = _tierIconContainers[static_cast<std::size_t>(from)].get();
  eng::GameObject* incoming = _tierIconContainers[static_cast<std::size_t>(to)].get();
  eng::RectTransform* outRect = RectOf(outgoing);
  eng::RectTransform* inRect = RectOf(incoming);
  if (!outRect || !inRect) {
    SetTierImmediate(to);
    return;
  }
  // Clears what an interrupted slide may have left: each icon returns to its rest position, and
  // those not taking part are hidden.
  for (std::size_t i = 0; i < _tierIconContainers.size(); ++i) {
    eng::GameObject* icon = _tierIconContainers[i].get();
    if (!icon) continue;
    if (eng::RectTransform* r = RectOf(icon)) r->set_anchoredPosition(_tierIconBaseAnchoredPositions[i]);
    icon->SetActive(icon == outgoing || icon == incoming);
  }
  for (eng::GameObject* icon : {outgoing, incoming})
    if (auto* animator = icon->GetComponent<eng::Animator>()) animator->set_enabled(false);

  const float offset = _incomeTierSlideOffsetY > 0 ? _incomeTierSlideOffsetY : kDefaultSlideOffset;
  const float m = _incomeTierDurationMultiplier > 0 ? _incomeTierDurationMultiplier : 1;
  // The multiplier stretches the delay and both durations alike. With the fallback times and a
  // multiplier of 2, the old icon is gone at 0.32, while the new one moves from 0.08 to 1.18, so
  // the two overlap.
  const float outDuration =
      m * (_incomeTierOutgoingDuration > 0 ? _incomeTierOutgoingDuration : kDefaultOutgoingDuration);
  // Unlike the other settings, 0 is accepted here, as it is a meaningful delay: both icons then
  // start together.
  const float inDelay =
      m * (_incomeTierIncomingStartDelay >= 0 ? _incomeTierIncomingStartDelay : kDefaultIncomingStartDelay);
  const float inDuration = m * (_incomeTierSlideDuration > 0 ? _incomeTierSlideDuration : kDefaultSlideDuration);
  const float hapticInterval =
      _incomeTierBounceHapticMinInterval > 0 ? _incomeTierBounceHapticMinInterval : kDefaultBounceHapticInterval;
  const eng::Vec2 outRest = _tierIconBaseAnchoredPositions[static_cast<std::size_t>(from)];
  const eng::Vec2 inRest = _tierIconBaseAnchoredPositions[static_cast<std::size_t>(to)];
  // Lifted before the tweens run, so that the new icon is not seen at its rest position during the
  // start delay.
  inRect->set_anchoredPosition(eng::Vec2(inRest.x, inRest.y + offset));
  incoming->transform()->SetAsLastSibling();  // drawn in front

  // One small haptic per bounce of the incoming icon: a turn from falling
  // to rising, no closer than the interval.
  auto lastY = std::make_shared<float>(inRest.y + offset);
  // Shared pointers, because the update callback runs after this method has returned and has to
  // carry both values from frame to frame.
  auto lastStep = std::make_shared<float>(0.f);
  eng::Ref<GlobalUpgradeStatCardUI> self = this;
  eng::Ref<eng::RectTransform> inRef = inRect;
  eng::tw::Tween& inMove = eng::tw::AnchorPosY(inRect, inRest.y, inDuration).SetEase(eng::tw::Ease::OutBounce);
  inMove.OnUpdate([self, inRef, lastY, lastStep, hapticInterval] {
    if (!self || !inRef) return;
    const float y = inRef->anchoredPosition().y;
    const float step = y - *lastY;
    // A step of -12 followed by +5 is a bounce. Movements within 0.01 are ignored, so that jitter
    // near the rest position gives no haptic.
    if (*lastStep < -0.01f && step > 0.01f) {
      // Unscaled time keeps the spacing of the haptics the same when the game is slowed or paused.
      const float now = eng::Time::unscaledTime();
      if (now - self->_lastBounceHapticTime >= hapticInterval) {
        self->_lastBounceHapticTime = now;
        PlaySmallHaptic();
      }
    }
    // A frame without movement is not stored: for the steps -12, 0, +5 the last step is still -12
    // when +5 arrives, and the bounce is noticed.
    if (std::fabs(step) > 0.f) *lastStep = step;
    *lastY = y;
  });
  eng::tw::Sequence& slide = eng::tw::NewSequence();
  slide.Insert(0, eng::tw::AnchorPosY(outRect, outRest.y - offset, outDuration).SetEase(eng::tw::Ease::InBack));
  slide.Insert(inDelay, inMove);
  eng::Ref<eng::GameObject> outRef = outgoing, inObj = incoming;
  eng::Ref<eng::RectTransform> outRectRef = outRect;
  // Puts the old icon back to its rest position as well as hiding it, so it is in place when next
  // shown. Each reference is tested, since an icon may be destroyed during the slide.
  slide.OnComplete([outRef, inObj, outRectRef, inRef, outRest, inRest] {
    if (outRectRef) outRectRef->set_anchoredPosition(outRest);
    if (inRef) inRef->set_anchoredPosition(inRest);
    if (outRef) outRef->SetActive(false);
    if (inObj) inObj->SetActive(true);
  });
  slide.SetLink(gameObject());
  _tierIconTransitionTween = eng::tw::TweenHandle(&slide);
}

// ---- purchase feedback ------------------------------------------------

void GlobalUpgradeStatCardUI::AnimateValueUpdate(const UpgradeStatsManager* manager, const UpgradeStatsConfig* config,
                                                 std::function<void()> onComplete) {
  // The callback still runs when there is nothing to animate, so a caller that continues from it
  // is not left waiting.
  if (!manager || !config || !_valueText) {
    if (onComplete) onComplete();
    return;
  }
  _valueUpdateTween.Kill();
  // The new text is written and shrunk to zero within the same call, so the new number is first
  // seen as it grows.
  SetValueText(*manager);
  eng::Transform* value = _valueText->transform();
  eng::Transform* label = _valueNameText ? _valueNameText->transform() : nullptr;
  const eng::Vec3 valueScale = eng::Vec3::one;
  value->set_localScale(eng::Vec3::zero);
  if (label) label->set_localScale(eng::Vec3::zero);
  eng::tw::Sequence& pop = eng::tw::NewSequence();
  pop.Insert(0, eng::tw::Scale(value, valueScale, _valueLandBounceDuration).SetEase(eng::tw::Ease::OutBack));
  if (label)
    pop.Insert(0, eng::tw::Scale(label, eng::Vec3::one, _valueLandBounceDuration).SetEase(eng::tw::Ease::OutBack));
  eng::Ref<GlobalUpgradeStatCardUI> self = this;
  pop.OnComplete([self, done = std::move(onComplete)] {
    // The handle is released before the callback. In the opposite order, a callback that started
    // this animation again would have its new handle cleared.
    if (self) self->_valueUpdateTween.reset();
    if (done) done();
  });
  pop.SetLink(gameObject());
  _valueUpdateTween = eng::tw::TweenHandle(&pop);
}

// Depends on the last refresh. Without a tier change the particle plays along with the icon's
// clip; after a change Fuel and Damage play the clip alone, and Income leaves the icon to its
// slide.
void GlobalUpgradeStatCardUI::PlayActiveTierIconAnimation() {
  if (_statType == UpgradeStatType::Income && _tierChangedOnLastRefresh) return;  // the slide is playing
  if (!_tierChangedOnLastRefresh && _statType != UpgradeStatType::Income && UpgradeStatsManager::IsFeatureEnabled()) {
    const UpgradeStatsManager* stats = UpgradeStatsManager::Instance.get();
    const int level = stats ? stats->GetLevel(_statType) : 0;
    // With 5 levels per tier this would hold at levels 4, 9 and 14, one purchase before the next
    // tier.
    if (level > 0 && level % LevelsPerTier == LevelsPerTier - 1) PlaySmallHaptic();  // the tier's last square
  }
  if (!_tierChangedOnLastRefresh && _upgradeParticle) _upgradeParticle->Play();
  if (_activeTierIndex < 0 || _activeTierIndex >= static_cast<int>(_tierIconContainers.size())) return;
  eng::GameObject* icon = _tierIconContainers[static_cast<std::size_t>(_activeTierIndex)].get();
  auto* animator = icon ? icon->GetComponent<eng::Animator>() : nullptr;
  if (!animator) return;
  // An older routine still waiting would switch the animator off in the middle of the clip
  // restarted below.
  if (_disableAnimatorCoroutine) StopCoroutine(_disableAnimatorCoroutine);
  animator->set_enabled(true);
  // Plays the current state from its beginning, as the animator may have been stopped anywhere in
  // it.
  animator->Play(animator->currentStateName(), 0);
  _disableAnimatorCoroutine = StartCoroutine(DisableAnimatorAfterClip(icon));
}

// Waits a frame so that the animator has taken up the restarted state before its length is read.
// The icon is held by a Ref from before the first wait and tested after each one, as it may be
// destroyed meanwhile. Clearing the handle at the end lets RefreshTierIcon switch animators off
// again.
eng::Routine GlobalUpgradeStatCardUI::DisableAnimatorAfterClip(eng::GameObject* icon) {
  eng::Ref<eng::GameObject> iconRef = icon;
  co_await eng::NextFrame{};
  auto* animator = iconRef ? iconRef->GetComponent<eng::Animator>() : nullptr;
  if (animator && animator->enabled()) {
    co_await eng::Wait{animator->currentStateLength()};
    if (iconRef)
      if (auto* a = iconRef->GetComponent<eng::Animator>()) a->set_enabled(false);
  }
  _disableAnimatorCoroutine = nullptr;
}

// ---- video button -----------------------------------------------------

eng::GameObject* GlobalUpgradeStatCardUI::FindSkipIcon() {
  // The set or once found icon is reused; a failed search stores null and is therefore repeated at
  // the next call.
  if (_rvSkipIcon) return _rvSkipIcon.get();
  auto byName = [](eng::Transform* root) -> eng::GameObject* {
    if (!root) return nullptr;
    std::vector<eng::Transform*> stack{root};
    while (!stack.empty()) {
      eng::Transform* t = stack.back();
      stack.pop_back();
      if (t != root && t->gameObject()->name() == RvSkipIconName) return t->gameObject();
      // Children are pushed in reverse, so they leave the stack in sibling order and the first
      // match in hierarchy order wins.
      for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i));
    }
    return nullptr;
  };
  // The video button's children are searched first, so an icon there is preferred to one of the
  // same name elsewhere on the card.
  eng::GameObject* found = byName(_rvButton ? _rvButton->transform() : nullptr);
  if (!found) found = byName(transform());
  _rvSkipIcon = found;
  return found;
}

// May be called on each refresh: the entrance flag makes the button grow in once per appearance,
// and later calls merely restart a shake that has stopped. Without a video button nothing changes,
// so the cash button stays as it is.
void GlobalUpgradeStatCardUI::SetRvAvailable(bool available) {
  eng::Button* rv = _rvButton.get();
  if (!rv) return;
  eng::Transform* t = rv->transform();
  if (!available) {
    _rvEnterAnimPlayedWhileVisible = false;
    _rvButtonRotationTween.Kill();
    _rvButtonScaleTween.Kill();
    t->set_localScale(eng::Vec3::one);
    t->set_localRotation(eng::Quat::identity);
    rv->gameObject()->SetActive(false);
  } else if (_rvEnterAnimPlayedWhileVisible) {
    if (!_rvButtonRotationTween.IsActive() && !_rvButtonScaleTween.IsActive()) StartRvShake();
  } else {
    // Set before the growth starts, so that a call during it takes the branch above, where the
    // active scale tween holds back the shake.
    _rvEnterAnimPlayedWhileVisible = true;
    _rvButtonRotationTween.Kill();
    rv->gameObject()->SetActive(true);
    t->set_localScale(eng::Vec3::zero);
    t->set_localRotation(eng::Quat::identity);
    eng::Ref<GlobalUpgradeStatCardUI> self = this;
    eng::tw::Tween& grow = eng::tw::Scale(t, eng::Vec3::one, _rvButtonScaleInDuration)
                               .SetEase(eng::tw::Ease::OutBack)
                               .SetLink(rv->gameObject())
                               .OnComplete([self] {
                                 if (self) self->StartRvShake();
                               });
    _rvButtonScaleTween = eng::tw::TweenHandle(&grow);
  }
  // The two buttons replace each other, so the card offers either the video or the cash upgrade.
  if (_upgradeButton) _upgradeButton->gameObject()->SetActive(!available);
  if (eng::GameObject* badge = FindSkipIcon()) badge->SetActive(available && HasSkipTickets());
}

// Swings to one side, to the other and back to upright, a third of the duration each, then pauses
// and repeats until killed.
void GlobalUpgradeStatCardUI::StartRvShake() {
  eng::Button* rv = _rvButton.get();
  if (!rv || !rv->gameObject()->activeInHierarchy()) return;
  _rvButtonRotationTween.Kill();
  eng::Transform* t = rv->transform();
  t->set_localRotation(eng::Quat::identity);
  // The floor keeps an endless loop from being built of zero-length steps. A duration of 0.3 gives
  // steps of 0.1, while 0.02 would give 0.0067 and is raised to 0.01.
  const float step = std::max(0.01f, _rvButtonShakeDuration / 3);
  const float s = _rvButtonShakeStrength;
  eng::tw::Sequence& shake = eng::tw::NewSequence();
  shake.Append(eng::tw::LocalRotate(t, eng::Vec3(0, 0, -s), step).SetEase(eng::tw::Ease::InOutSine));
  shake.Append(eng::tw::LocalRotate(t, eng::Vec3(0, 0, s), step).SetEase(eng::tw::Ease::InOutSine));
  shake.Append(eng::tw::LocalRotate(t, eng::Vec3(0, 0, 0), step).SetEase(eng::tw::Ease::InOutSine));
  shake.AppendInterval(_rvButtonPauseBetweenShakes);
  shake.SetLoops(-1).SetLink(rv->gameObject());
  _rvButtonRotationTween = eng::tw::TweenHandle(&shake);
}

bool GlobalUpgradeStatCardUI::HasSkipTickets() { return RewardPayment::SceneHoldsTicket(); }

// Asks the manager again at the click, because the offer may have lapsed since the button was
// shown. The upgrade itself comes later, through OnRvEarned.
void GlobalUpgradeStatCardUI::OnRvClicked() {
  PlayButtonFeedback(true, "tap");
  UpgradeStatsManager* stats = UpgradeStatsManager::Instance.get();
  if (!UpgradeStatsManager::IsFeatureEnabled() || !stats || !stats->CanShowUpgradeStatRvButton(_statType)) return;
  const std::string location = "UpgradeStatFreeRV_" + std::string(UpgradeStatName(_statType));
  // The anchor is the skip icon, else the video button, else the card, so it is not null.
  eng::GameObject* anchor = FindSkipIcon();
  if (!anchor && _rvButton) anchor = _rvButton->gameObject();
  if (!anchor) anchor = gameObject();
  admanager::RewardButtonFor(location, this, &GlobalUpgradeStatCardUI::OnRvEarned, anchor, true);
}

// An inactive card cannot run a routine, so there the reward is granted at once, even for a
// ticket.
void GlobalUpgradeStatCardUI::OnRvEarned(RewardPayment::Means paidWith) {
  // A spent ticket starts its badge animation right after this call: the
  // grant waits a frame so that it comes first.
  if (paidWith == RewardPayment::Means::Ticket && isActiveAndEnabled())
    StartCoroutine(GrantNextFrame());
  else
    GrantRvUpgrade();
}

eng::Routine GlobalUpgradeStatCardUI::GrantNextFrame() {
  co_await eng::NextFrame{};
  GrantRvUpgrade();
}

// The maximum is tested again, since the level may have risen between the click and the reward.
// The level goes up before the stack and fuel hooks are called, so that they work with the new
// one.
void GlobalUpgradeStatCardUI::GrantRvUpgrade() {
  UpgradeStatsManager* stats = UpgradeStatsManager::Instance.get();
  if (!UpgradeStatsManager::IsFeatureEnabled() || !stats || stats->IsMaxLevel(_statType)) return;
  const int before = stats->GetLevel(_statType);
  stats->Upgrade(_statType);
  const int after = stats->GetLevel(_statType);
  if (_statType == UpgradeStatType::Damage) {
    if (GameHooks::recalculateStack) GameHooks::recalculateStack();
  } else if (_statType == UpgradeStatType::Fuel) {
    PopFuelBar();
  }
  stats->RecordUpgradeStatRvUsed(_statType);
  SetRvAvailable(false);
  // Integer division gives the tier, so this is true when the upgrade crosses a border. With 5
  // levels per tier, 4 to 5 gives 0 < 1 and counts, 5 to 6 gives 1 < 1 and does not. Income passes
  // false for both flags.
  const bool fuelTier = _statType == UpgradeStatType::Fuel && before / LevelsPerTier < after / LevelsPerTier;
  const bool damageTier = _statType == UpgradeStatType::Damage && before / LevelsPerTier < after / LevelsPerTier;
  if (GlobalUpgradeStatsPanelUI* panel = GlobalUpgradeStatsPanelUI::FindInScene(gameObject()->scene()))
    panel->PlayUpgradeCompleteAnimation(_statType, damageTier, fuelTier);
}

// ---- denied pulse -----------------------------------------------------

void GlobalUpgradeStatCardUI::OnDisabledUpgradeButtonClicked() {
  if (!_upgradeButton || !_upgradeButton->gameObject()->activeInHierarchy()) return;
  // No denial at the maximum level or when the last refresh found enough cash: the pulse is the
  // answer to missing cash.
  if (_isMaxLevel || _canUpgradeWithCurrentCash) return;
  PlayUpgradeDeniedFeedback();
}

void GlobalUpgradeStatCardUI::PlayUpgradeDeniedFeedback() {
  // The key is copied into the callback, so the sound does not need the card when the pulse
  // starts.
  auto playSound = [key = _upgradeDeniedSoundKey] {
    if (IsBlank(key)) return;
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayFxOneShot(key, 1);
  };
  eng::Transform* target = DeniedTarget();
  if (!target) {
    playSound();
    return;
  }
  // Killing the old pulse and returning to the rest scale lets quick taps restart the effect
  // without the size drifting.
  _upgradeDeniedFeedbackTween.Kill();
  if (!_upgradeDeniedFeedbackBaseScaleCaptured) {
    _upgradeDeniedFeedbackBaseScale = target->localScale();
    _upgradeDeniedFeedbackBaseScaleCaptured = true;
  }
  const eng::Vec3 rest = _upgradeDeniedFeedbackBaseScale;
  target->set_localScale(rest);
  const float step = _upgradeDeniedFeedbackDuration > 0 ? _upgradeDeniedFeedbackDuration : kDefaultDeniedStep;
  eng::tw::Sequence& pulse = eng::tw::NewSequence();
  // Each factor applies to the rest scale, not to the size reached before, and the closing 1
  // restores it exactly. At the default step of 0.0075 the five steps take 0.0375 in all.
  for (float f : {_upgradeDeniedScaleDown, _upgradeDeniedScaleUp, _upgradeDeniedScaleDown, _upgradeDeniedScaleUp, 1.f})
    pulse.Append(eng::tw::Scale(target, rest * f, step).SetEase(eng::tw::Ease::Linear));
  eng::Ref<GlobalUpgradeStatCardUI> self = this;
  pulse.OnStart(playSound).OnComplete([self] {
    if (self) self->_upgradeDeniedFeedbackTween.reset();
  });
  pulse.SetLink(gameObject());
  _upgradeDeniedFeedbackTween = eng::tw::TweenHandle(&pulse);
}

// ---- static helpers ---------------------------------------------------

std::string GlobalUpgradeStatCardUI::GetStatDisplayName(UpgradeStatType type) {
  switch (type) {
    case UpgradeStatType::Fuel: return "Fuel";
    case UpgradeStatType::Damage: return "Damage";
    case UpgradeStatType::Income: return "Income";
  }
  // A value outside the three stats is shown as its number.
  return std::to_string(static_cast<int>(type));
}

// Gives 9.5 as "9.50", 42.5 as "42.5" and 250.4 as "250". The bounds are tested before rounding,
// so 9.996 shows as "10.00". The buffer is long enough for the largest float, which has 39 digits.
std::string GlobalUpgradeStatCardUI::FormatByMagnitude(float v) {
  char buf[64];
  const char* format = v < 10 ? "%.2f" : v < 100 ? "%.1f" : "%.0f";
  std::snprintf(buf, sizeof buf, format, static_cast<double>(v));
  return buf;
}

// The haptic plays even when the sound is switched off or its key is blank; the cash button relies
// on this and asks for no sound.
void GlobalUpgradeStatCardUI::PlayButtonFeedback(bool playSound, const std::string& soundKey) {
  if (playSound && !IsBlank(soundKey))
    if (AudioManager* audio = AudioManager::instance.get()) audio->PlayFxOneShot(soundKey, 1);
  if (VibrationManager* haptics = VibrationManager::instance.get()) haptics->ShopVibrate();
}

void GlobalUpgradeStatCardUI::PlaySmallHaptic() {
  if (VibrationManager* haptics = VibrationManager::instance.get()) haptics->PlaySmallHaptic();
}

// Does nothing while no hook is set.
void GlobalUpgradeStatCardUI::PopFuelBar() {
  if (GameHooks::refillFuelBar) GameHooks::refillFuelBar();
}
