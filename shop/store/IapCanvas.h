#pragma once
// The store canvas of the level scene: the menu's store button (locked below
// the store's unlock level, hidden with "new_iaps" off), the store screen with
// its item groups hidden by the A/B switches and the level, the six-hour
// offer icon with its countdown, the relays that start the store's currency
// bursts, the crate and plane grants of the tiles and the continuations of
// the two-step grants, the premium plane announcement, and the store's
// popups: the one-time offer, the no-ads offer (plain or with a bundle) and
// the no-internet notice.

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"
#include "engine/math/vector/Vec3.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "shop/store/StoreHooks.h"

class ArmoryItem;
class ArmoryUI;
class IapData;
class IapDataSaver;
class IapItem;
class IapManager;
class IapTimer;
class ShopExtraCards;

class IapCanvas : public eng::Behaviour {
 public:
  // One item group of the store screen.
  struct Item {
    std::string name;
    std::vector<eng::Ref<eng::GameObject>> Items;
    float reduceValue = 0;
  };

  eng::Ref<IapDataSaver> iapDataSaver;
  eng::Ref<eng::GameObject> shoplockedObj, shopUnlockedObj;
  eng::Ref<eng::GameObject> shopPanel;
  eng::Ref<eng::ScrollRect> shopScroll;  // the store screen's groups scroll in it
  eng::Ref<eng::GameObject> shopButton;
  eng::Ref<eng::Animator> shopIndiPanel;  // trigger "Locked"
  // The store's part of the main menu.
  eng::Ref<eng::GameObject> menuPanel;
  eng::Ref<ArmoryUI> armoryUI;
  eng::Ref<IapManager> iapM;
  eng::Ref<IapData> iapdata;
  eng::Ref<eng::RectTransform> NoBrickBundleObj;
  std::vector<Item> IapItem;          // groups 0 to 10
  eng::Ref<::IapItem> lootBoxReward;  // the tile granted last
  // The six-hour offer icon.
  eng::Ref<eng::GameObject> NewIapsBtn;
  eng::Ref<eng::Text> NewIapsText;
  eng::Ref<eng::Text> timeCountText;
  float remainingTime = 0;
  // The free-crate timers; at start the second replaces the first.
  eng::Ref<IapTimer> crateTimer, crateTimer2;
  // The premium plane announcement.
  eng::Ref<eng::GameObject> PlaneUnlockPanel, rawImg, allPlaneImg;
  eng::Ref<eng::Text> planeUnlockedText;
  // The extra-card tiles (a tile's sibling position is its slot in the store
  // state) and the item pools a deal draws from.
  std::vector<eng::Ref<ShopExtraCards>> ShopCardsItem;
  std::vector<eng::Ref<ArmoryItem>> rocketItems, planeItems, gunItems;
  // The popups: each a panel, its body (scaled in) and its closing button,
  // which takes presses once the body is in. The no-internet popup's object
  // is its closing button's.
  eng::Ref<eng::GameObject> oneTimeOfferPanel;
  eng::Ref<eng::Transform> oneTimeOfferBg;
  eng::Ref<eng::Button> oneTimeOfferPanelBtn;
  eng::Ref<eng::GameObject> OneTimeOfferButton;  // the menu's, while the offer is open
  eng::Ref<eng::GameObject> NoAdsPopUp, NoAdsBundlePopUp;
  eng::Ref<eng::Transform> NoAdsBg, NoAdsBundleBg;
  eng::Ref<eng::Button> NoadsPopButton, NoadsBundlePopButton;
  eng::Ref<eng::Button> noInternetPanelBtn;
  eng::Ref<eng::Transform> noInternetPopUp;

  // For the run of the app (every store canvas): the one-time popup was
  // shown, the displayed level of its repeat (0: not set), the same for the
  // no-ads popup. Cleared when the app starts.
  static inline bool isOneTimeShown = false;
  static inline int NextOneTimeNumber = 0;
  static inline bool isNoAdsShown = false;
  static inline int nextNoAdsPopUpNo = 0;
  static void ResetRunState();

  void Start() override;
  void Update() override;
  void OnApplicationFocus(bool hasFocus) override;

  // The displayed level number (level index + 1).
  static int DisplayedLevel();
  // Which groups the rules hide at a displayed level (all switches given).
  struct Switches {
    bool newIaps = true, extraBox = true, specialPlanesIap = true, buyCards = true;
    bool allPlanesOwned = false;
  };
  static std::vector<int> HiddenGroups(int displayedLevel, const Switches& s);

  bool CheckShopGroup() const;
  bool CheckShopAvailablity() const;
  bool CheckLootBox() const;
  void CheckShop();
  // With "extra_box" on, the free-crate timer checks whether its crate is
  // ready (and badges the store button when it is).
  void CheckLootIndicator();
  void ReduceShopCOntainerBottom(float v, bool isDisable, const Item& group);
  void ShopButtonClick();
  void CloseShop();

  // ---- the six-hour offer icon ----
  void SetRemainTime();
  void UpdateTimeDisplay();
  void OpenNewIapOffer();

  // ---- the popups ----
  // Whether the one-time popup shows at a displayed level: at the first
  // level on the first check, at the repeat level otherwise; never twice in a
  // run, once taken, or with "new_iaps" off.
  static bool OneTimeOfferShows(bool isFirstTime, int displayedLevel, int firstLevel, int repeatLevel,
                                bool shownThisRun, bool taken, bool newIaps);
  // Whether the no-ads popup shows at a displayed level (the same scheme);
  // never at the one-time offer's first level, where the base unlocks, or
  // with the no-ads flag on.
  struct NoAdsPopUpCase {
    bool isFirst = true;
    int displayedLevel = 0, firstLevel = 0, repeatLevel = 0, firstOneTimeLevel = 0;
    bool shownThisRun = false, noAdsOn = false, newIaps = true, baseUnlocksHere = false;
  };
  static bool NoAdsPopUpShows(const NoAdsPopUpCase& c);
  // A repeat level is set once: `current` when set, else level index + offset.
  static int RepeatLevel(int current, int levelIndex, int offset);
  void CheckOneTimeOffer(bool isFirstTime);
  void OpenOneTimeOffer();
  void SetNextOneTimeLevel();
  void CheckOneTimeButton();
  void CheckNoAdsPopUp(bool isFirst);
  void SetNextNoAdsPopUpLevel();
  void ShowNoInternetPopUp();

  // ---- grants ----
  // Blocks input and starts the store manager's burst of that currency; input
  // comes back when the burst is over. `source` names a grant that reports
  // itself through the credit ("" when the caller reports it).
  void AddCurrency(StoreHooks::Currency currency, int addVal, int particleCount, eng::Vec3 pos,
                   const std::string& source);
  void GrantRVLoot(int varNo);
  void CheckLootBundle();
  void CheckPlaneBundle();
  void IsOneTimePanelPurchased();
  void CheckAllPlanePurchased();
  void AllPlanePurchased();
  void BuySinglePremiumPlane(int planeIndex, bool isOpenUnlockPanel);
  void BuyAllPremiumPlane(bool isOpenUnlockPanel);
  void EnablePlaneUnlockPanel(bool isAllPlane, bool isOpenUnlockPanel);
  void DisableEventSystem();
  void EnableEventSystem();

  // ---- extra-card tiles ----
  // The armory category a deal takes for a slot: 0 bomb, 1 plane, 2 gun, a
  // bomb again from slot 3 on.
  static int SlotCategory(int slot);
  // Deals every tile, saves the deal and shows it.
  void SetShopCards();
  // Deals one slot; a slot whose pool is empty keeps its stored item.
  void SetExtraCards(int slot);
  // A tile's slot: its place in ShopCardsItem (its sibling position when it
  // is not listed).
  int SlotOf(const ShopExtraCards* tile) const;
  void AddCardsList();
  // Shows the stored deal on the tiles.
  void AssignExtraCards();
  // Recolours every tile by affordability when "buy_cards" is on.
  void CheckCardsEconomy();
  // Blocks input while a card burst flies from `Pos` (about a second); the
  // cards themselves are credited by the caller.
  void RewardCards(eng::RectTransform* Pos, int addVal, int count);

 private:
  void HideGroup(int index);
  bool _expiryDismissed = false;
};

ENG_RECORD(IapCanvas::Item, name, Items, reduceValue)
