#pragma once
// The level's HUD. Its definitions are split by section:
//   IngameUI.cpp              registration, lifecycle, preferences, the cash
//                             and skip-ticket counters, the shop's hooks,
//                             saving the balances shown
//   IngameUIMenu.cpp          the menu and the run's start
//   IngameUIRunDisplay.cpp    the in-run display and the mid-flight distance
//   IngameUIFireModeBar.cpp   the fire-mode bar and the evolution bar
//   IngameUIRunEnd.cpp        the run's end and result, revive and skip, the
//                             jackpot reward
//   IngameUILevelAdvance.cpp  the level advance, ads and offers, the loot
//                             crate, the scene choice

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RunEvent.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/scene/MediaAssets.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Text.h"
#include "progression/armory/ArmoryUI.h"

class BattleFailPanel;
class BattleWinPanel;
class ProductItemEntity;
class AttackEndPart;
class MetaDataSaver;
class endPart;
class ScreenDamageEffect;
class enemyManager;
class Settingspanel;
class levelprogress;
class EvolutionBar;
class FireModeBarUI;
class CommonCanvas;
class EconomyManager;
class MidFlightDistanceUI;
class gamemanager;
class metamanager;
class newrocketContrlr;
class planeCntrlr;
class pluginScript;
class ringmanager;
class shopmanager;

class IngameUI : public eng::Behaviour {
 public:
  static inline eng::Ref<IngameUI> Instance;

  // The 0-based level counter, as in the preference "levelNoPref".
  int levelNoPref = 0;
  // Scene links.
  eng::Ref<gamemanager> gM;
  eng::Ref<ringmanager> rM;
  eng::Ref<newrocketContrlr> rC;
  eng::Ref<pluginScript> pS;
  // Panels and texts of the menu and the run.
  eng::Ref<eng::GameObject> menuPanel;
  eng::Ref<eng::GameObject> gameplayPanel;
  eng::Ref<eng::GameObject> fullScreenStartButton;
  eng::Ref<eng::GameObject> iapPanel;
  eng::Ref<eng::Text> LevelText;
  eng::Ref<eng::GameObject> menuTutorialObj;  // the menu hint
  eng::Ref<eng::GameObject> TutorialObj;      // the swipe hand
  // Mission analytics state.
  int levelwinEventPref = 0;
  int levelfailEventPref = 0;
  bool isLevelWin = false;
  bool isLevelFail = false;
  int jackPotBossNo = -1;
  std::string jackPotBossName = "NONE";
  int planeUpgradedPref = 0;
  int showBaseInterval = 0;
  // The run's end.
  bool isEnd = false;
  bool isFromWin = false;
  bool openLootCrate = false;
  int starVal = 0;
  eng::Ref<ArmoryUI> armorUI;
  // The skip-ticket counter.
  eng::Ref<eng::Text> skipItsText;
  eng::Ref<eng::GameObject> skipItsUIObj;

  // Raised with the new cash balance.
  static inline eng::RunEvent<int> CashChanged;
  // Scene links.
  eng::Ref<EconomyManager> eM;
  eng::Ref<metamanager> metaM;
  eng::Ref<CommonCanvas> commonUI;
  eng::Ref<BattleWinPanel> battleWinPanel;
  // Cash balance and its counter.
  int cashPref = 0;
  eng::Ref<eng::Text> cashText;
  eng::Ref<eng::GameObject> cashUIObj;
  // The boss level: the panel of the fight proper, and the anchor of the
  // spent-ticket badge of the boss-fight video.
  eng::Ref<eng::GameObject> bossFightActivePanel;
  eng::Ref<eng::GameObject> BossSkipItsObj;
  // The mid-flight distance display.
  eng::Ref<MidFlightDistanceUI> _midFlightUI;
  MidFlightDistanceUI* MidFlightUI() const;
  // Init and Show when the display is allowed; Hide; the progress, when
  // the display is allowed and shown.
  void ShowMidFlightUI();
  void HideMidFlightUI();
  void UpdateMidFlightProgress(float progress01);
  // The next interstitial is skipped.
  bool skipAds = false;
  // A crate was already shown in this scene.
  bool isLootBoxOpened = false;

  // ---- run end and result ----
  bool isLastWin = false;  // the last ending was a win
  // Kind of scene of the last win: 1 attack level, 2 rocket level, 3 boss
  // level, 0 none.
  int lastScene = 0;
  // The result panels as placed in the scene; Awake takes them into the
  // panel fields and their components.
  eng::Ref<eng::GameObject> battleWinPanelNew;
  eng::Ref<eng::GameObject> battleFailPanelNew;
  eng::Ref<eng::GameObject> planeFailPanelNew;
  eng::Ref<eng::GameObject> winPanel;
  eng::Ref<eng::GameObject> failPanel;
  eng::Ref<eng::GameObject> PlanefailPanel;
  eng::Ref<BattleFailPanel> battleFailPanel;
  eng::Ref<BattleFailPanel> planFailanel;
  eng::Ref<eng::GameObject> continuePanel;  // the revive countdown
  eng::Ref<eng::GameObject> bossRewardPanel;
  eng::Ref<eng::GameObject> commonPanel;
  eng::Ref<eng::GameObject> popEffect;
  eng::Ref<eng::GameObject> loadingPanel;
  eng::Ref<eng::Text> failpaneltext;
  eng::Ref<eng::Text> countdownText;
  eng::Ref<eng::Image> planeDestroyImg;
  eng::Ref<eng::Sprite> WhiteFlagSprite;
  eng::Ref<eng::GameObject> FailSkipItsObj;
  eng::Ref<eng::GameObject> planeDestorySkipItsObj;
  eng::Ref<eng::Canvas> cS;
  eng::Ref<Settingspanel> sP;
  eng::Ref<eng::GameObject> settingsPanel;
  eng::Ref<endPart> eP;                         // gives the jackpot boss of the start analytics
  eng::Ref<eng::GameObject> PlaneUpgradePanel;  // the plane-upgrade tutorial
  // This scene's upgrade-stats panel, offered alone at a boss level's start.
  eng::Ref<eng::GameObject> _bossStartUpgradeStatsPanel;
  eng::Ref<levelprogress> lP;
  eng::Ref<enemyManager> enemyM;     // a boss level's enemies, which give its stars
  eng::Ref<AttackEndPart> aEndpart;  // an attack level's target
  // The rate-us prompt was shown in this run of the app.
  static inline bool settingOn = false;
  static constexpr int RateUsLegacyLevelIndex = 12;
  static constexpr int RateUsUpgradeStatsChapter = 12;

  // ---- level advance ----
  // Open the armory when the next level scene starts.
  static inline bool showAds = false;
  // First level index at which interstitials and offers before the crate
  // may appear.
  int AdsStartLevel = 5;
  int PlayerBaseHealthPref = 0;
  int brickNoPref = 0;
  int prevBaseHealthpref = 0;

  // ---- in-run display ----
  eng::Ref<eng::RectTransform> _oldHealthContainer;
  eng::Ref<eng::RectTransform> _newHealthContainer;
  eng::Ref<eng::CanvasGroup> _oldHealthGraphic;
  eng::Ref<eng::CanvasGroup> _newHealthGraphic;
  eng::Ref<eng::RectTransform> healthContainer;  // the pair in use
  eng::Ref<eng::CanvasGroup> _healthContainerGraphic;
  eng::Ref<eng::GameObject> RocketPanel;
  eng::Ref<eng::Text> RocketUpgradeText;
  eng::Ref<ScreenDamageEffect> _damageEffect;
  eng::Ref<eng::GameObject> DoubleGunButton;
  eng::Ref<eng::Text> doubleGunTimerText;
  float doubleGunTimer = 4;
  bool startDoubleTimer = false;

  // ---- the shop's hooks ----
  // Open the skin shop when the next level scene starts; set by GotoShop,
  // cleared when the shop closes.
  static inline bool openShop = false;
  eng::Ref<shopmanager> sM;
  bool canShake = false;  // a coin punch of the cash counter is playing
  // Menu button: opens the shop now.
  void OpenShopMethod();
  // Menu button: the shop opens on plane no + 1 when the next level scene starts.
  void GotoShop(int no);
  // One arriving coin of a coin flight: adds val truncated toward zero to the
  // balance without saving it (the next saving change writes the whole
  // balance), and punches the cash counter when no punch is playing.
  void AddCashParticle(float val);
  // The counter's coin punch (0.2 for 0.1 s), once at a time.
  void PunchCashCounter();
  // The common canvas's currency layout: the hangar's when isShop, else the default.
  void UpdateSkipItsPos(bool isShop);

  void Awake() override;
  void Start() override;
  void Update() override;
  void GetPrefs();
  void GetInstance();
  // The level index: this HUD's, else the saved one.
  static int GetLevel();
  // The level number shown; with boss levels switched off remotely they are
  // not counted.
  int GetDisplayLevelNo() const;

  // The menu's start of the run.
  void StartGame();
  // A boss level in upgrade-stats mode offers only the stats panel's start.
  bool ShouldUseBossStartButtonOnlyUi() const;
  void EnsureBossStartButtonOnlyUiVisible();
  // The scene's upgrade-stats panel, or none.
  eng::GameObject* ResolveBossStartUpgradeStatsPanel();
  // The plane-upgrade tutorial, and its close button.
  void EnablePlaneUpgrade();
  void DisablePlaneUpgrade();
  void CallStartEvent();
  // Stars of the stack's power against the level's target: 3 at 95 %, 2 at
  // 70 %, 1 at 30 %. A target that is not positive gives 0 (logged).
  void SetSliderValue();
  static int StarsFor(float power, float winPower);
  // The stars of the power against the target, from the exact percentage.
  static int StarsForPercent(float percent);
  void CalculatePercentage();

  // ---- in-run display ----
  // Picks the new or the old health bar by the switch; a missing part of the
  // chosen pair falls back to the old one, then to what the scene set.
  void ApplyHpBarSwitch();
  // Fades the health bar in (0.2 s) or out (0.2 s, then hidden); nothing
  // when it already is in that state.
  void EnableHealthContainer(bool enable);
  // Hides the in-run panel when the end phase begins: at once with the fire
  // mode off, else after `delay` seconds of game time.
  void HideGameplayPanelForEndPhase(float delay);
  void HideGameplayPanel();
  void Rocket(bool On);
  // The bomb upgrade or downgrade banner.
  void RocketUpgraded(bool isReduce, const char* upgradeText);
  void PlayDamageEffect();
  void ActivateDoubleGun();

  // ---- run end (each ending is taken once; a revive opens the run again) ----
  void Win(float Delay);
  void Fail(float Delay, bool isPlaneDestroy);
  void NoRocketsFail(float Delay);
  void SetLastLevel();
  // Result panels, run by name after the ending's delay.
  void WinMethod();
  void EnableWinPanel();
  void FailMethod();
  void PlaneFailMethod();
  void NORocketFailMethod();
  void EnsureUiCanvasActive();
  void SetWinLootSlider(bool rewardLoading);
  void LoadWinLootFiller(bool stopMove);
  void SuddenStarMove();
  void ShowCurrencyPanel(bool v);
  bool ShouldShowRateUsAfterWin() const;
  static int GetCurrentUpgradeStatsChapter();
  void ShowRateUs();
  // Revive and skip, the fail panels' video buttons.
  void ReviveRV();
  void RevivePlane(bool isSuccess);
  void RvSkipButton();
  void SkipLevel(bool isSuccess);
  // The jackpot boss's reward: chest, coin flight of 2000 cash (stored when
  // granted), the reward panel.
  void JackpotBossReward();

  // ---- level advance and scene choice ----
  // How a level's end moves on to the next level. Both ways advance the
  // level index and its progress, save the level records and the crate
  // progress, give an attack level its shield and move the boss loop on
  // after a boss level, then open the due crate or go on to the next scene;
  // they differ only in these.
  struct LevelEndAdvance {
    bool raiseWinEvents = false;           // the win's events ("WIN_EVENT", "SAVE_BOSS_EVENT") first
    bool markLastWin = false;              // the level counts as won for the scene choice
    bool payLevelCash = false;             // rocket and boss levels pay the level's cash reward
    bool bricksAfterAttack = false;        // an attack level saves the level's bricks too
    bool crateBehindInterstitial = false;  // the due crate waits for its interstitial
  };
  // After a won level (its "next" button): the win's events, the level's
  // cash, the bricks in every kind of level, the crate behind its
  // interstitial (at once below the ads' start level or without ads).
  static constexpr LevelEndAdvance kAdvanceAfterWin{true, false, true, true, true};
  // After a rewarded skip or a multiplied reward (which paid already): the
  // level marked won, no cash, no bricks after an attack, the crate at once
  // (after the level's offer outside attacks).
  static constexpr LevelEndAdvance kAdvanceAfterSkip{false, true, false, false, false};
  // The one advance after a level's end, its differences in `how`.
  void AdvanceAfterLevelEnd(const LevelEndAdvance& how);
  // AdvanceAfterLevelEnd(kAdvanceAfterWin).
  void NextLevel();
  // 1 when the level just reached is a boss level and boss levels are
  // switched off remotely (it is skipped), else 0.
  int TryToSkipBossLevels();
  void LoadAds(bool showLoading);
  void LoadAdsWhenNewIapOffer();
  void LoadAdsDefault(bool showLoading);
  void ReplayLevel();
  void LoadAdsFromRVOrLootBox();
  // Shows the offer when it exists, is not the one shown last and the level
  // index is at most 76; callback(true) when taken, (false) when declined or
  // not shown.
  void OpenIAPOfferPanel(const ProductItemEntity* offer, std::function<void(bool)> callback);
  void CanPopupIapOfferBeforeInterstitialAds(const ProductItemEntity* offer, std::function<void(bool)> callback);
  void CloseIAPOfferPanel();
  // The offer of the current level index, or none.
  const ProductItemEntity* LevelOffer() const;
  void OpenLootBoxFromShop();
  void LoadNewLevel();
  // Balances shown are saved when the app pauses or quits.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  // Writes the integer preference; "cashPref" also updates the balance.
  void SavePrefs(const std::string& name, int val);
  void SetCashValue(int value, bool savePrefs);
  // Adds val truncated toward zero, saved, and punches the cash counter.
  void AddCash(float val);
  // Spends `amount` of the cash, saved; the balance never goes below 0 (a
  // larger amount takes what is held, and the shortfall is logged).
  void ReduceCash(int amount);
  void AddBrick(int Val);
  // The advance without the normal cash reward (the rewarded skip of a
  // failed level, the multiplied reward of the win panel):
  // AdvanceAfterLevelEnd(kAdvanceAfterSkip).
  void SkipNextLevel();

  // Writes the count into skipItsText.
  void SetSkipItsText(int skipItsCount);
  // Punch-scales the counter by 0.1 for 0.2 s, then resets its scale to 1.
  void ScaleSkipIts();

  // Opens crate kind varNo (0 the star crate) through the armory's loot
  // manager and reports "lootBoxAppeared" with the level index.
  void OpenLootBox(int varNo, bool isShopOpen);

  // ---- fire-mode bar and evolution bar ----
  // The fire-mode bar ("Fire Mode Bar" under the HUD), found on first use.
  eng::Ref<FireModeBarUI> _fireModeBar;
  // The evolution bar's visual, kept hidden in every state.
  eng::Ref<eng::GameObject> _evolutionBarObject;
  FireModeBarUI* FireModeBar();
  // Finds the bar, binds it to the layout's skill tracker and the stack, and
  // hides it at once with fire mode off.
  void InitializeFireModeBar();
  // At the run start: slides the bar in with fire mode on.
  void ShowFireModeBar();
  // When remote values arrive: the bar shows while a run is going and fire
  // mode is on, else it is hidden at once.
  void RefreshFireModeFromFeatureFlags();
  void HideFireModeBar();
  // Hides the evolution bar's visual; the arguments change nothing.
  void ApplyFireModeHudVisibility(bool fireModeEnabled, bool isRocketFlightStarted);
  void ResolveFireModeBarReference();
  bool IsValidFireModeBarComponent(const FireModeBarUI* candidate) const;
  // The direct child of that name, else the first descendant (inactive
  // ones included, this object first) of exactly that name, else none.
  eng::GameObject* FindChildByName(const std::string& nodeName) const;
  void ResolveEvolutionBarObject();
  bool IsValidEvolutionBarObject(const eng::GameObject* candidate) const;
  void HideEvolutionBarVisual();
  eng::GameObject* FindEvolutionBarVisualObject() const;
  bool TryGetEvolutionBarVisualObject(const EvolutionBar* bar, eng::GameObject*& visual) const;

 private:
  eng::Routine SwipeTut();
  eng::Routine EnableMovement();
  eng::Routine RewardJackpot();
  void DeveloperKeys();
  // The level index and the five-step progress move on (outside attack
  // levels).
  void AdvanceLevel();
  void ResetLevelMarkers();
  // Saves the level records' cursor (outside boss levels) and the crate
  // progress (from level index 2).
  void SaveAdvance();
  // The next boss background of the boss loop.
  void StartLoopBoss();
  void SendMissionFailed(const char* startType, const char* location);
  const char* StartType() const;
  bool IsAttackLevel() const;
  // The metagame's save store (through the meta manager), or none.
  MetaDataSaver* AttackStore() const;
  bool BaseWasAttacked() const;
  bool IsBossLevel() const;
  bool IsRocketLevel() const;
  bool FireModeOn() const;
  void SaveShownBalances();
  void HideFuelBar();
  gamemanager* GM() const;
  eng::tw::TweenHandle _healthTween;
  bool _healthShowing = false;  // the state the running fade ends in
  bool noTargetLogged_ = false;
};
