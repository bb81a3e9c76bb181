/*
 * Drives a skin card from set-up to purchase, working out its sale state afresh from ownership,
 * level and cash whenever the price is drawn. SetShop comes first, because it copies ownership
 * from the armory store into isUnlocked, which the later steps read; OnCall then refreshes status
 * and price. BuyItem either spends cash and unlocks at once or passes RewardSkin to the rewarded
 * video, and both ways meet in Unlock. Cards share the manager's currentSkinSelectedObj, through
 * which selecting one card unselects the one before.
 */
#include "shop/skins/shopItems.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/scene/Reflection.h"
#include "foundation/ads/RvImpressCaller.h"
#include "foundation/ads/admanager.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/VibrationManager.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "shop/stage/shopObj.h"
#include "shop/shopmanager.h"

ENG_COMPONENT(shopItems, eng::Behaviour)
ENG_FIELDS(shopItems, UnlocklevelNo, reachLevelText, ItemNameText, BorderImg, itemImg, isEpic, lockObj, OwnedSprite,
           ownedTextColor, UnlockedColor, lockedColor, SelectedObj, SlecetedImg, selectedNo, RvButton, Money,
           ItemPriceText, cashButton, isRv, RvColor, skipItsObj, UnLockedItemObj, LockedItemObj, sI, isUnlocked, sM,
           armoryUI, sO, Indicator, rVI, rvLoction)
ENG_METHODS(shopItems, SetShop, OnCall, OnButtonPress, BuyItem, SetReward)

namespace {
constexpr int kLargePrice = 100000;
constexpr int kLargePriceFontSize = 45;

void Show(const eng::Ref<eng::GameObject>& obj, bool on) {
  if (obj) obj->SetActive(on);
}
}  // namespace

// ---- rules -----------------------------------------------------------------------

shopItems::CardState shopItems::StateOf(bool owned, int levelNoPref, int unlockLevelNo, int cash, int money) {
  // Ownership is tested first, so an owned skin stays owned whatever its level or price.
  if (owned) return CardState::Owned;
  // The counter is 0-based: for unlock level 5, a counter of 3 (displayed level 4) is locked and a
  // counter of 4 is not.
  if (unlockLevelNo > levelNoPref + 1) return CardState::LockedByLevel;
  // Cash equal to the price is enough for a cash sale.
  return cash < money ? CardState::OnSaleVideo : CardState::OnSaleCash;
}

int shopItems::PriceFontSize(int money, int current) { return money >= kLargePrice ? kLargePriceFontSize : current; }

// ---- where the card reads the scene ----------------------------------------------

shopmanager* shopItems::Manager() const { return sM ? sM.get() : shopmanager::Instance.get(); }

shopObj* shopItems::Stage() const {
  // The card's own reference wins over the manager's. Both may be missing, so callers check the
  // result for null.
  if (sO) return sO.get();
  shopmanager* manager = Manager();
  return manager ? manager->sO.get() : nullptr;
}

ArmoryUI* shopItems::Armory() const {
  if (armoryUI) return armoryUI.get();
  shopmanager* manager = Manager();
  return manager ? manager->armoryUI.get() : nullptr;
}

shopItems::CardState shopItems::CurrentState() const {
  const shopmanager* manager = Manager();
  // Without a manager both values read as 0: a card not owned is then locked if its unlock level
  // is above 1, and otherwise offers its video if it has a price.
  const int level = manager ? manager->HudLevelNo() : 0;
  const int cash = manager ? manager->HudCash() : 0;
  return StateOf(isUnlocked, level, UnlocklevelNo, cash, Money);
}

// ---- set-up and views ------------------------------------------------------------

void shopItems::SetShop() {
  shopmanager* manager = Manager();
  const ArmoryDataSaver* store = manager ? manager->armoryData.get() : nullptr;
  // A flag already set on the card is enough; the store is asked only when it is not.
  if (isUnlocked || (store && store->CheckSkinUnlock(isEpic, sI))) {
    isUnlocked = true;
    ActiveItem();
    if (eng::Image* picture = itemImg.get()) picture->color = eng::Color(1, 1, 1, 1);
  } else if (manager) {
    // The lists are appended to without a look for an existing entry, so a second set-up of a card
    // not owned would list it twice.
    if (isEpic) {
      manager->epicSkinsShopDaily.push_back(this);
      manager->epicSkinsShopReward.push_back(this);
    } else {
      manager->commonSkinsShopReward.push_back(this);
    }
  }
  SetPriceValue(true);
}

void shopItems::ActiveItem() {
  if (eng::Image* frame = BorderImg.get(); frame && OwnedSprite) frame->sprite = OwnedSprite;
  Show(lockObj, false);
  if (eng::Text* status = reachLevelText.get()) {
    status->text = "Owned";
    status->color = ownedTextColor;
  }
  // This object carries the status label, so it is shown for an owned card too, now reading
  // "Owned".
  Show(LockedItemObj, true);
}

void shopItems::SetPriceValue(bool isStart) {
  const CardState state = CurrentState();
  if (state == CardState::Owned) {
    if (eng::Text* name = ItemNameText.get()) name->color = UnlockedColor;
    return;
  }
  // A locked card keeps its look here; its level text comes from StarTFunction.
  if (state == CardState::LockedByLevel) return;
  if (eng::Text* name = ItemNameText.get()) name->color = UnlockedColor;
  if (eng::Image* frame = BorderImg.get()) {
    if (OwnedSprite) frame->sprite = OwnedSprite;
    frame->color = lockedColor;
  }
  Show(LockedItemObj, false);
  Show(UnLockedItemObj, true);
  if (eng::Text* price = ItemPriceText.get()) {
    // The present size goes in so that a lower price leaves it alone: 99999 keeps the label's
    // size, 100000 sets 45.
    price->fontSize = PriceFontSize(Money, price->fontSize);
    price->text = std::to_string(Money);
  }
  if (state == CardState::OnSaleVideo) {
    Show(RvButton, true);
    if (eng::Image* button = cashButton.get()) button->color = RvColor;
    // BuyItem goes by this flag, so the button does what the card last showed.
    isRv = true;
    const shopmanager* manager = Manager();
    Show(skipItsObj, manager && manager->HoldsSkipTicket());
    // The set-up draw passes true and reports no impression; OnCall and a purchase short of cash
    // pass false and do.
    if (RvImpressCaller* impression = rVI.get(); impression && !isStart) impression->CallImpression(rvLoction);
  } else {
    Show(RvButton, false);
    if (eng::Image* button = cashButton.get()) {
      button->gameObject()->SetActive(true);
      button->color = eng::Color(1, 1, 1, 1);
    }
    isRv = false;
  }
}

void shopItems::StarTFunction() {
  shopmanager* manager = Manager();
  if (isUnlocked) {
    const ArmoryDataSaver* store = manager ? manager->armoryData.get() : nullptr;
    // The skin saved as current takes the same path as a tap, so it is equipped again, put on the
    // stage and accompanied by the tap sound.
    if (store && store->CheckCurrentSkinSelected(isEpic, sI))
      OnButtonPress();
    else
      UnSelected();
  } else if ((manager ? manager->HudLevelNo() : 0) < UnlocklevelNo) {
    Show(LockedItemObj, true);
    if (eng::Text* status = reachLevelText.get()) status->text = "Reach Level " + std::to_string(UnlocklevelNo);
  } else {
    Show(UnLockedItemObj, true);
  }
  if (isEpic && manager && sI == manager->skinShopindiPref) Show(Indicator, true);
}

void shopItems::OnCall() {
  StarTFunction();
  // The price view must come second, as it has the last word. With unlock level 5 and a counter of
  // 4, StarTFunction shows the level text; SetPriceValue then finds the card on sale, hides that
  // label and shows the purchase controls.
  SetPriceValue(false);
}

// ---- tap, purchase, unlock -------------------------------------------------------

void shopItems::OnButtonPress() {
  shopmanager* manager = Manager();
  shopObj* stage = Stage();
  if (isUnlocked) {
    SetItem();
    Show(UnLockedItemObj, false);
    const ArmoryUI* armory = Armory();
    const ArmoryItem* page = armory ? armory->CurrentArmoryItem.get() : nullptr;
    // Owning the skin is not enough to show the stage as unlocked: while the armory is open on an
    // item that is not active, UnlockMethod is held back.
    const bool armoryItemNotOwned = manager && manager->isArmoryopen && page && !page->isItemActive;
    if (stage && !armoryItemNotOwned) stage->UnlockMethod();
    if (manager && manager->skinShopindiPref == sI) {
      manager->SetIndiPref(-1);
      manager->TurnOffIndicator();
      Show(Indicator, false);
    }
  } else if (stage) {
    stage->LockMethod();
  }
  SetSelectedImg();
  // For a skin not owned this is the call that previews it; for an owned one SetItem has already
  // made the same call.
  if (stage) stage->ChangeJetSkin(selectedNo, sI);
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play("tap");
}

void shopItems::BuyItem() {
  shopmanager* manager = Manager();
  // The mode is the one last drawn, so cash gained since then does not turn a video card into a
  // cash purchase until SetPriceValue runs again.
  if (!isRv) {
    // The balance may have changed since the price view was drawn: a short
    // balance turns the card to its video mode and spends nothing.
    const int cash = manager ? manager->HudCash() : 0;
    if (!manager || cash < Money) {
      eng::Debug::Log("shopItems:: " + std::to_string(cash) + " cash does not cover " + std::to_string(Money) +
                      "; the card offers its video instead.");
      SetPriceValue(false);
      return;
    }
    // The cash goes before the unlock, so UpdateShopPrice at the end of Unlock runs with the price
    // already taken off.
    const int balance = manager->SpendCash(Money);
    if (pluginScript* analytics = pluginScript::Instance.get())
      analytics->MoneyTransaction(true, Money, balance, "shop", "cash", gameObject()->name() + rvLoction);
    Unlock();
    if (ArmoryUI* armory = Armory()) armory->CheckCardsEconomy();
    return;
  }
  const std::string location = std::string(isEpic ? "Epic Skin" : "Common Skin") + rvLoction + "Shop";
  // Nothing is unlocked here; that waits for RewardSkin to be called with true.
  admanager::RewardButtonFor(location, this, &shopItems::RewardSkin, skipItsObj.get());
}

void shopItems::RewardSkin(bool isSucess) {
  // A video without success leaves the card as it was, still on sale.
  if (!isSucess) return;
  Unlock();
  if (ArmoryUI* armory = Armory()) {
    armory->CheckCardSkipIts();
    armory->CheckRVSkips();
  }
}

void shopItems::Unlock() {
  // The flag must be set before SetItem, whose call to Selected reads it to show the equipped mark
  // and the white tint.
  isUnlocked = true;
  shopmanager* manager = Manager();
  if (manager)
    if (ArmoryDataSaver* store = manager->armoryData.get()) store->SetSkinUnlock(isEpic, sI);
  SetItem();
  Show(UnLockedItemObj, false);
  Show(lockObj, false);
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play("unlock");
  shopObj* stage = Stage();
  if (stage && stage->smokePart) stage->smokePart->Play();
  if (VibrationManager* haptics = VibrationManager::instance.get()) haptics->VibrateSuccess();
  if (stage) stage->UnlockMethod();
  if (manager) {
    auto leave = [this](std::vector<eng::Ref<shopItems>>& list) {
      // Entries are matched by identity and every match goes, so a card listed twice leaves
      // completely and one not listed changes nothing.
      std::erase_if(list, [this](const eng::Ref<shopItems>& s) { return s.get() == this; });
    };
    if (isEpic) {
      leave(manager->epicSkinsShopDaily);
      leave(manager->epicSkinsShopReward);
    } else {
      leave(manager->commonSkinsShopReward);
    }
  }
  // SetItem has marked this card only; this step also clears the marks of the card selected before
  // and records the new one.
  SetSelectedImg();
  // This comes last, when the card is already owned, saved and off the lists.
  if (manager) manager->UpdateShopPrice();
}

// ---- selection -------------------------------------------------------------------

void shopItems::SetItem() {
  shopmanager* manager = Manager();
  if (manager) {
    if (ArmoryDataSaver* store = manager->armoryData.get()) store->SetCurrentSkinSlected(isEpic, sI, true);
    manager->UnlockJetSkin(isEpic, sI);
  }
  if (shopObj* stage = Stage()) stage->ChangeJetSkin(selectedNo, sI);
  Selected();
  ActiveItem();
}

void shopItems::Selected() {
  if (!SelectedObj.empty()) Show(SelectedObj[0], true);
  // The second mark follows ownership, so a skin that is only previewed gets the frame without it.
  if (SelectedObj.size() > 1) Show(SelectedObj[1], isUnlocked);
  if (eng::Image* tint = SlecetedImg.get())
    tint->color = isUnlocked ? eng::Color(1, 1, 1, 1) : eng::Color(0, 0, 0, 0.4f);
}

void shopItems::UnSelected() {
  for (const auto& mark : SelectedObj) Show(mark, false);
}

void shopItems::SetSelectedImg() {
  shopmanager* manager = Manager();
  // Without a manager no earlier card is known, so only this card's marks change.
  if (!manager) {
    Selected();
    return;
  }
  // A repeated tap on the same card skips the unselect, so its marks are not switched off and on
  // again.
  if (shopItems* previous = manager->currentSkinSelectedObj.get(); previous && previous != this) previous->UnSelected();
  manager->currentSkinSelectedObj = this;
  Selected();
}

void shopItems::SetReward(int planeNo) {
  shopObj* stage = Stage();
  if (!stage) return;
  // The plane comes before the skin, so the skin goes on plane planeNo and not on the one shown
  // before. This method itself neither saves, equips nor selects the skin.
  stage->ChangeJet(planeNo, false);
  stage->LockMethod();
  stage->ChangeJetSkin(selectedNo, sI);
}
