#pragma once
// The armory screen.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "shop/store/IapCanvas.h"

class ArmoryDataSaver;
class ArmoryDataStorage;
class ArmoryItem;
class ArmoryItemPanel;
class shopItems;
class VibrationManager;
namespace eng {
class Animator;
class Button;
class Slider;
class Text;
class UIParticle;
}  // namespace eng
class LootManager;
class newrocketContrlr;
class planeCntrlr;
class planegunmanager;

class ArmoryUI : public eng::Behaviour {
 public:
  // The loadout menu.
  eng::Ref<eng::GameObject> menuPanel;
  eng::Ref<eng::GameObject> armoryPanel;      // the card lists
  eng::Ref<eng::GameObject> armoryInfoPanel;  // the item page
  bool isArmoryUnlocked = false;              // the armory button works
  eng::Ref<eng::GameObject> armoryButton;
  eng::Ref<eng::GameObject> armoryLockButton;
  eng::Ref<eng::Animator> armoyLockIndicator;  // shakes when the locked button is tapped
  // Main-menu buttons shown by progress: the skins from the third level on,
  // the rewards from the fourth.
  eng::Ref<eng::GameObject> skinButton;
  eng::Ref<eng::GameObject> rewardButton;
  eng::Ref<eng::GameObject> skinPanel;     // the skin shop's panel
  eng::Ref<eng::Button> PopupButton;       // opens the money tooltip
  eng::Ref<eng::Text> rocketUnlockedtext;  // headers: unlocked "/" total
  eng::Ref<eng::Text> planeUnlockedtext;
  eng::Ref<eng::Text> gunUnlockedtext;
  eng::Ref<eng::Text> armoryCashText;    // the cash held, shown over the armory and the item page
  eng::Ref<ArmoryItemPanel> armoryItem;  // the item page
  eng::Ref<eng::GameObject> newItemIndicator;
  eng::Ref<eng::GameObject> upgradeIndicator;
  std::vector<eng::Ref<ArmoryItem>> menuItems;  // loadout cards: bomb, plane, gun
  eng::Ref<eng::UIParticle> MoneyFillParticle;
  eng::Ref<eng::Slider> moneyFillSlider;
  bool isInfoPanelOpen = false;
  eng::Ref<VibrationManager> vM;
  bool isHangarOpen = false;
  std::vector<eng::Ref<eng::GameObject>> SpecialPlanes;  // the premium-plane section
  int currentArmoryCategoryNo = 0;
  bool canVibrate = false;   // alternates the upgrade haptic
  bool isAnimating = false;  // a page level-up animation runs
  // Seconds after which input blocked by the cash-spend animation comes back
  // even when the animation never lands.
  float inputBlockLimit = 2.5f;
  // The main menu's loadout cards, used when the scene has no cards
  // visibility controller.
  eng::Ref<eng::GameObject> menuItemPanel;
  // The store canvas, with its own menu panel.
  eng::Ref<IapCanvas> iapCanvas;
  eng::Ref<eng::GameObject> eventSystem;  // the UI input object; hidden to block all input
  eng::Ref<LootManager> lootM;
  // The cash panel; its first child is the counter.
  eng::Ref<eng::GameObject> cashPanel;
  // The win panel's crate slider; its parent group is hidden on levels 0 and 1.
  eng::Ref<eng::GameObject> winlootBoxSlider;
  // The item cards, by item index of their category.
  std::vector<eng::Ref<ArmoryItem>> rocketItems;
  std::vector<eng::Ref<ArmoryItem>> planeItems;
  std::vector<eng::Ref<ArmoryItem>> gunItems;
  eng::Ref<planeCntrlr> Pc;                // the plane
  eng::Ref<newrocketContrlr> rC;           // the bomb stack
  eng::Ref<planegunmanager> planeGunM;     // the plane's gun (rocket levels)
  eng::Ref<ArmoryDataStorage> armoryData;  // the catalogue
  eng::Ref<ArmoryDataSaver> armorySave;    // the armory store
  eng::Ref<ArmoryItem> CurrentArmoryItem;  // the card of the open item page
  // Equipped indexes and unlock counts, copied from the store's records.
  int currentRocketNo = 0;
  int unlockedRockets = 0;
  int currentPlaneNo = 0;
  int unlockedPlanes = 0;
  int currentGunNo = 0;
  int unlockedGuns = 0;

  // Copies the equipped items, then hands the equipped plane's values, the
  // equipped bomb's and the equipped gun's to the run (the stack adds the
  // plane's bonuses, so the plane goes first).
  void Start() override;
  // Keeps the armory's cash counter on the balance while the armory or the
  // item page is open.
  void Update() override;
  // Listens to the remote values' readiness while enabled.
  void OnEnable() override;
  void OnDisable() override;
  // The remote values are ready: the bombs follow the green-bomb order
  // again (the store re-orders, the bomb cards, the bomb push and the
  // loadout bomb are rebuilt); nothing without the store, the bomb cards or
  // the bomb unlock list.
  void RefreshGreenBombPresentation();
  // The money tooltip, 40 above the tooltip button.
  void ShowMoneyToolTip();
  // Copies the equipped indexes and unlock counts from the store's records.
  void GetArmoryData();
  // Hands the equipped plane's health, bomb capacity and bonuses to the
  // plane; the bonuses are 0 unless the plane-upgrade rework is on.
  void GetPlaneAbilities();
  // Hands the equipped bomb's power and start count at its saved level, and
  // its accuracy and critical chance, to the bomb stack, which builds the
  // starting stack from them.
  void GetRocketAbilities();
  // Hands the equipped gun's fire rate and damage at its saved level, and its
  // range, critical chance and accuracy, to the plane's gun; nothing without
  // a plane gun.
  void GetGunAbilities();
  // Moves the equipped mark of a category to item i; with save the store
  // records (and saves) the new equipped index.
  void SelectRocketItem(int i, bool save);
  void SelectPlaneItem(int i, bool save);
  void SelectGunItem(int i, bool save);
  // Equips the current item and hands it to the run: a plane goes to the
  // shop's preview and the plane, then its bonuses to the bomb stack; a gun
  // to the plane gun, or on a boss level to the shooter; a bomb to the stack.
  void EquipItem();
  // Names of the equipped items for analytics: the card's name, or the
  // catalogue's title when the scene has no card for the item.
  std::string GetBombItemEvent() const;
  std::string GetPlaneItemEvent() const;
  std::string GetGunItemEvent() const;

  // Re-checks the card values of every armory item and of the open item page.
  // The items register with the screen when the armory is built; until then
  // there is nothing to re-check.
  void CheckCardsEconomy();
  // Re-checks the card values of the main-menu items.
  void CheckMenuEconomy();
  // The canvas on this screen's object draws on top (3333) or at its own
  // order (30).
  void SetArmoryUICanvasSortOrder(bool v);
  // The main menu's cards by progress, at the screen's start: none in an
  // attack level; from the third level on, and before it only with the
  // upgrade-stats feature on, they are visible.
  void CheckArmoryButton();
  // Shows or hides the main menu's cards: the loadout cards or the
  // upgrade-stats panel, as the cards visibility controller decides when the
  // scene has one.
  void SetMainMenuCardsVisible(bool visible);
  // The run starts from the upgrade-stats panel: in the boss level's
  // start-button-only menu every stats panel of the scene hides its start
  // button; the menu and the store's menu are hidden.
  void StartGame();
  // Resets the crate screen so that another crate can open in this scene:
  // the preview stage's crate and the crate manager.
  void ReloadLootBox();
  // The crate manager's pools: every unlocked item (and, with special
  // planes on, every owned premium plane) for a random crate, and per
  // category the first "locked_equip_cards_seq_eb" locked items as bonus
  // cards; AddLockLootItems does only the locked part. Premium items never
  // become bonus cards.
  void AddAllAvailableLootItems();
  void AddLockLootItems();
  // Copies `item`'s cards to the other views of the same item, then
  // CheckCardsEconomy.
  void UpdateItemOfUI(ArmoryItem* item);

  // ---- cards at start ----
  void CheckRocketItems();
  void CheckPlaneItems();
  void CheckGunItems();
  void SetArmoryHeaders();
  void EnableMenuItems();
  void SetMenuItem(int category);
  void UpdateMenuItems(int category);
  void UpgradeMenuItem(int category, int index, ArmoryItem* card);
  void CheckRVSkips();
  void CheckCardSkipIts();

  // ---- the page's ability count-up after a plane upgrade (ArmoryUIPlaneCountUp.cpp) ----
  // A plane upgrade keeps its old and new values; the count-up plays when the
  // preview stage swaps the plane's model (TryPlayPlaneAbilityUpgradeAnimation).
  void PreparePlaneAbilityUpgradeAnimation(int plane, const std::vector<float>* from, const std::vector<float>* to);
  void UpdatePlaneAbilityUpgradeNextValues(int plane, const std::vector<float>* next);
  void TryPlayPlaneAbilityUpgradeAnimation(int plane);
  void ClearPendingPlaneAbilityAnimation();
  std::vector<float> _pendingPlaneUpgradeFrom;
  std::vector<float> _pendingPlaneUpgradeTo;
  std::vector<float> _pendingPlaneUpgradeNext;
  int _pendingPlaneUpgradeIndex = -1;  // -1: nothing pending

  // ---- the skin cards (ArmoryUIShopItems.cpp) ----
  // The common and the epic skin cards; when empty, the cards under the shop
  // manager's two tab containers.
  std::vector<eng::Ref<shopItems>> commonShop;
  std::vector<eng::Ref<shopItems>> EpicShop;
  // Sets up every skin card once per scene (common cards first, each list
  // in order), so that the shop manager's lists of skins not owned hold
  // them; later calls do nothing.
  void CheckShopItems();
  bool ShopItemsInitialized() const { return _shopItemsInitialized; }

  // ---- navigation ----
  void OpenArmoryButton();
  void OpenArmory(bool CallEvent);
  void LoadOutButton(float position);
  void CloseArmory();
  // The skin shop's panel over the menu (fromMenu) or over the armory, and
  // back to the menu (toMenu) or to the armory.
  void OpenSkins(bool fromMenu);
  void CloseSkins(bool toMenu);
  void OpenArmoryItemPanel(ArmoryItem* card);
  void CloseArmoryItemPanel();
  void SetArmoryInfoLocked(int baseLevel, bool premium, int levelNo);
  void SetArmoryItemButtons(bool selected, bool canUpgrade, int cards, int needed, float fill, int price, bool video);
  void LockItemInfoPanel();
  void UnLockItemInfoPanel();
  // The page's arrows: the next or previous item of the current category,
  // wrapping; the premium planes are skipped while both premium switches
  // are off.
  void MoveArmoryInventory(bool forward);
  ArmoryItem* CheckArnomyInventoryIndex(const std::vector<eng::Ref<ArmoryItem>>& list, bool forward, bool planes);
  void UpgradeCurrentArmoryItem();
  void LevelUpAnimation();
  void UnlockRvItem();
  void GrantRvItem(bool success);
  // The arrival from the crate screen's Armory button (start, step 11).
  void CheckArrival();

  // ---- cash-spend animation ----
  // Flies the money to `target` and blocks input; input comes back when the
  // animation lands, and at the latest after inputBlockLimit seconds.
  void PlayMoneyFillParticle(eng::Text* target);
  void Vibrate();
  void CashSpendSfx();
  // The money particle has landed: the spent cash counts down, then the card
  // (and the page) show the new level.
  void ReduceCash();
  void FillBorder();
  void UpdateItem();
  // Input comes back.
  void EndInputBlock();

  // ---- badges and layout ----
  void CheckIndicators();
  void CheckCloseIndi();
  void CheckPremiumPlane();
  void HideArmoryUiForAttackLevel();
  bool IsAttackLevelUiMode() const;

  // ---- what the armory reads of the level around it ----
  // The screen of the HUD, when a HUD is there.
  static ArmoryUI* Current();
  // The player holds a skip ticket.
  static bool HoldsSkipTickets();
  // The HUD's 0-based level counter (the stored one without a HUD).
  static int HudLevelNo();
  // The level's menu controls around the armory on (closing) or off (opening).
  static void SetLevelControlsEnabled(bool enabled);
  // The level's controls stop while the skin shop is open.
  static void DisableLevelControllers();
  // The menu's skip-ticket marks follow the tickets held.
  static void CheckMenuSkipIts();
  // The currency counters in their armory (or item page / default) layout.
  static void SetCurrencyLayout(bool armory);
  static void SetSkipItsLayout(bool armory);
  // Takes the crate screen's request to open the armory on arrival: true
  // once when it was set; an attack level drops it.
  bool TakeArrivalRequest();
  // The base landing that was due while the armory was open happens now.
  static void LandInBaseIfDue();

 private:
  std::vector<eng::Ref<ArmoryItem>>* ListOf(int category);
  void FillLootPools(bool withUnlocked);
  void ApplyEquipToRun(int category);
  bool _shopItemsInitialized = false;
  int blockSerial_ = 0;
  int shownCash_ = -1;  // the cash-spend block in force; a later one replaces it
};
