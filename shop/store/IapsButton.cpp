/*
 * Takes a tile in order: the no-ads flag if the tile carries it, then the record's grant and the
 * closing of the popup, then the armory headers, which come last so that they follow the grant.
 * Only a no-ads button outside a popup depends on the internet; Start sets its look once, and Take
 * asks again because the connection may have changed since.
 */
#include "shop/store/IapsButton.h"

#include "engine/device/Reachability.h"
#include "engine/scene/Reflection.h"
#include "foundation/ads/NoAdsFlag.h"
#include "progression/armory/ArmoryUI.h"
#include "shop/store/IAPOfferManager.h"
#include "shop/store/IapCanvas.h"
#include "shop/store/IapItem.h"
#include "shop/store/IapManager.h"

ENG_COMPONENT(IapsButton, eng::Behaviour)
ENG_FIELDS(IapsButton, RewardTypes, IapItem, isPopUp, popUp, noAds, _button, enableButtonSprite, disableButtonSprite)
ENG_METHODS(IapsButton, Take, GrantReward, ClosePopUp)

namespace {
bool Online() { return eng::Reachability::Current() != eng::NetworkReachability::NotReachable; }
}  // namespace

bool IapsButton::NeedsInternet() const { return RewardTypes == Reward::NoAds && !isPopUp; }

void IapsButton::Start() {
  if (!NeedsInternet()) return;
  eng::Image* image = _button.get();
  if (!image) return;
  eng::Sprite* look = Online() ? enableButtonSprite.get() : disableButtonSprite.get();
  if (look) image->sprite = look;
}

void IapsButton::Take() {
  // The store's no-ads button, greyed while the device has no internet,
  // tells so and grants nothing.
  if (NeedsInternet() && !Online()) {
    IAPOfferManager* offers = IAPOfferManager::Live();
    IapManager* store = offers ? offers->IAPManager.get() : nullptr;
    if (IapCanvas* canvas = store ? store->iapCanvas.get() : nullptr) canvas->ShowNoInternetPopUp();
    return;
  }
  // The member IapItem hides the class of that name here, so the type needs the leading ::.
  const ::IapItem* record = IapItem.get();
  // Any one of the three marks is enough, and the flag is turned on even when no offer manager is
  // live.
  if (noAds || (record && record->hasNoAds) || RewardTypes == Reward::NoAds) {
    NoAdsFlag::TurnOn();
    IAPOfferManager* offers = IAPOfferManager::Live();
    if (IapManager* store = offers ? offers->IAPManager.get() : nullptr) store->EnableNoAds();
  }
  GrantReward();
  IapCanvas* canvas = record ? record->iapCanvas.get() : nullptr;
  if (ArmoryUI* armory = canvas ? canvas->armoryUI.get() : nullptr) armory->SetArmoryHeaders();
}

void IapsButton::GrantReward() {
  // A NoAds button grants no record; for it only the popup is closed.
  if (RewardTypes == Reward::Shop)
    if (::IapItem* record = IapItem.get()) record->GrantReward(isPopUp ? "POPUP" : "SHOP");
  ClosePopUp();
}

void IapsButton::ClosePopUp() {
  if (!isPopUp) return;
  if (eng::GameObject* popup = popUp.get()) popup->SetActive(false);
}
