#pragma once
// The level's HUD.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "progression/armory/ArmoryUI.h"

#include <string>

#include "engine/core/RunEvent.h"
#include "engine/core/Transform.h"

class BattleWinPanel;
class CommonCanvas;
class EconomyManager;
class metamanager;

class IngameUI : public eng::Behaviour {
 public:
  static inline eng::Ref<IngameUI> Instance;

  // The 0-based level counter, as in the preference "levelNoPref".
  int levelNoPref = 0;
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
  // The level counter: the HUD's levelNoPref, or the preference "levelNoPref"
  // (default 0) when the scene has no HUD.
  static int GetLevel();
  void GetPrefs();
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
};
