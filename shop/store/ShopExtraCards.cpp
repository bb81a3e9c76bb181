/*
 * Shows one dealt armory item and sells its cards for cash. SetCards puts the item and its sold
 * state on the tile; GiveExtraCards makes the purchase and records it under the tile's slot in the
 * store data. The purchased flag blocks a second purchase, while Purchased and ResetPruchase
 * switch only the visible objects, so callers have to keep the two in step.
 */
#include "shop/store/ShopExtraCards.h"

#include <optional>

#include "engine/scene/Reflection.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/stores/IapDataSaver.h"
#include "shop/store/IapCanvas.h"
#include "shop/store/StoreHooks.h"

ENG_COMPONENT(ShopExtraCards, eng::Behaviour)
ENG_FIELDS(ShopExtraCards, itemImg, itemName, activeObj, PurchasedObj, addVal, price, bg, AvailableClr, disablebleClr,
           iapCanvas, particleStartPos)
ENG_METHODS(ShopExtraCards, GiveExtraCards, Checkprice)

namespace {
// An unset hook or a missing HUD counts as 0 cash, so a tile with a positive price cannot be
// bought.
int Cash() { return (StoreHooks::cash ? StoreHooks::cash() : std::nullopt).value_or(0); }
}  // namespace

void ShopExtraCards::OnEnable() { Checkprice(); }

void ShopExtraCards::SetCards(ArmoryItem* item, bool isPurchased) {
  // With no item the old name and picture stay on the tile, but GiveExtraCards then does nothing.
  currentItem = item;
  if (item) {
    // The item's card may not have been shown yet: its name and picture come
    // from the catalogue.
    item->SetItemVales();
    const eng::Image* picture = item->ItemImg.get();
    if (eng::Image* img = itemImg.get())
      if (picture && picture->sprite) img->sprite = picture->sprite;
    if (eng::Text* name = itemName.get()) name->text = item->ShownName();
  }
  purchased = isPurchased;
  if (purchased)
    Purchased();
  else
    ResetPruchase();
}

void ShopExtraCards::Checkprice() {
  // Only a hint: a sold tile is coloured by cash too, and GiveExtraCards checks the price for
  // itself.
  if (eng::Image* background = bg.get()) background->color = Cash() < price ? disablebleClr : AvailableClr;
}

void ShopExtraCards::Purchased() {
  if (eng::GameObject* o = activeObj.get()) o->SetActive(false);
  if (eng::GameObject* o = PurchasedObj.get()) o->SetActive(true);
}

void ShopExtraCards::ResetPruchase() {
  if (eng::GameObject* o = PurchasedObj.get()) o->SetActive(false);
  if (eng::GameObject* o = activeObj.get()) o->SetActive(true);
}

void ShopExtraCards::GiveExtraCards() {
  ArmoryItem* item = currentItem.get();
  if (!item || !CanBuy(purchased, Cash(), price)) return;
  item->AddCards(addVal);
  if (StoreHooks::spendCash) StoreHooks::spendCash(price);
  IapCanvas* canvas = iapCanvas.get();
  if (canvas) canvas->CheckCardsEconomy();
  if (IapDataSaver* store = canvas ? canvas->iapDataSaver.get() : nullptr)
    store->SetCardsPurchased(canvas->SlotOf(this), true);
  Purchased();
  if (canvas) canvas->RewardCards(particleStartPos.get(), addVal, addVal);
  purchased = true;
  if (ArmoryUI* armory = canvas ? canvas->armoryUI.get() : nullptr) armory->CheckCardsEconomy();
  // Reported after spendCash, so Cash() is the balance left: 20000 held at a price of 15000
  // reports 5000.
  if (pluginScript* analytics = pluginScript::Instance.get())
    analytics->MoneyTransaction(true, price, Cash(), "ExtraCards", "cash", "SHOP");
}
