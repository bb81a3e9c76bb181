#pragma once
// One card of the upgrade-stats panel, one per stat: the stat's name, level,
// value, the gain of the next level and its price; five progress squares for
// the levels within the current tier (a tier is 6 levels) and one icon per
// tier; an upgrade button that is off while the player cannot pay, and in
// its place, when the video rules allow it and the player cannot pay, a
// free-upgrade video button (with a skip-ticket badge while tickets are held).
// A tap on the upgrade button goes to the panel, which buys the level; the
// video path is the card's own. A tap on the disabled upgrade button plays a
// short denied pulse and sound.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/routine/Routine.h"
#include "engine/scene/MediaAssets.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/ads/RewardPayment.h"
#include "progression/upgradestats/UpgradeStatType.h"

class UpgradeStatsConfig;
class UpgradeStatsManager;

class GlobalUpgradeStatCardUI : public eng::Behaviour {
 public:
  static constexpr int ProgressSquareCount = 5;
  static constexpr const char* RvSkipIconName = "Skip";
  static constexpr int LevelsPerTier = 6;

  // Layout.
  eng::Ref<eng::Image> _icon;                                  // its transform receives the panel's money stream
  std::vector<eng::Ref<eng::GameObject>> _tierIconContainers;  // one per tier, in order; may carry an animator
  eng::Ref<eng::ParticleSystem> _upgradeParticle;              // a purchase that stays in its tier
  eng::Ref<eng::Text> _titleText, _levelText, _valueText, _valueNameText, _bonusText, _costText;
  eng::Ref<eng::GameObject> _normalButtonContent;  // the price content, hidden at the maximum
  eng::Ref<eng::GameObject> _maxLevelText;         // shown at the maximum
  eng::Ref<eng::Text> _valueUpdateAnimationText;   // kept hidden
  float _valueLandBounceDuration = 0.2f;
  // The free-upgrade video button.
  eng::Ref<eng::Button> _rvButton;
  eng::Ref<eng::GameObject> _rvSkipIcon;  // looked up by name when not set
  float _rvButtonScaleInDuration = 0.25f;
  float _rvButtonShakeStrength = 10;
  float _rvButtonShakeDuration = 0.45f;
  float _rvButtonPauseBetweenShakes = 2.5f;
  // Progress squares of the current tier.
  std::vector<eng::Ref<eng::Image>> _progressSquares;
  eng::Ref<eng::Sprite> _progressEmptySprite, _progressFilledSprite;
  // The Income card's tier change slides the icons.
  float _incomeTierSlideOffsetY = 520;
  float _incomeTierSlideDuration = 0.55f;
  float _incomeTierOutgoingDuration = 0.16f;
  float _incomeTierIncomingStartDelay = 0.04f;
  float _incomeTierDurationMultiplier = 1.68f;
  float _incomeTierBounceHapticMinInterval = 0.08f;
  // The upgrade button and its denied pulse.
  eng::Ref<eng::Button> _upgradeButton;
  eng::Ref<eng::Transform> _upgradeDeniedFeedbackTarget;  // the card itself when not set
  float _upgradeDeniedScaleDown = 0.92f;
  float _upgradeDeniedScaleUp = 1.04f;
  float _upgradeDeniedFeedbackDuration = 0.0075f;
  std::string _upgradeDeniedSoundKey = "negative_upgrade";

  void Awake() override;
  void OnDisable() override;

  UpgradeStatType StatType() const { return _statType; }
  eng::Transform* IconTransform() const;
  bool IsValueUpdateAnimPlaying() const { return _valueUpdateTween.IsActive(); }
  bool CanUpgradeWithCurrentCash() const { return _canUpgradeWithCurrentCash; }
  bool IsMaxLevelShown() const { return _isMaxLevel; }
  int ActiveTierIndex() const { return _activeTierIndex; }
  bool IsRvButtonShaking() const { return _rvButtonRotationTween.IsActive(); }

  // Once per panel: the stat and the upgrade callback.
  void Setup(UpgradeStatType type, std::function<void(UpgradeStatType)> onUpgrade);
  // Texts, button, squares and tier icon for the stat's level; nothing
  // without the manager or the configuration or when updateVisuals is false.
  void Refresh(const UpgradeStatsManager* manager, const UpgradeStatsConfig* config, int currentCash,
               bool updateVisuals, bool skipValueUpdate);
  void RefreshIconAndProgress(const UpgradeStatsManager* manager, const UpgradeStatsConfig* config);
  // The new value pops in; `onComplete` runs at the end (at once when the
  // card cannot animate).
  void AnimateValueUpdate(const UpgradeStatsManager* manager, const UpgradeStatsConfig* config,
                          std::function<void()> onComplete);
  // After a purchase: the tier icon's clip, the particle, the haptic of the
  // tier's last square.
  void PlayActiveTierIconAnimation();
  // Shows the video button (its entrance, then an idle shake) or hides it;
  // the upgrade button shows exactly when the video button does not.
  void SetRvAvailable(bool available);
  void PlayUpgradeDeniedFeedback();
  // The video button: a free level through a watched video or a skip ticket.
  void OnRvClicked();
  // The free level: raised without cash, the run refreshed, the panel's
  // completion feedback played.
  void GrantRvUpgrade();
  void OnDisabledUpgradeButtonClicked();

  // "Fuel", "Damage", "Income", else the type's name.
  static std::string GetStatDisplayName(UpgradeStatType type);
  // Two decimals below 10, one below 100, none from 100 on.
  static std::string FormatByMagnitude(float v);
  static bool HasSkipTickets();
  // The medium haptic, and with playSound the named one-shot sound.
  static void PlayButtonFeedback(bool playSound, const std::string& soundKey);
  static void PlaySmallHaptic();
  // Fills the fuel again after a Fuel level: the fuel manager takes the new
  // amount, the bar shows it full and pops. Nothing unless the HUD, its
  // stack, the stack's fuel bar and fuel manager all exist.
  static void PopFuelBar();
  // Older editor values of the denied pulse read as the current ones.
  void ApplyDeniedSettingsMigration();

 private:
  void SetValueText(const UpgradeStatsManager& manager);
  void RefreshProgress(int level);
  void RefreshTierIcon(int level);
  void CaptureTierIconBasePositions();
  void SetTierImmediate(int tier);
  void PlayIncomeTierSlide(int from, int to);
  void StartRvShake();
  eng::GameObject* FindSkipIcon();
  eng::Routine DisableAnimatorAfterClip(eng::GameObject* icon);
  eng::Routine GrantNextFrame();
  void OnRvEarned(RewardPayment::Means paidWith);
  eng::Transform* DeniedTarget() const;

  UpgradeStatType _statType = UpgradeStatType::Fuel;
  std::function<void(UpgradeStatType)> _onUpgrade;
  eng::tw::TweenHandle _valueUpdateTween;
  eng::tw::TweenHandle _rvButtonRotationTween;
  eng::tw::TweenHandle _rvButtonScaleTween;
  bool _rvEnterAnimPlayedWhileVisible = false;
  int _activeTierIndex = -1;
  bool _tierChangedOnLastRefresh = false;
  eng::Coroutine* _disableAnimatorCoroutine = nullptr;
  eng::tw::TweenHandle _tierIconTransitionTween;
  eng::tw::TweenHandle _upgradeDeniedFeedbackTween;
  std::vector<eng::Vec2> _tierIconBaseAnchoredPositions;
  bool _tierIconBaseAnchoredPositionsCaptured = false;
  eng::Vec3 _upgradeDeniedFeedbackBaseScale = eng::Vec3::one;
  bool _upgradeDeniedFeedbackBaseScaleCaptured = false;
  bool _canUpgradeWithCurrentCash = false;
  bool _isMaxLevel = false;
  float _lastBounceHapticTime = -1000;
};
