/*
 * Keeps one record of skip tickets, premium planes, offer flags and extra cards, and mirrors it to
 * a JSON file. Awake fills the record from the file; Start then finds the screens that display it.
 * Most changes edit the record and end in SaveIapData, but AddIapUnlockedPlane and SetExtraCards
 * touch memory only and need a save afterwards. Ticket changes also refresh the counter and raise
 * SkipItsChanged once the save has been attempted. Plane purchases go on to the armory, when there
 * is one, to unlock and equip cards.
 */
#include "progression/stores/IapDataSaver.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/json/Json.h"
#include "foundation/StoredValues.h"
#include "foundation/audio/VibrationManager.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/sdk/pluginScript.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/catalogue/SavingNameSO.h"
#include "progression/stores/RecordFile.h"
#include "run/hud/IngameUI.h"

ENG_COMPONENT(IapDataSaver, eng::Behaviour)
ENG_FIELDS(IapDataSaver, saveData, iapData, UI, armoryUI, isPlayerbase, vM, abM, isMenu)
ENG_METHODS(IapDataSaver, LoadIapData, SaveIapData, NotifySkipItsChanged)

void IapDataSaver::Awake() { LoadIapData(); }

void IapDataSaver::Start() {
  // A menu store skips the screen lookups and the first counter refresh; its record is already
  // loaded by Awake.
  if (isMenu) return;
  if (!UI) UI = IngameUI::Instance.get();
  if (!abM) abM = ABmanager::Instance.get();
  // An armory assigned beforehand wins; the HUD's own is only a substitute.
  if (IngameUI* ui = UI.get(); ui && !armoryUI) armoryUI = ui->armorUI.get();
  ShowSkipIts();
}

std::string IapDataSaver::SavePath() const {
  std::string baseName;
  if (const SavingNameSO* names = saveData.get()) baseName = names->IapSaveName;
  if (baseName.empty()) {
    // Without the name table the store still keeps its state, under the
    // name the debug panel's sample file uses.
    eng::Debug::LogWarning("IapDataSaver:: saveData has no IapSaveName; using \"IapData\".");
    baseName = "IapData";
  }
  return RecordFile::PathFor(baseName);
}

void IapDataSaver::RemoveRepeatedPlanes() {
  // One pass with a set of the planes seen: the first occurrence stays.
  std::vector<int>& planes = iapData.IapUnlockedPlanes;
  std::unordered_set<int> seen;
  seen.reserve(planes.size());
  // insert reports false for a plane already in the set, so {3, 5, 3} becomes {3, 5}. The order is
  // kept because BuyAllIapPlane takes the last entry as the current plane.
  planes.erase(std::remove_if(planes.begin(), planes.end(), [&](int plane) { return !seen.insert(plane).second; }),
               planes.end());
}

void IapDataSaver::LoadIapData() {
  // Both early returns leave iapData with the values it had before the call.
  switch (RecordFile::TryLoad(SavePath(), iapData, "IapDataSaver")) {
    case RecordFile::Read::Missing: eng::Debug::Log("There is no Iapfiles to load!"); return;
    case RecordFile::Read::Unreadable: return;
    case RecordFile::Read::Loaded: break;
  }
  RemoveRepeatedPlanes();
  eng::Debug::Log("Loaded IapData:" + eng::json::ToJson(iapData));
}

void IapDataSaver::SaveIapData() {
  // Repeats are dropped before writing, so the file and the record in memory hold the same list.
  RemoveRepeatedPlanes();
  std::string text;
  if (RecordFile::TrySave(SavePath(), iapData, "IapDataSaver", &text)) eng::Debug::Log("iaps SaveIapData:" + text);
}

void IapDataSaver::ShowSkipIts() {
  // On the player base the counter belongs to VibrationManager, and the in-game HUD is not tried
  // even when that manager is absent.
  if (isPlayerbase) {
    if (VibrationManager* haptics = vM ? vM.get() : VibrationManager::instance.get())
      haptics->SetSkipItsText(iapData.skipItsCount);
    return;
  }
  if (IngameUI* ui = UI ? UI.get() : IngameUI::Instance.get()) ui->SetSkipItsText(iapData.skipItsCount);
}

void IapDataSaver::AddSkipIts(int addVal) {
  iapData.skipItsCount = StoredValues::AddToBalance(iapData.skipItsCount, addVal);
  if (IngameUI* ui = UI ? UI.get() : IngameUI::Instance.get()) {
    ui->SetSkipItsText(iapData.skipItsCount);
    ui->ScaleSkipIts();
  }
  SaveIapData();
  NotifySkipItsChanged();
}

void IapDataSaver::UseSkipIts(const std::string& location) {
  // CheckSkipIts is the caller's test; this one keeps the count from going negative if the caller
  // skipped it.
  if (iapData.skipItsCount <= 0) {
    eng::Debug::LogWarning("IapDataSaver:: no skip ticket to spend at " + location + ".");
    return;
  }
  iapData.skipItsCount -= 1;
  ShowSkipIts();
  SaveIapData();
  NotifySkipItsChanged();
  // Reported after the deduction, so spending one of 3 tickets sends an amount of 1 and a balance
  // of 2.
  if (pluginScript* analytics = pluginScript::Instance.get())
    analytics->MoneyTransaction(true, 1, iapData.skipItsCount, location, "videoTickets", "NO SHOP");
}

void IapDataSaver::NotifySkipItsChanged() { SkipItsChanged.Invoke(iapData.skipItsCount); }

ArmoryItem* IapDataSaver::GetCurrentIapItem() const {
  const ArmoryUI* screen = armoryUI.get();
  const int plane = iapData.CurrentSlectedIapPlane;
  // The plane number doubles as the index into planeItems. A missing screen or a number outside
  // the list gives null, and callers must check for it.
  if (!screen || plane < 0 || plane >= static_cast<int>(screen->planeItems.size())) return nullptr;
  return screen->planeItems[static_cast<std::size_t>(plane)].get();
}

void IapDataSaver::AddIapUnlockedPlane(int planeNo) {
  iapData.CurrentSlectedIapPlane = planeNo;
  std::vector<int>& owned = iapData.IapUnlockedPlanes;
  // Granting an owned plane again adds no second entry, but still makes it the current one.
  if (std::find(owned.begin(), owned.end(), planeNo) == owned.end()) owned.push_back(planeNo);
  std::vector<int>& available = iapData.availableIapPlanes;
  available.erase(std::remove(available.begin(), available.end(), planeNo), available.end());
}

void IapDataSaver::BuyIapPlane(int planeNo) {
  AddIapUnlockedPlane(planeNo);
  // Must follow AddIapUnlockedPlane, which takes the plane off the available list: buying 4 from
  // {4} leaves it empty and sets the flag.
  if (iapData.availableIapPlanes.empty()) iapData.allPlanePurchased = true;
  SaveIapData();
  if (armoryUI) EquipPlane();
}

void IapDataSaver::EquipPlane() {
  ArmoryUI* screen = armoryUI.get();
  ArmoryItem* card = GetCurrentIapItem();
  // Without a screen or a card nothing is equipped; the purchase itself was already saved by
  // BuyIapPlane.
  if (!screen || !card) return;
  screen->CurrentArmoryItem = card;
  card->IapUnlockItem();
  screen->EquipItem();
  if (screen->isInfoPanelOpen) card->OpenArmoryIventory();
}

void IapDataSaver::BuyAllIapPlane() {
  std::vector<int>& owned = iapData.IapUnlockedPlanes;
  for (int plane : iapData.availableIapPlanes)
    if (std::find(owned.begin(), owned.end(), plane) == owned.end()) owned.push_back(plane);
  iapData.allPlanePurchased = true;
  // With {1} owned and {2, 4} available, owned becomes {1, 2, 4} and 4 becomes current.
  if (!owned.empty()) iapData.CurrentSlectedIapPlane = owned.back();
  ArmoryUI* screen = armoryUI.get();
  // The unlock loop walks a copy, so a change to the available list during IapUnlockItem cannot
  // invalidate it.
  const std::vector<int> granted = iapData.availableIapPlanes;
  if (screen)
    for (int plane : granted)
      if (plane >= 0 && plane < static_cast<int>(screen->planeItems.size()))
        if (ArmoryItem* card = screen->planeItems[static_cast<std::size_t>(plane)].get()) card->IapUnlockItem();
  iapData.availableIapPlanes.clear();
  SaveIapData();
  if (screen)
    if (ArmoryItem* card = GetCurrentIapItem()) {
      screen->CurrentArmoryItem = card;
      screen->EquipItem();
    }
}

// The offer flags are one-way: none of this store's setters turns one back to false.
void IapDataSaver::SetOneTimeOffer() {
  iapData.isOneTimeShown = true;
  SaveIapData();
}

void IapDataSaver::BuyOneTimeOffer() {
  iapData.isOneTimePurchased = true;
  SaveIapData();
}

void IapDataSaver::SetNOAdsPopUp() {
  iapData.isNoAdsPopUpShown = true;
  SaveIapData();
}

IapDataSaver::ExtraCards* IapDataSaver::Tile(int tile) {
  // Tiles are dealt a few at a time; an index past the end is a new tile.
  if (tile < 0 || tile > 100) {
    eng::Debug::LogWarning("IapDataSaver:: no extra-card tile " + std::to_string(tile) + ".");
    return nullptr;
  }
  // With 2 tiles stored, index 5 grows the list to 6 and the new tiles start at their defaults.
  // Growth may move the elements, so a returned pointer must not be kept across another call.
  if (tile >= static_cast<int>(iapData.extraCards.size()))
    iapData.extraCards.resize(static_cast<std::size_t>(tile) + 1);
  return &iapData.extraCards[static_cast<std::size_t>(tile)];
}

void IapDataSaver::SetExtraCards(int tile, int category, int itemIndex) {
  if (ExtraCards* t = Tile(tile)) t->cardIndex = eng::Vec2Int(category, itemIndex);
}

eng::Vec2Int IapDataSaver::GetExtraCard(int tile) const {
  // Reading never grows the list; an unknown tile yields a default index.
  if (tile < 0 || tile >= static_cast<int>(iapData.extraCards.size())) return {};
  return iapData.extraCards[static_cast<std::size_t>(tile)].cardIndex;
}

void IapDataSaver::SetCardsPurchased(int tile, bool bought) {
  if (ExtraCards* t = Tile(tile)) t->isPurchased = bought;
  SaveIapData();
}

bool IapDataSaver::GetCardsPurchased(int tile) const {
  return tile >= 0 && tile < static_cast<int>(iapData.extraCards.size()) &&
         iapData.extraCards[static_cast<std::size_t>(tile)].isPurchased;
}
