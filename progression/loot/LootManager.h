#pragma once
// The loot crate manager of the level scene's armory screen. It prepares a
// crate (which items, how many cards each), shows the crate screen with the
// crate of the preview stage, opens it on the player's tap (or doubled after
// a rewarded video), reveals the cards on tiles, adds them to the items and
// saves them, and returns to the level flow or to the shop.
//
// Sources: LootManager.cpp holds the registration, the screen's set-up and
// buttons, the opening routine and the leave paths (what the crate screen
// asks of the level around it); LootManagerDraw.cpp the pools and the draws
// of predefined, random and locked cards; LootManagerReveal.cpp the reveal
// onto the tiles, the extra cards and the one-card crate.
//
// Every draw takes its numbers from the engine's process-wide random source
// (seeded by the runner), through the rules of LootRules.

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"
#include "engine/routine/Routine.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"

class ArmoryDataSaver;
class ArmoryItem;
class ArmoryUI;
class LootBoxData;
class VibrationManager;
class armoryCardItems;
class shopObj;

class LootManager : public eng::Behaviour {
 public:
  // Crate kinds; the value indexes the crate tables.
  enum class crates {
    Default = 0,
    LootBox = 1,
    BadAssLootBox = 2,
    SuperLootBox = 3,
    UltimateLootBox = 4,
    halfLootBox = 5
  };
  // One predefined star crate: the items in slot order and the base card
  // amount of the item in the same slot.
  struct DefinedLoot {
    std::vector<eng::Ref<ArmoryItem>> lootItems;
    std::vector<int> Cards;
  };

  eng::Ref<ArmoryUI> armorUI;
  eng::Ref<ArmoryDataSaver> armorySave;  // copied from armorUI at every SetLoot
  eng::Ref<LootBoxData> lootData;
  std::vector<eng::Ref<armoryCardItems>> Cards;       // tiles of the normal layout
  std::vector<eng::Ref<eng::RectTransform>> CardPos;  // slot 4: the one-card crate's centre
  std::vector<eng::Ref<armoryCardItems>> NewCards;    // tiles of the layout with the bonus row
  std::vector<eng::Ref<eng::RectTransform>> NewCardPos;
  std::vector<eng::Ref<ArmoryItem>> NewUnlockedCardsItems;   // draw pool 1
  std::vector<eng::Ref<eng::RectTransform>> NewLockCardPos;  // slots of the bonus row
  std::vector<eng::Ref<ArmoryItem>> CardsItems;              // draw pool 2
  std::vector<eng::Ref<ArmoryItem>> ExcessCardsItems;        // draw pool 3: 15 or more excess cards
  std::vector<eng::Ref<ArmoryItem>> LockItems;               // locked items that may be bonus cards
  eng::Ref<eng::GameObject> LockCardPrefab;                  // a bonus tile (LockItemCards)
  std::vector<eng::Ref<eng::GameObject>> LockCardsObj;       // the bonus tiles of this crate
  eng::Ref<eng::RectTransform> LockCardParent;
  eng::Ref<eng::RectTransform> NewCardContent;  // the card grid's content
  eng::Ref<eng::GameObject> BounsObj;           // the bonus row's header
  int totalItemsUnlocked = 0;
  bool isNeedLockItem = false;
  int totalLootBoxes = 0;                   // crates left to open in a row; only ever decremented
  std::vector<DefinedLoot> predefinedLoot;  // star crate n is entry n - 1
  int randomLootBoxCount = 0;
  std::vector<eng::Ref<ArmoryItem>> RandomLootItems;  // per slot; an entry may be empty
  std::vector<int> randomCardsValues;                 // base amount per slot
  eng::Ref<eng::RectTransform> continueButton;
  eng::Ref<eng::GameObject> NextCrateButton;
  eng::Ref<eng::GameObject> buttonContainer;  // the buttons shown after the reveal
  eng::Ref<eng::Button> crateButton;          // the tap-to-open area over the crate
  eng::Ref<eng::GameObject> TaptoContinue;    // the tap-to-open hint
  bool canUpgrade = false;
  eng::Ref<eng::GameObject> OpenButton;
  eng::Ref<eng::GameObject> OpenDoubleButton;
  bool isOpenDouble = false;
  eng::Ref<eng::GameObject> OpenDoubleSkip;  // skip-ticket badge on the doubled button
  eng::Ref<eng::GridLayoutGroup> cardsGrid;
  bool isShopOpen = false;
  crates cratesVariation = crates::Default;
  bool canOpenLoot = false;  // opening has started; a second request is ignored
  eng::Ref<VibrationManager> vM;
  bool _OnlyOne = false;  // one-card mode
  eng::Ref<ArmoryItem> OnlyOneItem;
  // Called after continue in shop mode, when set; it runs once, for the
  // crate it was set for, and is cleared.
  std::function<void()> OnClose;
  eng::Ref<eng::GameObject> crateScreen;  // the crate screen itself

  void Start() override;
  void OnEnable() override;

  // ---- screen (LootManager.cpp) ----
  // Prepares and shows a crate of kind varNo in shop mode or not. Called
  // through the level HUD's OpenLootBox.
  void SetLoot(int varNo, bool isShop);
  void EnableButton();
  void OpenLoot();
  void OpenDoubleLoot();
  void DoubleRVReward(bool isSuccess);
  eng::Routine OpenCrate();
  void ContinueButton();
  void ShopContinueButton();
  void ArmoryButton();
  // The next-crate button: another crate of the same kind in this scene.
  void NextCrate();
  void SetButton();
  void SetIndicators();
  bool CheckLootBoxCount();
  // Clears the screen for another crate.
  void ResetLootBox();
  // The skip-ticket badge on the doubled button follows the tickets held.
  void RefreshSkipBadge();
  // The player's cash, as the level HUD holds it (0 without a HUD).
  static int HudCash();

  // ---- pools and draws (LootManagerDraw.cpp) ----
  void AddLootItems(ArmoryItem* item);
  void AddLockItems(ArmoryItem* item);
  void ResetLootItems();
  void SetLockCard();
  ArmoryItem* AssingnRandomLoot();
  void SetRandomLoot();
  void AddRandomLoots();
  void SetPredefinedLoot(int level);
  void GetLockItems();
  // The locked-cards experiment applies to this crate: its percentage is
  // above 0 and the crate is a star crate (no draw).
  bool LockedCardsApply() const;
  // Predefined crate entry of star crate `level` (1-based); level 0 is the
  // first. Null past the end.
  const DefinedLoot* PredefinedAt(int level) const;
  // The crate of `level` is random: kind other than 0 or past the
  // predefined crates.
  bool IsRandomCrate(int level) const;
  static int ApplyUpgradeStatsCardDivisor(int n);

  // ---- reveal (LootManagerReveal.cpp) ----
  void GetLoot(int level);
  void AssignedLoot(int level);
  void RandomLoot();
  void getOneCard();
  void AddExtraCards(ArmoryItem* item, int baseSum);
  eng::Routine Vibrate(int count);

 private:
  // The tile and slot of slot i in the current layout.
  armoryCardItems* TileAt(int i) const;
  eng::RectTransform* SlotAt(int i) const;
  void ShowSlots(int count);
  // Reveals `amount` cards of `item` on tile i (or the given tile/slot),
  // credits and saves them; returns false when there is no tile.
  bool RevealOnTile(armoryCardItems* tile, eng::RectTransform* slot, ArmoryItem* item, int amount, bool lowRow,
                    bool refreshMenu);
  // A bonus tile from the template under LockCardParent at `slot`, with
  // `amount` cards of `item` credited; the lock badge hidden when !locked.
  void MakeBonusTile(ArmoryItem* item, int amount, eng::RectTransform* slot, bool locked);
  void Credit(ArmoryItem* item, int amount, int tileCount);
  void StartOpening(bool doubled);
  void SetHudShown(bool shown);
  shopObj* Stage() const;
  int currentLevel_ = 0;  // the crate level of the crate being revealed
};

ENG_RECORD(LootManager::DefinedLoot, lootItems, Cards)
ENG_ENUM(LootManager::crates, Default, LootBox, BadAssLootBox, SuperLootBox, UltimateLootBox, halfLootBox)
