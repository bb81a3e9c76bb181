/*
 * Runs the shop screen of a scene: which product groups show, opening and closing the shop around
 * the other menus, the six-hour offer icon, and the grants of currency, crates and planes. Start
 * applies the switches and the level, then loads the remaining offer time, which Update counts
 * down frame by frame and a return of focus reloads from the stamp. The icon reopens the stamped
 * offer through IAPOfferManager, and expiry dismisses it the same way. Purchases go to the data
 * saver first, and the display is then brought in line with it.
 */
#include "shop/store/IapCanvas.h"

#include <algorithm>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/device/WallClock.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "engine/time/Time.h"
#include "foundation/GameHooks.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/ads/NoAdsFlag.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/stores/IapDataSaver.h"
#include "shop/shopmanager.h"
#include "shop/store/IAPOfferManager.h"
#include "shop/store/IapData.h"
#include "shop/store/IapItem.h"
#include "shop/store/IapManager.h"
#include "shop/store/IapTimer.h"
#include "shop/store/ShopExtraCards.h"
#include "shop/store/SixHourOffer.h"

ENG_COMPONENT(IapCanvas, eng::Behaviour)
ENG_FIELDS(IapCanvas, iapDataSaver, shoplockedObj, shopUnlockedObj, shopPanel, shopScroll, shopButton, shopIndiPanel,
           menuPanel, armoryUI, iapM, iapdata, NoBrickBundleObj, IapItem, NewIapsBtn, NewIapsText, timeCountText,
           PlaneUnlockPanel, rawImg, allPlaneImg, planeUnlockedText, ShopCardsItem, crateTimer, crateTimer2,
           oneTimeOfferPanel, oneTimeOfferBg, oneTimeOfferPanelBtn, OneTimeOfferButton, NoAdsPopUp, NoAdsBundlePopUp,
           NoAdsBg, NoAdsBundleBg, NoadsPopButton, NoadsBundlePopButton, noInternetPanelBtn, noInternetPopUp)
ENG_METHODS(IapCanvas, CheckShop, CheckLootIndicator, ShopButtonClick, CloseShop, SetRemainTime, OpenNewIapOffer,
            CheckLootBundle, CheckPlaneBundle, CheckCardsEconomy, DisableEventSystem, EnableEventSystem,
            OpenOneTimeOffer, ShowNoInternetPopUp)

namespace {
void SetActive(const eng::Ref<eng::GameObject>& o, bool on) {
  if (eng::GameObject* go = o.get()) go->SetActive(on);
}

// Without an ABmanager the four switches keep the defaults of the struct, and without a saver the
// planes count as not all owned.
IapCanvas::Switches ReadSwitches(const IapDataSaver* store) {
  IapCanvas::Switches s;
  if (const ABmanager* ab = ABmanager::Instance.get()) {
    s.newIaps = ab->newIAPs();
    s.extraBox = ab->ExtraBox();
    s.specialPlanesIap = ab->SpecialPlanesIAP();
    s.buyCards = ab->BuyCards();
  }
  s.allPlanesOwned = store && store->IsAllPlanePurchased();
  return s;
}
}  // namespace

// The level index starts at 0 and the displayed level at 1. The HUD's index is preferred; if the
// hook is unset or has no value, the saved level is used. The addition saturates, so the largest
// int does not wrap to a negative level.
int IapCanvas::DisplayedLevel() {
  const std::optional<int> index = GameHooks::hudLevelIndex ? GameHooks::hudLevelIndex() : std::nullopt;
  return eng::RtMath::SaturatingAdd(index.value_or(eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0)), 1);
}

// With all switches on and planes still to buy, level 5 hides groups 0, 1, 2, 6, 7 and 9, while
// level 8 hides just 6 and 7. With newIaps off the list is empty, because CheckShop then hides the
// shop button instead.
std::vector<int> IapCanvas::HiddenGroups(int displayedLevel, const Switches& s) {
  std::vector<int> hidden;
  if (!s.newIaps) return hidden;
  auto hide = [&hidden](int g) {
    if (std::find(hidden.begin(), hidden.end(), g) == hidden.end()) hidden.push_back(g);
  };
  if (!s.extraBox) hide(3);
  if (!s.specialPlanesIap) hide(4);
  if (!s.buyCards) hide(5);
  hide(6);
  hide(7);
  const bool early = displayedLevel <= 7;
  if (early) {
    if (s.extraBox) hide(9);
    if (s.specialPlanesIap && !s.allPlanesOwned) hide(2);
    hide(0);
    if (s.extraBox) hide(1);
  }
  std::sort(hidden.begin(), hidden.end());
  return hidden;
}

bool IapCanvas::CheckShopGroup() const {
  const ABmanager* ab = ABmanager::Instance.get();
  return !ab || ab->newIAPs();
}

bool IapCanvas::CheckShopAvailablity() const {
  const IapData* data = iapdata.get();
  // Without shop data the required level is 0.
  return DisplayedLevel() >= (data ? data->shopUnlockLevel : 0);
}

bool IapCanvas::CheckLootBox() const {
  const ABmanager* ab = ABmanager::Instance.get();
  return !ab || ab->ExtraBox();
}

void IapCanvas::Start() {
  CheckShop();
  CheckAllPlanePurchased();
  // Must precede CheckLootIndicator, which starts whichever timer crateTimer refers to.
  crateTimer = crateTimer2;
  SetRemainTime();
  CheckLootIndicator();
}

void IapCanvas::CheckLootIndicator() {
  if (!CheckLootBox()) return;
  if (IapTimer* timer = crateTimer.get()) timer->StartFunc(true);
}

void IapCanvas::HideGroup(int index) {
  // A scene may have fewer groups than the numbers used here; an index beyond the list is ignored.
  if (index < 0 || index >= static_cast<int>(IapItem.size())) return;
  ReduceShopCOntainerBottom(0, true, IapItem[static_cast<std::size_t>(index)]);
}

// Works in one direction only: tiles are switched off, and a false isDisable changes nothing, so a
// hidden group does not come back through this call.
void IapCanvas::ReduceShopCOntainerBottom(float v, bool isDisable, const Item& group) {
  (void)v;
  if (!isDisable) return;
  for (const auto& tile : group.Items) SetActive(tile, false);
}

void IapCanvas::CheckShop() {
  const Switches s = ReadSwitches(iapDataSaver.get());
  if (s.newIaps) {
    // Hidden at first; Update shows the icon again if offer time remains.
    SetActive(NewIapsBtn, false);
    for (int group : HiddenGroups(DisplayedLevel(), s)) HideGroup(group);
    // Groups 0, 1 and 9 are hidden in just this case, and the bundle is moved to x = 0 with its
    // height kept.
    if (DisplayedLevel() <= 7 && s.extraBox)
      if (eng::RectTransform* bundle = NoBrickBundleObj.get())
        bundle->set_anchoredPosition({0, bundle->anchoredPosition().y});
  } else {
    SetActive(shopButton, false);
  }
  // There is no opposite branch: below the unlock level both objects keep the state they already
  // have.
  if (CheckShopAvailablity()) {
    SetActive(shoplockedObj, false);
    SetActive(shopUnlockedObj, true);
  }
}

void IapCanvas::ShopButtonClick() {
  const bool runStarted = StoreHooks::runStarted && StoreHooks::runStarted();
  // A level too low, the switch off or a run already started all end the same way: the locked
  // animation plays and no panel changes.
  if (!CheckShopAvailablity() || !CheckShopGroup() || runStarted) {
    if (eng::Animator* anim = shopIndiPanel.get()) anim->SetTrigger("Locked");
    return;
  }
  SetActive(shopButton, false);
  SetActive(shopPanel, true);
  const shopmanager* shop = shopmanager::Instance.get();
  // While the daily panel is open, the menus are left as they are; CloseShop makes the same test
  // so that it does not bring them up under that panel.
  if (!(shop && shop->isDailyPanelOpen)) {
    if (StoreHooks::setMenuActive) StoreHooks::setMenuActive(false);
    if (ArmoryUI* armory = armoryUI.get()) SetActive(armory->menuPanel, false);
    SetActive(menuPanel, false);
  }
  // 1 is the top of the list, so the shop does not reopen where it was last scrolled to.
  if (eng::ScrollRect* scroll = shopScroll.get()) scroll->set_verticalNormalizedPosition(1);
  CheckCardsEconomy();
  if (StoreHooks::setCurrencyLayout) StoreHooks::setCurrencyLayout(true);
}

void IapCanvas::CloseShop() {
  SetActive(shopPanel, false);
  const shopmanager* shop = shopmanager::Instance.get();
  ArmoryUI* armory = armoryUI.get();
  const bool armoryPanelOpen = armory && armory->armoryPanel && armory->armoryPanel->activeSelf();
  if (!(shop && shop->isDailyPanelOpen)) {
    if (StoreHooks::setMenuActive) StoreHooks::setMenuActive(true);
    const bool settingsOpen = StoreHooks::settingsOpen && StoreHooks::settingsOpen();
    const bool skinPanelOpen = shop && shop->shopPanel && shop->shopPanel->activeSelf();
    // The menu returns only if no other panel is showing; otherwise it would appear over the
    // armory, settings or skin panel.
    if (!CheckShopGroup() || armoryPanelOpen || (armory && armory->isInfoPanelOpen) || settingsOpen || skinPanelOpen) {
      SetActive(menuPanel, false);
      SetActive(shopButton, false);
    } else {
      eng::Debug::Log("ShopOn");
      SetActive(shopButton, true);
      if (armory) SetActive(armory->menuPanel, true);
      SetActive(menuPanel, true);
    }
    // Settings that were open under the shop are opened again. This comes last because the steps
    // above have switched the menus on or off without regard to the armory's menu.
    if (settingsOpen) {
      if (StoreHooks::openSettings) StoreHooks::openSettings();
      if (armory) SetActive(armory->menuPanel, false);
      SetActive(menuPanel, false);
    }
  }
  // An open armory panel keeps the currency layout in place.
  if (!armoryPanelOpen && StoreHooks::setCurrencyLayout) StoreHooks::setCurrencyLayout(false);
}

// ---- the six-hour offer icon ------------------------------------------------

void IapCanvas::SetRemainTime() {
  // Computed from the stored stamp and the UTC clock, not from the running countdown, so time
  // spent outside the app is counted as well.
  remainingTime =
      static_cast<float>(SixHourOffer::RemainingSeconds(SixHourOffer::ReadStamp(), eng::WallClock::UtcUnixSeconds()));
  // A window with time left re-arms the one-time dismissal in Update.
  if (remainingTime > 0) _expiryDismissed = false;
}

void IapCanvas::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) SetRemainTime();
}

void IapCanvas::Update() {
  eng::GameObject* icon = NewIapsBtn.get();
  // With no-ads on, the countdown stands still and the icon keeps its present state.
  if (!icon || NoAdsFlag::IsOn()) return;
  if (remainingTime > 0) {
    if (!icon->activeSelf()) icon->SetActive(true);
    // The last step may go below zero, for example 0.01 - 0.016 = -0.006; UpdateTimeDisplay clamps
    // it to 0 and the next frame takes the expired path.
    remainingTime -= eng::Time::deltaTime();
    UpdateTimeDisplay();
    return;
  }
  if (icon->activeSelf()) icon->SetActive(false);
  // The comparison avoids setting the same text again each frame after expiry.
  for (eng::Text* t : {timeCountText.get(), NewIapsText.get()})
    if (t && t->text != "00:00:00") t->text = "00:00:00";
  // The expired window dismisses the current level's six-hour offer once.
  if (_expiryDismissed) return;
  // Set before the lookup, so the attempt is made once even when there is no manager or no
  // matching offer.
  _expiryDismissed = true;
  IAPOfferManager* offers = IAPOfferManager::Live();
  // The subtraction turns the displayed level back into an index: displayed level 11 looks up
  // index 10.
  const ProductItemEntity* offer = offers ? offers->GetProductItemEntity(DisplayedLevel() - 1, 0) : nullptr;
  if (offer && offer->topIconGroupId == 4) offers->NoThanks();
}

void IapCanvas::UpdateTimeDisplay() {
  remainingTime = std::max(remainingTime, 0.f);
  if (eng::Text* t = NewIapsText.get()) t->text = SixHourOffer::IconText(remainingTime);
  if (eng::Text* t = timeCountText.get()) t->text = SixHourOffer::CountdownText(remainingTime);
}

void IapCanvas::OpenNewIapOffer() {
  IAPOfferManager* offers = IAPOfferManager::Live();
  if (!offers) return;
  // The offer comes from the stamp, not from the current level, so it can still be reopened after
  // the player has moved on.
  const ProductItemEntity* offer = offers->GetProductItemEntity(SixHourOffer::StampedId());
  if (!offer) return;
  // The actions capture nothing and look the manager up when they run. Reward passes true after
  // its wait, and the Close that follows also releases the latch.
  offers->OpenIapsTimer(
      offer,
      [](bool delayed) {
        if (!delayed) {
          eng::Debug::LogWarning("立即调用");
          return;
        }
        if (IAPOfferManager* live = IAPOfferManager::Live()) live->Close();
        eng::Debug::LogError("延迟调用");
      },
      [] {
        if (IAPOfferManager* live = IAPOfferManager::Live()) live->Close();
      });
}

// ---- grants -------------------------------------------------------------------

void IapCanvas::AddCurrency(StoreHooks::Currency currency, int addVal, int particleCount, eng::Vec3 pos,
                            const std::string& source) {
  IapManager* store = iapM.get();
  if (!store) {
    eng::Debug::LogError("IapCanvas:: no store manager; " + std::to_string(addVal) + " not granted.");
    return;
  }
  // Input goes off before the burst starts. If the burst finished at once, disabling afterwards
  // would undo the callback and leave input off.
  DisableEventSystem();
  // The callback holds a reference it checks on arrival, as the canvas may be gone by the time the
  // burst ends.
  eng::Ref<IapCanvas> self = this;
  if (!store->PlayParticle(static_cast<int>(currency), addVal, particleCount, pos, source, [self] {
        if (IapCanvas* live = self.get()) live->EnableEventSystem();
      })) {
    // No burst was started, so input is restored here rather than left to the callback.
    EnableEventSystem();
    eng::Debug::LogError("IapCanvas:: no currency burst in this scene; " + std::to_string(addVal) + " not granted.");
  }
}

void IapCanvas::GrantRVLoot(int varNo) {
  // The crate screen's continue from a store crate runs the bundle's second
  // step (LootManager::ShopContinueButton calls CheckLootBundle).
  if (GameHooks::openLootBox) GameHooks::openLootBox(varNo, true);
}

// The leading :: selects the class, because the member list IapItem hides that name here. An item
// that is not a loot bundle gets nothing.
void IapCanvas::CheckLootBundle() {
  ::IapItem* item = lootBoxReward.get();
  if (item && item->isLootBundle) item->AddBundle();
}

void IapCanvas::CheckPlaneBundle() {
  ::IapItem* item = lootBoxReward.get();
  if (item && item->isPlaneBundle) item->AddPlanes();
  // The panel closes whether or not the item had planes to add.
  SetActive(PlaneUnlockPanel, false);
}

void IapCanvas::IsOneTimePanelPurchased() {
  const IapDataSaver* store = iapDataSaver.get();
  if (!store || !store->IsOneTimerPurchased()) return;
  HideGroup(6);
  SetActive(OneTimeOfferButton, false);
}

void IapCanvas::CheckAllPlanePurchased() {
  const IapDataSaver* store = iapDataSaver.get();
  if (store && store->IsAllPlanePurchased()) AllPlanePurchased();
}

void IapCanvas::AllPlanePurchased() {
  const ABmanager* ab = ABmanager::Instance.get();
  // Group 4 stays untouched only when an ABmanager exists and both plane switches are off.
  if (!ab || ab->SpecialPlanesRV() || ab->SpecialPlanesIAP()) HideGroup(4);
}

// The purchase is recorded first so that the ownership check includes it: buying the last missing
// plane also hides group 4.
void IapCanvas::BuySinglePremiumPlane(int planeIndex, bool isOpenUnlockPanel) {
  if (IapDataSaver* store = iapDataSaver.get()) store->BuyIapPlane(planeIndex);
  CheckAllPlanePurchased();
  EnablePlaneUnlockPanel(false, isOpenUnlockPanel);
}

void IapCanvas::BuyAllPremiumPlane(bool isOpenUnlockPanel) {
  if (IapDataSaver* store = iapDataSaver.get()) store->BuyAllIapPlane();
  // Called directly, without asking the saver whether all planes are owned.
  AllPlanePurchased();
  EnablePlaneUnlockPanel(true, isOpenUnlockPanel);
}

// The picture and caption are set even when the panel is not to open, and a false
// isOpenUnlockPanel closes one that is open. Without a current item the caption is emptied, so no
// earlier plane's name remains.
void IapCanvas::EnablePlaneUnlockPanel(bool isAllPlane, bool isOpenUnlockPanel) {
  SetActive(PlaneUnlockPanel, isOpenUnlockPanel);
  SetActive(rawImg, !isAllPlane);
  SetActive(allPlaneImg, isAllPlane);
  if (eng::Text* caption = planeUnlockedText.get()) {
    if (isAllPlane) {
      caption->text = "All Planes";
    } else {
      const IapDataSaver* store = iapDataSaver.get();
      const ArmoryItem* item = store ? store->GetCurrentIapItem() : nullptr;
      caption->text = item ? item->ShownName() : "";
    }
  }
}

// The event system belongs to the armory UI; without one, this call and its counterpart have no
// effect.
void IapCanvas::DisableEventSystem() {
  if (ArmoryUI* armory = armoryUI.get()) SetActive(armory->eventSystem, false);
}

void IapCanvas::EnableEventSystem() {
  if (ArmoryUI* armory = armoryUI.get()) SetActive(armory->eventSystem, true);
}
