/*
 * Keeps a skin card, the armory store and the shop manager's prize lists in step. StarTFunction
 * either shows the card as owned or lists it as a possible prize; Unlock later records ownership,
 * equips the skin and takes the card out of those lists.
 */
#include "shop/shopItems.h"

#include <algorithm>

#include "engine/scene/Reflection.h"
#include "foundation/audio/AudioManager.h"
#include "foundation/audio/VibrationManager.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "shop/shopmanager.h"

ENG_COMPONENT(shopItems, eng::Behaviour)
ENG_FIELDS(shopItems, reachLevelText, ItemNameText, itemImg, isEpic, lockObj, sI, isUnlocked, sM)

shopmanager* shopItems::Manager() const { return sM ? sM.get() : shopmanager::Instance.get(); }

void shopItems::ShowOwned() {
  if (eng::Text* status = reachLevelText.get()) status->text = "Owned";
  if (eng::GameObject* lock = lockObj.get()) lock->SetActive(false);
  if (eng::Image* picture = itemImg.get()) picture->color = eng::Color(1, 1, 1, 1);
}

void shopItems::StarTFunction() {
  shopmanager* manager = Manager();
  const ArmoryDataSaver* store = manager ? manager->armoryData.get() : nullptr;
  // Either source is enough. Ownership found in the store is copied to the card, and an already
  // unlocked card shows as owned even without a manager.
  if (isUnlocked || (store && store->CheckSkinUnlock(isEpic, sI))) {
    isUnlocked = true;
    ShowOwned();
    return;
  }
  if (!manager) return;
  if (isEpic) {
    manager->epicSkinsShopDaily.push_back(this);
    manager->epicSkinsShopReward.push_back(this);
  } else {
    manager->commonSkinsShopReward.push_back(this);
  }
}

void shopItems::SetItem() {
  shopmanager* manager = Manager();
  if (!manager) return;
  if (ArmoryDataSaver* store = manager->armoryData.get()) store->SetCurrentSkinSlected(isEpic, sI, true);
  manager->UnlockJetSkin(isEpic, sI);
}

void shopItems::Unlock() {
  isUnlocked = true;
  shopmanager* manager = Manager();
  if (manager)
    if (ArmoryDataSaver* store = manager->armoryData.get()) store->SetSkinUnlock(isEpic, sI);
  SetItem();
  ShowOwned();
  if (AudioManager* audio = AudioManager::instance.get()) audio->Play("unlock");
  if (VibrationManager* haptics = VibrationManager::instance.get()) haptics->VibrateSuccess();
  if (!manager) return;
  // Removes every entry pointing to this card and leaves the list unchanged if there is none. The
  // epic and common branches must match those in StarTFunction, or an owned skin could remain a
  // prize.
  auto leave = [this](std::vector<eng::Ref<shopItems>>& list) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [this](const eng::Ref<shopItems>& s) { return s.get() == this; }),
        list.end());
  };
  if (isEpic) {
    leave(manager->epicSkinsShopDaily);
    leave(manager->epicSkinsShopReward);
  } else {
    leave(manager->commonSkinsShopReward);
  }
}
