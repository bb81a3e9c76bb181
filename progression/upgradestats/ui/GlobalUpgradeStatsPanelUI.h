#pragma once
// The upgrade-stats panel of the level scene's menu: the Fuel, Damage and
// Income cards and a Start button. A tap on a card's upgrade button buys one
// level with cash; the purchase plays its feedback (sounds, a stream of money
// particles into the card's icon while the card bounces, then a final bounce
// and the new value popping in) and refreshes the run's stack and fuel. In a
// boss-level scene the panel shows only its Start button.
//
// The first time the cards are up and the player can pay for the first Fuel
// level, a one-time tutorial pays a bonus of 100 cash, pulses the Fuel card
// and a pointing hand, hides the Start button and accepts only Fuel; that
// purchase ends it for good. A purchase or free level that moves Fuel or
// Damage into a new tier is celebrated: the panel and the fuel bar hide, a
// virtual camera takes over, and the stack or the plane changes its look.
//
// States: hidden (the plane-upgrade panel is open), Start button only (boss
// level, or cards not yet introduced at the start of the progression),
// cards, tutorial, money stream (input off, card bouncing), celebration
// (panel hidden).
//
// GlobalUpgradeStatsPanelUI.cpp holds the panel; the card bounce of a
// purchase is in GlobalUpgradeStatsPanelUICardBounce.cpp.

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Connection.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/vector/Vec3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/UIParticle.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Button.h"
#include "progression/upgradestats/UpgradeStatType.h"
#include "progression/upgradestats/ui/GlobalUpgradeStatCardUI.h"

class TierUpgradeCelebrationSequence;
class UpgradeStatsManager;

class GlobalUpgradeStatsPanelUI : public eng::Behaviour {
 public:
  static constexpr const char* ClickUpgradeSoundKey = "ClickUpgrade";
  static constexpr const char* FuelUpgradeSoundKey = "UpgradeStatFuel";
  static constexpr const char* CashUpgradeSoundKey = "UpgradeStatCash";
  static constexpr const char* DamageUpgradeSoundKey = "UpgradeSwap";
  static constexpr const char* TierCelebrationArrivalParticleName = "effect_upgrade_stuff_property";
  static constexpr const char* FirstFuelTutorialCompletedKey = "upgradeStatsFuelTutorialCompleted";
  static constexpr const char* FirstFuelTutorialBonusGrantedKey = "upgradeStatsFuelTutorialBonusGranted";
  static constexpr const char* FirstFuelTutorialHandName = "Hand_Tutorial";
  static constexpr int FirstFuelTutorialBonusCashAmount = 100;

  eng::Ref<eng::Button> _startButton;  // taken from _startButtonRect when not set
  eng::Ref<eng::GameObject> _cardsContainer;
  eng::Ref<eng::RectTransform> _startButtonRect;
  float _startButtonHiddenCardsYOffset = -150;
  eng::Ref<GlobalUpgradeStatCardUI> _fuelCard, _damageCard, _incomeCard;
  // The money stream of a purchase: a UI particle emitter whose attractor
  // (on the emitter's object) pulls the coins into the card's icon.
  eng::Ref<eng::UIParticle> _moneyFillParticle;
  float _moneyFillParticleDuration = 0;
  bool _useMoneyFlowAnimation = true;
  float _cardBounceStartDelay = 0;
  float _cardBounceScaleDuring = 1.06f;
  float _cardBounceCycleDuration = 0.28f;
  float _cardBounceScaleEnd = 1.18f;
  float _cardBounceEndDuration = 0.35f;
  float _upgradeSoundDelay = 0.5f;
  float _damageUpgradeSoundVolumeMultiplier = 0.7f;
  float _startButtonTutorialRevealDuration = 0.3f;
  // The first-fuel tutorial.
  eng::Ref<eng::RectTransform> _firstFuelTutorialHand;  // looked up by name when not set
  float _firstFuelTutorialCardPulseScale = 1.04f;
  float _firstFuelTutorialCardPulseDuration = 0.75f;
  float _firstFuelTutorialHandPulseScale = 1.08f;
  float _firstFuelTutorialHandPulseDuration = 0.85f;
  // The tier celebration; without the sequence no celebration runs.
  eng::Ref<TierUpgradeCelebrationSequence> _tierCelebrationSequence;
  eng::Ref<eng::ParticleSystem> _tierCelebrationArrivalParticle;  // looked up by name when not set
  std::string _tierCelebrationArrivalSoundKey;
  float _tierCelebrationArrivalSoundVolumeMultiplier = 1;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Brings the panel up to date with the feature, the level progression,
  // the cash and the video rules.
  void RefreshAllCards();
  // Hides the cards and lowers the Start button (it does not show a hidden
  // one): the boss level's start screen.
  void ShowStartButtonOnly();
  // Stops the Start button's reveal and hides it.
  void HideStartButtonImmediate();
  // The cards' upgrade callback: buys one level.
  void OnUpgradeClicked(UpgradeStatType type);
  // The purchase feedback without the money stream; also played after a
  // card's free video upgrade.
  void PlayUpgradeCompleteAnimation(UpgradeStatType type, bool damageTierCrossed, bool fuelTierCrossed);
  void OnStartButtonClicked();
  // The Start button pops back in (after the first-fuel purchase).
  void RevealStartButtonAfterTutorial();
  GlobalUpgradeStatCardUI* GetCard(UpgradeStatType type) const;

  // ---- first-fuel tutorial ----
  void UpdateFirstFuelTutorialState(const UpgradeStatsManager* manager, int statsLevel, bool hideCards, int cash);
  bool ShouldShowFirstFuelTutorial(const UpgradeStatsManager* manager, int statsLevel, bool hideCards, int cash) const;
  void StartFirstFuelTutorial();
  void StopFirstFuelTutorial();
  void MarkFirstFuelTutorialCompleted();
  bool IsFirstFuelTutorialActive() const { return _isFirstFuelTutorialActive; }

  // ---- tier celebration ----
  // The look to change for the tier crossed (the bombs for Damage, else the
  // plane for Fuel), or none.
  std::function<void()> GetTierVisualRefresh(bool damageTierCrossed, bool fuelTierCrossed) const;
  // Hides the panel and the fuel bar and plays the camera sequence around
  // `refresh`; false without a refresh or a sequence.
  bool TryRunTierCelebrationSequence(std::function<void()> refresh);
  void PlayTierCelebrationArrivalParticle();
  // Below the maximum, not affordable, and allowed by the video rules.
  static bool CanShowRvForCard(const UpgradeStatsManager* manager, UpgradeStatType type, int cash);
  void OnCashChanged(int cash);
  void OnSkipItsChanged(int count);
  void OnMoneyParticleFinished();
  // Same as the card's: refills the fuel bar after a Fuel level.
  static void PopFuelBar();
  // The first panel of `scene`, inactive ones included, or none.
  static GlobalUpgradeStatsPanelUI* FindInScene(const eng::Scene& scene);

  bool IsMoneyStreamRunning() const { return static_cast<bool>(_eventSystemToReenable); }
  const GlobalUpgradeStatCardUI* BouncingCard() const { return _bouncingCard.get(); }

 private:
  void EnsureSetup();
  void EnsureStartButtonBinding();
  void ApplySafeInitialState();
  void MoveStartButton(bool cardsHidden);
  void SetCardsShown(bool shown);
  void PlayPurchaseSounds(UpgradeStatType type);
  void StartCardBounce(eng::Transform* card);
  void StopCardBounceAndPlayFinalBounce();
  void StopCardBounceLoop();
  void PollRv();
  eng::Routine RvPoll();
  int Cash() const;
  eng::RectTransform* FindTutorialHand();
  eng::Transform* SearchRoot() const;
  void ResetTutorialScales();

  bool _setupDone = false;
  float _startButtonOriginalY = 0;
  bool _startButtonYCaptured = false;
  eng::Coroutine* _rvCheckRoutine = nullptr;
  eng::Ref<eng::GameObject> _eventSystemToReenable;
  eng::tw::TweenHandle _cardBounceTween;
  eng::tw::TweenHandle _startButtonRevealTween;
  eng::Ref<eng::Transform> _bouncingCardTransform;
  eng::Ref<GlobalUpgradeStatCardUI> _bouncingCard;
  eng::Vec3 _startButtonBaseScale = eng::Vec3::one;
  bool _startButtonBaseScaleCaptured = false;
  eng::tw::TweenHandle _firstFuelTutorialCardTween, _firstFuelTutorialHandTween;
  bool _isFirstFuelTutorialActive = false;
  eng::Vec3 _fuelCardTutorialBaseScale = eng::Vec3::one;
  bool _fuelCardTutorialBaseScaleCaptured = false;
  eng::Vec3 _firstFuelTutorialHandBaseScale = eng::Vec3::one;
  bool _firstFuelTutorialHandBaseScaleCaptured = false;
  eng::Connection _cashListener;
  eng::Connection _skipItsListener;
};
