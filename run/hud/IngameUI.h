#pragma once
// The level's HUD.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/RunEvent.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "progression/armory/ArmoryUI.h"

class BattleWinPanel;
class CommonCanvas;
class EconomyManager;
class gamemanager;
class metamanager;
class newrocketContrlr;
class planeCntrlr;
class pluginScript;
class ringmanager;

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
  // The next interstitial is skipped.
  bool skipAds = false;
  // A crate was already shown in this scene.
  bool isLootBoxOpened = false;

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
  void CallStartEvent();
  // Stars of the stack's power against the level's target: 3 at 95 %, 2 at
  // 70 %, 1 at 30 %. A target that is not positive gives 0 (logged).
  void SetSliderValue();
  static int StarsFor(float power, float winPower);
  // The run ends (once): a win, a fail, a fail for lack of bombs.
  void Win(float delay);
  void Fail(float delay, bool isPlaneDestroyed);
  void NoRocketsFail(float delay);
  // Writes the integer preference; "cashPref" also updates the balance.
  void SavePrefs(const std::string& name, int val);
  void SetCashValue(int value, bool savePrefs);
  // Adds val truncated toward zero, saved, and punches the cash counter.
  void AddCash(float val);
  // Spends `amount` of the cash, saved; the balance never goes below 0 (a
  // larger amount takes what is held, and the shortfall is logged).
  void ReduceCash(int amount);
  void AddBrick(int Val);
  // Continues after a win without paying the normal cash reward. This form
  // saves the level's bricks; the level advance comes with the level flow.
  void SkipNextLevel();

  // Writes the count into skipItsText.
  void SetSkipItsText(int skipItsCount);
  // Punch-scales the counter by 0.1 for 0.2 s, then resets its scale to 1.
  void ScaleSkipIts();

  // Opens crate kind varNo (0 the star crate) through the armory's loot
  // manager and reports "lootBoxAppeared" with the level index.
  void OpenLootBox(int varNo, bool isShopOpen);

  // Hides the in-run panel when the end phase begins: at once with the fire
  // mode off, else after `delay` seconds of game time.
  void HideGameplayPanelForEndPhase(float delay);
  void HideGameplayPanel();
  // The jackpot boss's reward.
  void JackpotBossReward();

 private:
  eng::Routine SwipeTut();
  void DeveloperKeys();
  void EndRun(bool win);
  bool noTargetLogged_ = false;
};
