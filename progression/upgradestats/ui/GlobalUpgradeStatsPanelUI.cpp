/*
 * Drives the upgrade-stats panel: it decides whether the cards or just the start button show,
 * sells levels and plays the feedback of a purchase. Enabling the panel, cash changes and
 * skip-ticket changes lead to RefreshAllCards, which works out visibility, card contents and the
 * first-fuel tutorial from the current state. A tap on a card goes through OnUpgradeClicked to the
 * stats manager and ends in a tier celebration, a money stream or an immediate bounce. These paths
 * share the bouncing card, the tutorial flag and the switched-off event system, and OnDisable
 * resets them whenever the panel goes away midway. Resting scales have to be captured before a
 * tween first changes them.
 */
#include "progression/upgradestats/ui/GlobalUpgradeStatsPanelUI.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "engine/core/Lookup.h"
#include "engine/particles/UIParticleAttractor.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/events/EventSystem.h"
#include "foundation/ProgressionPrefKeys.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/stores/IapDataSaver.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "progression/upgradestats/ui/GlobalUpgradeStatCardUI.h"
#include "progression/upgradestats/ui/TierUpgradeCelebrationSequence.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/hud/PlaneFuelBarUI.h"
#include "run/plane/planeCntrlr.h"
#include "run/stack/newrocketContrlr.h"

ENG_COMPONENT(GlobalUpgradeStatsPanelUI, eng::Behaviour)
ENG_FIELDS(GlobalUpgradeStatsPanelUI, _startButton, _cardsContainer, _startButtonRect, _startButtonHiddenCardsYOffset,
           _fuelCard, _damageCard, _incomeCard, _moneyFillParticle, _moneyFillParticleDuration, _useMoneyFlowAnimation,
           _cardBounceStartDelay, _cardBounceScaleDuring, _cardBounceCycleDuration, _cardBounceScaleEnd,
           _cardBounceEndDuration, _upgradeSoundDelay, _damageUpgradeSoundVolumeMultiplier,
           _startButtonTutorialRevealDuration, _firstFuelTutorialHand, _firstFuelTutorialCardPulseScale,
           _firstFuelTutorialCardPulseDuration, _firstFuelTutorialHandPulseScale, _firstFuelTutorialHandPulseDuration,
           _tierCelebrationSequence, _tierCelebrationArrivalParticle, _tierCelebrationArrivalSoundKey,
           _tierCelebrationArrivalSoundVolumeMultiplier)
ENG_METHODS(GlobalUpgradeStatsPanelUI, RefreshAllCards, ShowStartButtonOnly, HideStartButtonImmediate,
            OnStartButtonClicked, OnMoneyParticleFinished)

namespace {

constexpr int kLevelsPerTier = GlobalUpgradeStatCardUI::LevelsPerTier;
// The loops over the cards follow this list, so a new stat needs an entry here as well as a case
// in GetCard.
constexpr UpgradeStatType kTypes[] = {UpgradeStatType::Fuel, UpgradeStatType::Damage, UpgradeStatType::Income};

// Without an ABmanager the switch counts as off.
bool UpgradeStatsSwitchOn() {
  const ABmanager* ab = ABmanager::Instance.get();
  return ab && ab->upgrade_stats_eb();
}

// The HUD's own reference wins; the singleton is the fallback when there is no HUD or its gM is
// unset.
gamemanager* SceneGameManager() {
  const IngameUI* hud = IngameUI::Instance.get();
  if (hud && hud->gM) return hud->gM.get();
  return gamemanager::Instance.get();
}

bool IsBossLevelScene() {
  const gamemanager* gm = SceneGameManager();
  return gm && gm->isBaseLevel;
}

bool PlaneUpgradePanelOpen() {
  const IngameUI* hud = IngameUI::Instance.get();
  return hud && hud->PlaneUpgradePanel && hud->PlaneUpgradePanel->activeInHierarchy();
}

void SetActive(eng::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

// ---- lifecycle --------------------------------------------------------

void GlobalUpgradeStatsPanelUI::Awake() { ApplySafeInitialState(); }

// Brings the panel to a neutral state from wherever it was left. The reveal tween is killed before
// the scale is restored, since a running tween would overwrite the restored value on its next
// step.
void GlobalUpgradeStatsPanelUI::ApplySafeInitialState() {
  _startButtonRevealTween.Kill();
  StopFirstFuelTutorial();
  if (_startButtonBaseScaleCaptured && _startButtonRect)
    _startButtonRect->transform()->set_localScale(_startButtonBaseScale);
  if (UpgradeStatsSwitchOn()) SetCardsShown(false);  // until the next refresh
}

void GlobalUpgradeStatsPanelUI::OnEnable() {
  ApplySafeInitialState();
  EnsureStartButtonBinding();
  _cashListener = IngameUI::CashChanged.Connect(eng::Bind(this, &GlobalUpgradeStatsPanelUI::OnCashChanged));
  // Both connections are made on each enable and dropped in OnDisable, so a hidden panel does not
  // react to cash or tickets.
  _skipItsListener =
      IapDataSaver::SkipItsChanged.Connect(eng::Bind(this, &GlobalUpgradeStatsPanelUI::OnSkipItsChanged));
  if (UpgradeStatsSwitchOn() && IsBossLevelScene())
    ShowStartButtonOnly();
  else
    RefreshAllCards();
  _rvCheckRoutine = StartCoroutine(RvPoll());
}

// Refreshes once more, because the call in OnEnable changes little if the stats manager's instance
// was not set by then.
void GlobalUpgradeStatsPanelUI::Start() { RefreshAllCards(); }

// Also runs in the middle of a purchase, when a tier celebration deactivates the panel, so
// everything that can be under way is ended here and put back to its resting state.
void GlobalUpgradeStatsPanelUI::OnDisable() {
  _cashListener.Disconnect();
  _skipItsListener.Disconnect();
  _rvCheckRoutine = nullptr;  // routines stop with the object
  StopCardBounceLoop();
  _startButtonRevealTween.Kill();
  StopFirstFuelTutorial();
  // The bounce takes a scale of one as the card's rest; nothing is captured for it, unlike the
  // start button and the tutorial scales.
  if (_bouncingCardTransform) _bouncingCardTransform->set_localScale(eng::Vec3::one);
  _bouncingCardTransform = nullptr;
  _bouncingCard = nullptr;
  if (_startButtonBaseScaleCaptured && _startButtonRect)
    _startButtonRect->transform()->set_localScale(_startButtonBaseScale);
  // A stream cut short gives the input back.
  if (_eventSystemToReenable) {
    _eventSystemToReenable->SetActive(true);
    _eventSystemToReenable = nullptr;
  }
  // Without this a stream that ends later would start the final bounce on a disabled panel.
  if (_moneyFillParticle)
    _moneyFillParticle->onFinished.Remove(eng::Bind(this, &GlobalUpgradeStatsPanelUI::OnMoneyParticleFinished));
}

// The click listener stays bound while the panel is merely disabled, so it is removed here and not
// in OnDisable.
void GlobalUpgradeStatsPanelUI::OnDestroy() {
  _cashListener.Disconnect();
  _skipItsListener.Disconnect();
  if (_startButton)
    _startButton->onClick.RemoveListener(eng::Bind(this, &GlobalUpgradeStatsPanelUI::OnStartButtonClicked));
}

// Compares scenes because several may be loaded, each with a panel of its own. Null when the given
// scene has none.
GlobalUpgradeStatsPanelUI* GlobalUpgradeStatsPanelUI::FindInScene(const eng::Scene& scene) {
  for (GlobalUpgradeStatsPanelUI* panel : eng::Object::FindObjectsOfType<GlobalUpgradeStatsPanelUI>(true))
    if (panel->gameObject()->scene() == scene) return panel;
  return nullptr;
}

// ---- setup ------------------------------------------------------------

void GlobalUpgradeStatsPanelUI::EnsureSetup() {
  // The callbacks are handed out once, on the first refresh that shows the cards; a card assigned
  // after that gets no callback, so the card fields must be set before.
  if (_setupDone) return;
  _setupDone = true;
  // The cards keep this callback and may outlive the panel, so it holds a Ref and tests it on each
  // tap instead of capturing the bare pointer. The other delayed callbacks to the panel do the
  // same.
  eng::Ref<GlobalUpgradeStatsPanelUI> self = this;
  for (UpgradeStatType type : kTypes)
    if (GlobalUpgradeStatCardUI* card = GetCard(type))
      card->Setup(type, [self](UpgradeStatType t) {
        if (self) self->OnUpgradeClicked(t);
      });
}

// Called on each enable and each time only the start button is shown. Removing the listener before
// adding it keeps exactly one bound; otherwise a single tap would start the game several times.
void GlobalUpgradeStatsPanelUI::EnsureStartButtonBinding() {
  if (!_startButton && _startButtonRect) _startButton = _startButtonRect->gameObject()->GetComponent<eng::Button>();
  eng::Button* button = _startButton.get();
  if (!button) return;
  const auto listener = eng::Bind(this, &GlobalUpgradeStatsPanelUI::OnStartButtonClicked);
  button->onClick.RemoveListener(listener);
  button->onClick.AddListener(listener);
}

// Null for a card that is not assigned, which callers have to check.
GlobalUpgradeStatCardUI* GlobalUpgradeStatsPanelUI::GetCard(UpgradeStatType type) const {
  switch (type) {
    case UpgradeStatType::Fuel: return _fuelCard.get();
    case UpgradeStatType::Damage: return _damageCard.get();
    case UpgradeStatType::Income: return _incomeCard.get();
  }
  return nullptr;
}

// Without a HUD the balance reads as 0.
int GlobalUpgradeStatsPanelUI::Cash() const {
  const IngameUI* hud = IngameUI::Instance.get();
  return hud ? hud->cashPref : 0;
}

// Switches the cards as well as their container, so visibility does not depend on the cards being
// placed under it.
void GlobalUpgradeStatsPanelUI::SetCardsShown(bool shown) {
  SetActive(_cardsContainer.get(), shown);
  for (UpgradeStatType type : kTypes)
    if (GlobalUpgradeStatCardUI* card = GetCard(type)) card->gameObject()->SetActive(shown);
}

void GlobalUpgradeStatsPanelUI::MoveStartButton(bool cardsHidden) {
  eng::RectTransform* rect = _startButtonRect.get();
  if (!rect) return;
  eng::Vec2 p = rect->anchoredPosition();
  // The y position is captured once, before the first move, and each later position is computed
  // from it. With an original y of 100 and an offset of -40, hiding the cards gives 60 however
  // often it is repeated, and showing them gives 100 again.
  if (!_startButtonYCaptured) {
    _startButtonOriginalY = p.y;
    _startButtonYCaptured = true;
  }
  p.y = _startButtonOriginalY + (cardsHidden ? _startButtonHiddenCardsYOffset : 0);
  rect->set_anchoredPosition(p);
}

// ---- refresh ----------------------------------------------------------

void GlobalUpgradeStatsPanelUI::RefreshAllCards() {
  // The checks below run in order of priority: an open plane upgrade panel hides the cards and the
  // start button, a boss level leaves out the cards, and only then do the feature and the player's
  // progress count.
  eng::GameObject* startObject = _startButtonRect ? _startButtonRect->gameObject() : nullptr;
  if (!startObject && _startButton) startObject = _startButton->gameObject();
  if (PlaneUpgradePanelOpen()) {
    StopFirstFuelTutorial();
    SetCardsShown(false);
    SetActive(startObject, false);
    return;
  }
  if (UpgradeStatsSwitchOn() && IsBossLevelScene()) {
    StopFirstFuelTutorial();
    ShowStartButtonOnly();
    return;
  }
  UpgradeStatsManager* stats = UpgradeStatsManager::Instance.get();
  // With the feature off or no manager, the cards and the start button stay as they are.
  if (!UpgradeStatsManager::IsFeatureEnabled() || !stats) return;

  // The cards come in with the second level of the progression, once the
  // player has started it.
  const int statsLevel = eng::Prefs::GetInt(RunPrefKeys::UpgradeStatsLevelNo, 0);
  // Level 0 hides the cards. Level 1 hides them while the introduced flag is 0 and shows them once
  // it is set. From level 2 on they show whatever the flag says.
  const bool cardsHidden =
      statsLevel == 0 ||
      (statsLevel == 1 && eng::Prefs::GetInt(ProgressionPrefKeys::UpgradeStatsCardsIntroduced, 0) == 0);
  SetCardsShown(!cardsHidden);
  // While the tutorial runs it keeps the start button hidden, so the refresh must not bring the
  // button back.
  if (startObject && !_isFirstFuelTutorialActive) {
    if (_startButtonRect && !_startButtonBaseScaleCaptured) {
      _startButtonBaseScale = _startButtonRect->transform()->localScale();
      _startButtonBaseScaleCaptured = true;
    }
    startObject->SetActive(true);
    if (_startButtonBaseScaleCaptured) startObject->transform()->set_localScale(_startButtonBaseScale);
  }
  MoveStartButton(cardsHidden);
  if (cardsHidden) return;

  EnsureSetup();
  stats->RecordCardsFirstVisibleIfNeeded();
  const int cash = Cash();
  for (UpgradeStatType type : kTypes) {
    GlobalUpgradeStatCardUI* card = GetCard(type);
    if (!card) continue;
    // The bouncing card gets updateVisuals false and so keeps its old level and value while the
    // animation is under way; the other cards take the new balance at once. The video button is
    // updated on all of them.
    card->Refresh(stats, stats->Config(), cash, card != _bouncingCard.get(), false);
    card->SetRvAvailable(CanShowRvForCard(stats, type, cash));
  }
  // Comes last because the tutorial check reads whether the fuel card is active, which was decided
  // above, and because starting the tutorial can add cash and so enter this method again.
  UpdateFirstFuelTutorialState(stats, statsLevel, cardsHidden, cash);
}

// A video is offered only where cash cannot do the job: below the maximum, not affordable, and
// allowed by the manager's own video rules.
bool GlobalUpgradeStatsPanelUI::CanShowRvForCard(const UpgradeStatsManager* manager, UpgradeStatType type, int cash) {
  if (!manager) return false;
  return !manager->IsMaxLevel(type) && !manager->CanUpgrade(type, cash) && manager->CanShowUpgradeStatRvButton(type);
}

// Updates just the video buttons, without touching texts or the tutorial. It catches a change in
// the manager's answer that comes with no cash or ticket event.
void GlobalUpgradeStatsPanelUI::PollRv() {
  UpgradeStatsManager* stats = UpgradeStatsManager::Instance.get();
  if (!UpgradeStatsManager::IsFeatureEnabled() || !stats) return;
  const int cash = Cash();
  for (UpgradeStatType type : kTypes)
    if (GlobalUpgradeStatCardUI* card = GetCard(type)) card->SetRvAvailable(CanShowRvForCard(stats, type, cash));
}

eng::Routine GlobalUpgradeStatsPanelUI::RvPoll() {
  for (;;) {
    // Waits before the first poll, since OnEnable has just refreshed. The loop has no exit of its
    // own and ends when the panel is deactivated.
    co_await eng::Wait{1};
    PollRv();
  }
}

// The amount passed in is ignored; the refresh reads the balance from the HUD, so the HUD must
// hold the new value before it raises the event.
void GlobalUpgradeStatsPanelUI::OnCashChanged(int) {
  if (UpgradeStatsManager::IsFeatureEnabled() && UpgradeStatsManager::Instance) RefreshAllCards();
}

void GlobalUpgradeStatsPanelUI::OnSkipItsChanged(int) {
  if (!isActiveAndEnabled()) return;
  if (UpgradeStatsManager::IsFeatureEnabled() && UpgradeStatsManager::Instance) RefreshAllCards();
}

// ---- start button -----------------------------------------------------

void GlobalUpgradeStatsPanelUI::ShowStartButtonOnly() {
  EnsureStartButtonBinding();
  StopFirstFuelTutorial();
  SetCardsShown(false);
  MoveStartButton(true);
}

void GlobalUpgradeStatsPanelUI::HideStartButtonImmediate() {
  _startButtonRevealTween.Kill();
  if (_startButtonRect)
    _startButtonRect->gameObject()->SetActive(false);
  else if (_startButton)
    _startButton->gameObject()->SetActive(false);
}

void GlobalUpgradeStatsPanelUI::OnStartButtonClicked() {
  HideStartButtonImmediate();
  IngameUI* hud = IngameUI::Instance.get();
  if (!hud) return;
  // The armory is taken from the HUD before the game starts, so the second call does not depend on
  // what StartGame leaves in the HUD. The Ref is tested afterwards in case the object is gone.
  eng::Ref<ArmoryUI> armory = hud->armorUI;
  hud->StartGame();
  if (armory) armory->StartGame();
}

void GlobalUpgradeStatsPanelUI::RevealStartButtonAfterTutorial() {
  _startButtonRevealTween.Kill();
  eng::RectTransform* rect = _startButtonRect.get();
  if (!rect) return;
  // Must come before the scale is set to zero, or zero would be stored as the resting scale and
  // the button would stay invisible.
  if (!_startButtonBaseScaleCaptured) {
    _startButtonBaseScale = rect->transform()->localScale();
    _startButtonBaseScaleCaptured = true;
  }
  rect->gameObject()->SetActive(true);
  rect->transform()->set_localScale(eng::Vec3::zero);
  eng::Ref<GlobalUpgradeStatsPanelUI> self = this;
  // OutBack overshoots the resting scale a little and settles on it, which gives the pop. The link
  // ties the tween to the button's object.
  eng::tw::Tween& pop = eng::tw::Scale(rect->transform(), _startButtonBaseScale, _startButtonTutorialRevealDuration)
                            .SetEase(eng::tw::Ease::OutBack)
                            .SetLink(rect->gameObject())
                            .OnComplete([self] {
                              if (self) self->_startButtonRevealTween.reset();
                            });
  _startButtonRevealTween = eng::tw::TweenHandle(&pop);
}

// ---- purchase ---------------------------------------------------------

void GlobalUpgradeStatsPanelUI::PlayPurchaseSounds(UpgradeStatType type) {
  AudioManager* audio = AudioManager::instance.get();
  if (!audio) return;
  // The click sounds at once and the stat's own sound follows after the delay, so the two do not
  // cover each other.
  audio->PlayFxOneShot(ClickUpgradeSoundKey, 1);
  const char* key = type == UpgradeStatType::Fuel     ? FuelUpgradeSoundKey
                    : type == UpgradeStatType::Damage ? DamageUpgradeSoundKey
                                                      : CashUpgradeSoundKey;
  const float volume = type == UpgradeStatType::Damage ? _damageUpgradeSoundVolumeMultiplier : 1.f;
  // The audio manager is looked up again when the delay is over, as the instance may have changed
  // by then. Nothing of the panel is captured, so the sound still plays if the panel is hidden
  // meanwhile. The key is kept as a pointer and must therefore refer to a constant.
  eng::tw::DelayedCall(
      _upgradeSoundDelay,
      [key, volume] {
        if (AudioManager* a = AudioManager::instance.get()) a->PlayFxOneShot(key, volume);
      },
      true);
}

void GlobalUpgradeStatsPanelUI::OnUpgradeClicked(UpgradeStatType type) {
  UpgradeStatsManager* stats = UpgradeStatsManager::Instance.get();
  IngameUI* hud = IngameUI::Instance.get();
  if (!UpgradeStatsManager::IsFeatureEnabled() || !stats || !hud) return;
  // Kept in a local because the purchase itself can end the tutorial. With 60 cash and a price of
  // 50, the refresh during the spend sees 10 left, finds Fuel no longer affordable and clears the
  // flag, yet the steps below still have to treat this as the tutorial purchase.
  const bool tutorialPurchase = _isFirstFuelTutorialActive;
  if (tutorialPurchase && type != UpgradeStatType::Fuel) return;  // the tutorial accepts only Fuel
  GlobalUpgradeStatCardUI* card = GetCard(type);
  if (card && card->IsValueUpdateAnimPlaying()) return;  // taps during the value pop are ignored
  // Read before the purchase, since the tier checks below compare the old level with the new one.
  const int oldFuel = stats->GetLevel(UpgradeStatType::Fuel);
  const int oldDamage = stats->GetLevel(UpgradeStatType::Damage);
  // The cash event of the spend refreshes the panel, still at the old level.
  const auto spend = [this, hud, type](int price) {
    PlayPurchaseSounds(type);
    hud->ReduceCash(price);
  };
  if (!stats->BuyUpgrade(type, hud->cashPref, spend).bought) return;
  stats->RecordPaidUpgradeForRv(type);
  newrocketContrlr* stack = hud->rC.get();
  // Fuel refills the bar and Damage makes the stack recalculate its values; Income needs nothing
  // from the run here. The tutorial purchase also stores its completion before later refreshes can
  // consider the tutorial again.
  if (type == UpgradeStatType::Fuel && tutorialPurchase) {
    MarkFirstFuelTutorialCompleted();
    PopFuelBar();
  } else if (type == UpgradeStatType::Damage) {
    if (stack) stack->CalculateValues();
  } else if (type == UpgradeStatType::Fuel) {
    PopFuelBar();
  }
  // Integer division gives the tier. Going from level 5 to 6 moves from 5/6 = 0 to 6/6 = 1 and
  // crosses; going from 6 to 7 stays at 1 and does not.
  const bool fuelTier = type == UpgradeStatType::Fuel &&
                        oldFuel / kLevelsPerTier < stats->GetLevel(UpgradeStatType::Fuel) / kLevelsPerTier;
  const bool damageTier = type == UpgradeStatType::Damage &&
                          oldDamage / kLevelsPerTier < stats->GetLevel(UpgradeStatType::Damage) / kLevelsPerTier;
  // A celebration that starts takes over the rest: it hides the panel, changes the model itself
  // and refreshes the cards at its end, so none of the steps below may run.
  if ((damageTier || fuelTier) && TryRunTierCelebrationSequence(GetTierVisualRefresh(damageTier, fuelTier))) return;

  eng::Transform* icon = card ? card->IconTransform() : nullptr;
  // The stream needs an emitter and an icon to fly to; if either is missing, the purchase finishes
  // at once with the bounce alone.
  const bool moneyStream = _useMoneyFlowAnimation && _moneyFillParticle && card && icon;
  if (!moneyStream) {
    RefreshAllCards();
    PlayUpgradeCompleteAnimation(type, damageTier, fuelTier);
    if (tutorialPurchase) RevealStartButtonAfterTutorial();
    return;
  }
  // Reached with a crossed tier only when no celebration could start, so the new look has to be
  // applied here.
  if (damageTier && stack) stack->RefreshBombVisualsFromUpgradeTier(true);
  if (fuelTier)
    if (planeCntrlr* plane = stack ? stack->pC.get() : nullptr) plane->RefreshPlaneVisualsFromUpgradeTier(true);
  // Set before RefreshAllCards below, so that the refresh leaves the old value on this card until
  // the stream has landed.
  _bouncingCard = card;
  // No input reaches the game until the stream has landed.
  if (eng::EventSystem* events = eng::EventSystem::current()) {
    // The object is remembered because it has to be switched on again later, either by
    // OnMoneyParticleFinished or by OnDisable. A new way out of the stream must do the same, or
    // the whole interface stays without input.
    _eventSystemToReenable = events->gameObject();
    events->gameObject()->SetActive(false);
  }
  eng::UIParticle* emitter = _moneyFillParticle.get();
  const auto finished = eng::Bind(this, &GlobalUpgradeStatsPanelUI::OnMoneyParticleFinished);
  // Removed first so that one stream brings one callback, even if an earlier one is still
  // registered.
  emitter->onFinished.Remove(finished);
  emitter->onFinished.Add(finished);
  // The cards share one emitter, so its target is set to the tapped card's icon for each purchase.
  if (auto* attractor = emitter->GetComponent<eng::UIParticleAttractor>()) attractor->destination = icon;
  if (eng::ParticleSystem* system = emitter->particleSystem()) {
    // A duration of 0 or less keeps the length set on the particle system itself.
    if (_moneyFillParticleDuration > 0) system->main.duration = _moneyFillParticleDuration;
    system->Play();
  }
  StartCardBounce(card->transform());
  RefreshAllCards();
  // Has to follow the refresh, which puts the start button at full scale; in the other order it
  // would override the zero scale the reveal starts from.
  if (tutorialPurchase) RevealStartButtonAfterTutorial();
}

void GlobalUpgradeStatsPanelUI::PlayUpgradeCompleteAnimation(UpgradeStatType type, bool damageTierCrossed,
                                                             bool fuelTierCrossed) {
  // Finishes a purchase without the money stream. The crossed tiers are passed in because the
  // level has already been raised and the old one can no longer be read.
  GlobalUpgradeStatCardUI* card = GetCard(type);
  if (!card || !UpgradeStatsManager::IsFeatureEnabled() || !UpgradeStatsManager::Instance) return;
  // OnUpgradeClicked gets here only after its own attempt failed, so this one matters for a caller
  // that has not tried a celebration yet.
  if ((damageTierCrossed || fuelTierCrossed) &&
      TryRunTierCelebrationSequence(GetTierVisualRefresh(damageTierCrossed, fuelTierCrossed)))
    return;
  const IngameUI* hud = IngameUI::Instance.get();
  newrocketContrlr* stack = hud ? hud->rC.get() : nullptr;
  if (damageTierCrossed && stack) stack->RefreshBombVisualsFromUpgradeTier(true);
  if (fuelTierCrossed)
    if (planeCntrlr* plane = stack ? stack->pC.get() : nullptr) plane->RefreshPlaneVisualsFromUpgradeTier(true);
  // Marked before the refresh, so that the refresh passes over this card and the final bounce
  // starts from its old value.
  _bouncingCard = card;
  _bouncingCardTransform = card->transform();
  RefreshAllCards();
  StopCardBounceAndPlayFinalBounce();
}

void GlobalUpgradeStatsPanelUI::OnMoneyParticleFinished() {
  if (_moneyFillParticle)
    _moneyFillParticle->onFinished.Remove(eng::Bind(this, &GlobalUpgradeStatsPanelUI::OnMoneyParticleFinished));
  // Input comes back before the final bounce, so the player need not wait for that to end.
  if (_eventSystemToReenable) {
    _eventSystemToReenable->SetActive(true);
    _eventSystemToReenable = nullptr;
  }
  StopCardBounceAndPlayFinalBounce();
}

void GlobalUpgradeStatsPanelUI::PopFuelBar() { GlobalUpgradeStatCardUI::PopFuelBar(); }

// ---- first-fuel tutorial ----------------------------------------------

eng::Transform* GlobalUpgradeStatsPanelUI::SearchRoot() const {
  // Starts one level above the panel, so the hand and the arrival particle can also be its
  // siblings.
  eng::Transform* parent = transform()->parent();
  return parent ? parent : transform();
}

eng::RectTransform* GlobalUpgradeStatsPanelUI::FindTutorialHand() {
  // A hand that was found is kept; while there is none, each call searches the hierarchy again.
  if (_firstFuelTutorialHand) return _firstFuelTutorialHand.get();
  for (auto* rect : SearchRoot()->GetComponentsInChildren<eng::RectTransform>(true))
    if (rect->gameObject()->name() == FirstFuelTutorialHandName) {
      _firstFuelTutorialHand = rect;
      break;
    }
  return _firstFuelTutorialHand.get();
}

bool GlobalUpgradeStatsPanelUI::ShouldShowFirstFuelTutorial(const UpgradeStatsManager* manager, int statsLevel,
                                                            bool hideCards, int cash) const {
  const GlobalUpgradeStatCardUI* fuel = _fuelCard.get();
  // Each condition must hold on every refresh, so the tutorial also ends when, for example, the
  // cash no longer covers the Fuel price. Affordability is judged before the bonus is granted: the
  // bonus does not help the tutorial to start.
  return statsLevel == 1 && manager && !hideCards &&
         eng::Prefs::GetInt(ProgressionPrefKeys::UpgradeStatsCardsIntroduced, 0) == 1 &&
         eng::Prefs::GetInt(FirstFuelTutorialCompletedKey, 0) == 0 && fuel && fuel->gameObject()->activeInHierarchy() &&
         manager->FuelLevel == 0 && manager->CanUpgrade(UpgradeStatType::Fuel, cash);
}

void GlobalUpgradeStatsPanelUI::UpdateFirstFuelTutorialState(const UpgradeStatsManager* manager, int statsLevel,
                                                             bool hideCards, int cash) {
  // Acts only when the answer changes, so repeated refreshes neither restart the pulses nor reset
  // the start button.
  const bool show = ShouldShowFirstFuelTutorial(manager, statsLevel, hideCards, cash);
  if (show && !_isFirstFuelTutorialActive) {
    StartFirstFuelTutorial();
  } else if (!show && _isFirstFuelTutorialActive) {
    StopFirstFuelTutorial();
    // The refresh that led here skipped the start button because the flag was still set, so it is
    // shown again here.
    if (_startButtonRect) {
      _startButtonRect->gameObject()->SetActive(true);
      if (_startButtonBaseScaleCaptured) _startButtonRect->transform()->set_localScale(_startButtonBaseScale);
    }
  }
}

void GlobalUpgradeStatsPanelUI::StartFirstFuelTutorial() {
  // Must be set before the cash is added. The refresh inside AddCash would otherwise find the
  // tutorial due but not running and start it again, adding the bonus again because its flag is
  // not saved yet.
  _isFirstFuelTutorialActive = true;
  if (eng::Prefs::GetInt(FirstFuelTutorialBonusGrantedKey, 0) == 0)
    if (IngameUI* hud = IngameUI::Instance.get()) {
      // Its cash event refreshes the panel, which already counts the
      // tutorial as running.
      hud->AddCash(FirstFuelTutorialBonusCashAmount);
      eng::Prefs::SetInt(FirstFuelTutorialBonusGrantedKey, 1);
      eng::Prefs::Save();
    }
  _firstFuelTutorialCardTween.Kill();
  _firstFuelTutorialHandTween.Kill();
  _startButtonRevealTween.Kill();
  eng::Transform* card = _fuelCard ? _fuelCard->transform() : nullptr;
  eng::RectTransform* hand = FindTutorialHand();
  // Captured once, before the first pulse. A later capture could catch the card in mid-pulse and
  // make the enlarged size its new rest.
  if (card && !_fuelCardTutorialBaseScaleCaptured) {
    _fuelCardTutorialBaseScale = card->localScale();
    _fuelCardTutorialBaseScaleCaptured = true;
  }
  if (hand && !_firstFuelTutorialHandBaseScaleCaptured) {
    _firstFuelTutorialHandBaseScale = hand->transform()->localScale();
    _firstFuelTutorialHandBaseScaleCaptured = true;
  }
  if (_startButtonRect && !_startButtonBaseScaleCaptured) {
    _startButtonBaseScale = _startButtonRect->transform()->localScale();
    _startButtonBaseScaleCaptured = true;
  }
  if (_startButtonRect) _startButtonRect->gameObject()->SetActive(false);
  // Starts from the resting scale and swings for ever between it and the enlarged one: a rest of 1
  // and a factor of 1.1 go from 1 to 1.1 and back. The loop has no end of its own, so the handle
  // must be kept and killed.
  auto pulse = [](eng::Transform* t, eng::Vec3 rest, float scale, float duration) {
    t->set_localScale(rest);
    return eng::tw::TweenHandle(&eng::tw::Scale(t, rest * scale, duration)
                                     .SetEase(eng::tw::Ease::InOutSine)
                                     .SetLoops(-1, eng::tw::LoopType::Yoyo)
                                     .SetLink(t->gameObject()));
  };
  if (card)
    _firstFuelTutorialCardTween =
        pulse(card, _fuelCardTutorialBaseScale, _firstFuelTutorialCardPulseScale, _firstFuelTutorialCardPulseDuration);
  if (hand) {
    hand->gameObject()->SetActive(true);
    _firstFuelTutorialHandTween = pulse(hand->transform(), _firstFuelTutorialHandBaseScale,
                                        _firstFuelTutorialHandPulseScale, _firstFuelTutorialHandPulseDuration);
  }
}

void GlobalUpgradeStatsPanelUI::ResetTutorialScales() {
  if (_fuelCardTutorialBaseScaleCaptured && _fuelCard)
    _fuelCard->transform()->set_localScale(_fuelCardTutorialBaseScale);
  // The hand is hidden even when its scale was never captured, which is the case before the first
  // tutorial.
  if (eng::RectTransform* hand = _firstFuelTutorialHand.get()) {
    if (_firstFuelTutorialHandBaseScaleCaptured) hand->transform()->set_localScale(_firstFuelTutorialHandBaseScale);
    hand->gameObject()->SetActive(false);
  }
}

// Also called when no tutorial is running, so it must be harmless to repeat. It does not bring
// back the start button; the callers decide about that.
void GlobalUpgradeStatsPanelUI::StopFirstFuelTutorial() {
  _isFirstFuelTutorialActive = false;
  _firstFuelTutorialCardTween.Kill();
  _firstFuelTutorialHandTween.Kill();
  // Looks the hand up even if the tutorial never ran, so that a hand left active in the scene gets
  // hidden.
  FindTutorialHand();
  ResetTutorialScales();
}

void GlobalUpgradeStatsPanelUI::MarkFirstFuelTutorialCompleted() {
  eng::Prefs::SetInt(FirstFuelTutorialCompletedKey, 1);
  eng::Prefs::Save();
  StopFirstFuelTutorial();
}

// ---- tier celebration -------------------------------------------------

std::function<void()> GlobalUpgradeStatsPanelUI::GetTierVisualRefresh(bool damageTierCrossed,
                                                                      bool fuelTierCrossed) const {
  // Returns the step that changes the model, to be run by the celebration at its own moment.
  // Damage comes first if both flags are set, and null, when there is nothing to change, tells the
  // caller that no celebration can run.
  const IngameUI* hud = IngameUI::Instance.get();
  newrocketContrlr* stack = hud ? hud->rC.get() : nullptr;
  if (damageTierCrossed && stack) {
    eng::Ref<newrocketContrlr> ref = stack;
    return [ref] {
      if (ref) ref->RefreshBombVisualsFromUpgradeTier(true);
    };
  }
  if (fuelTierCrossed && stack && stack->pC) {
    eng::Ref<planeCntrlr> ref = stack->pC;
    return [ref] {
      if (ref) ref->RefreshPlaneVisualsFromUpgradeTier(true);
    };
  }
  return nullptr;
}

bool GlobalUpgradeStatsPanelUI::TryRunTierCelebrationSequence(std::function<void()> refresh) {
  TierUpgradeCelebrationSequence* sequence = _tierCelebrationSequence.get();
  // Leaves before anything is hidden, so after false the caller can go on with the ordinary
  // feedback.
  if (!refresh || !sequence) return false;
  const IngameUI* hud = IngameUI::Instance.get();
  eng::Ref<eng::GameObject> fuelBar;
  if (hud && hud->rC && hud->rC->fuelBarUI) fuelBar = hud->rC->fuelBarUI->gameObject();
  // This runs OnDisable, which drops the listeners and stops the tutorial and any bounce. The last
  // callback activates the panel again, and OnEnable then restores the connections.
  gameObject()->SetActive(false);
  if (fuelBar) fuelBar->SetActive(false);
  eng::Ref<GlobalUpgradeStatsPanelUI> self = this;
  sequence->PlaySequence(
      [self] {
        if (self) self->PlayTierCelebrationArrivalParticle();
      },
      std::move(refresh),
      [self, fuelBar] {
        if (!self) return;
        self->gameObject()->SetActive(true);
        if (fuelBar) fuelBar->SetActive(true);
        self->RefreshAllCards();
      });
  return true;
}

void GlobalUpgradeStatsPanelUI::PlayTierCelebrationArrivalParticle() {
  if (!_tierCelebrationArrivalParticle)
    for (auto* system : SearchRoot()->GetComponentsInChildren<eng::ParticleSystem>(true))
      if (system->gameObject()->name() == TierCelebrationArrivalParticleName) {
        _tierCelebrationArrivalParticle = system;
        break;
      }
  if (eng::ParticleSystem* effect = _tierCelebrationArrivalParticle.get()) {
    effect->gameObject()->SetActive(true);
    const auto systems = effect->GetComponentsInChildren<eng::ParticleSystem>(true);
    // All systems are stopped and cleared before any is played. In a single loop, playing a parent
    // could start its children, which the next pass would then clear again.
    for (auto* system : systems) {
      system->gameObject()->SetActive(true);
      system->Stop(true, eng::StopBehavior::StopEmittingAndClear);
      system->Clear();
    }
    for (auto* system : systems) system->Play(true);
  }
  const std::string& key = _tierCelebrationArrivalSoundKey;
  // An empty key also counts as blank, since all_of is true for an empty range, and then no sound
  // is asked for. The unsigned char matters because isspace is undefined for negative values.
  const bool blank = std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isspace(c) != 0; });
  if (!blank)
    if (AudioManager* audio = AudioManager::instance.get())
      audio->PlayFxOneShot(key, _tierCelebrationArrivalSoundVolumeMultiplier);
}
