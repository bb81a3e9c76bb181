#pragma once
// An armory item card: a bomb, a plane or a gun. The grid cards fill the
// armory's three lists; the loadout cards of the main menu mirror the
// equipped item of their category. A card owns no saved data: it reads and
// writes the armory store, shows the item's lock, level, cards and price,
// upgrades it by cash or video, unlocks it by video, equips it and fills the
// item page.
//
// A level-up is one step: the cash (when paid in cash), the new level and the
// spent cards are taken and saved the moment the button's reward is known;
// the screen's cash-spend animation that follows only shows it.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/MediaAssets.h"
#include "engine/scene/Reflection.h"

class ArmoryDataSaver;
class ArmoryDataStorage;
class ArmoryUI;
class IngameUI;
class pluginScript;
namespace eng {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace eng

class ArmoryItem : public eng::Behaviour {
 public:
  // Item categories, used everywhere as the plain integer.
  enum class ItemList : std::int32_t { Bomb = 0, Plane = 1, Gun = 2 };
  // The analytics text of a category: "Bombs", "Planes", "Guns"; "" else.
  static std::string_view CategoryText(int category);
  // The name of a category: "Bomb", "Plane", "Gun".
  static std::string_view CategoryName(int category);

  ItemList Variation = ItemList::Bomb;  // the card's category
  eng::Ref<eng::Image> itemBorderImg;
  int itemIndex = 0;  // the item's index inside its category
  int categoryNo = 0;
  bool isItemActive = false;  // unlocked and enabled
  eng::Ref<eng::Text> ItemName;
  std::string itemName;  // the name's text, also the analytics item name
  std::string categoryName;
  std::string newcategoryName;
  eng::Ref<eng::Image> ItemImg;
  std::vector<eng::Ref<eng::GameObject>> lockObj;
  eng::Ref<eng::GameObject> BaseLockobj;
  eng::Ref<eng::GameObject> LevelLockobj;
  int currentLevel = 0;
  eng::Ref<eng::GameObject> LevelNoObj;
  eng::Ref<eng::Text> levelNoText;
  eng::Ref<eng::Sprite> unlockedSprite;
  eng::Color unlockedTextColor{1, 1, 1, 1};
  bool canUpgrade = false;
  int currentPrice = 0;
  eng::Ref<eng::GameObject> cashButton;
  eng::Ref<eng::Text> cashText;
  bool isRv = false;
  eng::Ref<eng::GameObject> RvObj;
  eng::Ref<eng::GameObject> NewRVBtn;
  eng::Ref<eng::GameObject> SkipObj;
  eng::Ref<eng::GameObject> UnlockSkipObj;
  eng::Ref<eng::GameObject> NewSkinObj;
  int currentCard = 0;  // cards held
  int totalCard = 0;    // cards needed for the next level
  eng::Ref<eng::Image> cardFiller;
  eng::Ref<eng::GameObject> cardsButton;
  eng::Ref<eng::Text> cardText;
  bool isSelectd = false;  // the item is the equipped one of its category
  std::vector<eng::Ref<eng::GameObject>> SelectedObj;
  eng::Ref<eng::Sprite> selectedSprite;
  std::vector<float> abilities;
  std::vector<float> UpgradedAbilities;
  bool isAnimating = false;
  eng::Ref<eng::Transform> itemContainer;
  eng::Ref<eng::Image> borderFill;
  eng::Ref<IngameUI> UI;
  eng::Ref<ArmoryUI> armoryUI;
  eng::Ref<ArmoryDataSaver> armorySave;
  eng::Ref<ArmoryDataStorage> armoryData;
  bool isLoadoutItem = false;
  eng::Ref<ArmoryItem> referenceArmory;
  // The item has an entry in the store's newly-unlocked list: its position
  // there and the crates that will still show it first.
  bool isNewlyUnlocked = false;
  int newUnlockIndex = 0;
  int newUnlockCount = 0;
  int excessCards = 0;
  bool isIapItem = false;  // premium plane
  eng::Ref<eng::GameObject> upgradeButton;
  eng::Ref<eng::GameObject> UnlockFuncButton;
  bool isRvLocked = false;  // waits for its unlock by video
  eng::Ref<pluginScript> pS;
  // The shine strip over a loadout card's cash button and its loop.
  eng::Ref<eng::RectTransform> shineImg;
  bool canShine = false;
  float GunDamage = 0;

  void Awake() override;
  void OnEnable() override;

  // ---- set-up and display ----
  void SetItemVales();
  void ApplyItemPresentationFromData();
  void GetCurrentLevel();
  void GetCashData();
  void GetCardsData();
  void UnlockItem();
  // Enables the card (unlocks it first unless dontUnlock) and, with the
  // item's video-access switch on, shows the video unlock while it lacks
  // access. The store's unlocked count is lowered once per card per scene.
  void EnableItem(bool dontUnlock);
  void SelectItem();
  void DeSelectItem();
  void CheckCardVal();
  void EnableCashButton();
  void CheckSkipItsObj();
  void CheckRvSkip();
  void GetAbilities();
  // Cards needed to leave the current level.
  int GetBombsTotalCrads() const;
  // Pushes the equipped values of this card's category into the run.
  void UpdateItemAbilities();

  // ---- the shine loop of a loadout card's cash button (ArmoryItemShine.cpp) ----
  // Grid cards never shine. The sweep moves the strip across the button in
  // 1 s, the pulse punches the button, and 1 s later the sweep runs again
  // while the loop is on.
  void EnableCashShine();
  void StartAnim();
  void ShineAnim();
  void DisableCashShine();

  // ---- cards ----
  // The cards grow by addVal, saved; a "cardTransaction" reports the gain.
  void AddCards(int addVal);
  // Spends the finished level's cards (saved) and recomputes the need.
  void UpdateCards(bool CallEvent);
  void UpdateCards2();
  void PurchaseCards();

  // ---- upgrade, unlock, equip ----
  // The cash or video button: re-checks the cash against the price; enough
  // cash pays and levels up at once, else the video path.
  void UpgardeLevel();
  void RvUpgrade(bool isSuccess);
  void UnlockRVItem();
  void GrantRVItem(bool isSuccess);
  // A premium plane granted by the store: its access is recorded, it is
  // equipped and enabled.
  void IapUnlockItem();
  // Starts the screen's cash-spend animation for a level-up already made.
  void LevelUpgraded();
  void LevelUpAnimation();
  // The landing of the cash-spend animation: punches, then input comes back.
  void UpgardeButtonAnim();
  void FillBorder();
  // The level-up itself: level, cards, price and abilities, saved.
  void UpgradeItem();
  // Makes this item the equipped one of its category on the armory screen
  // (saved in the store) and returns the category; any other category
  // selects nothing and gives 0.
  int EquipItem();

  // ---- page ----
  void OpenArmoryIventory();
  void SetArmoryInfo();
  void ItemOpenedEvent();

  // ---- loadout mirror ----
  void SetLoadoutItemVales(ArmoryItem* item);
  void UpdateLoadoutItemVales();
  void ReferenceUpgarde(ArmoryItem* item);

  // ---- crates and badges ----
  // Marks the item as newly unlocked at `index` of the store's list.
  void SetNewlyUnlocked(int index, int count);
  // One crate fewer shows the item first (saved); true when none is left.
  bool ReduceNewlyUnlocked();
  // After a crate raised currentCard: saved, the need recomputed, and a
  // "cardTransaction" of the gain.
  void UpdateLootBoxCards(int addValue);
  // Saves Val, the count after a crate's gain, as the item's cards; the
  // card's fields stay. Its "cardTransaction" reports Val as the balance.
  void SaveCardsData(int Val, int GainValue);
  bool CheckIndiUpgrade();

  // The name the player reads on the card and the page: the catalogue's
  // display name; `itemName` (the catalogue's title) stays the analytics name.
  const std::string& ShownName() const;

  // The item's video-access switch is on.
  bool VideoAccessSwitchOn() const;
  // The item still lacks its video access.
  bool CheckItemPurchasedByIndex() const;

 private:
  void RefreshCardText();
  int HudCash() const;
  int HudLevel() const;
  bool unlockCountLowered_ = false;
  std::string shownName_;  // this card lowered the store's unlocked count
};

ENG_ENUM(ArmoryItem::ItemList, Bomb, Plane, Gun)
