/*
 * Keeps the armory's records in memory as the working state and mirrors each to its own JSON file.
 * Awake sets the order: copy the scene's values, read the files, fit them to the catalogue, settle
 * the bomb order, then derive abilities, unlock levels and counts from the result. Saves go
 * through Persist and WriteFile, which share the unsaved_ flags, so that a failed write is
 * remembered and tried again. The bomb order is applied from Awake, Start and the remote-config
 * event, because its experiment value may become readable late. The star methods change memory
 * only; SaveLootData writes their result.
 */
#include "progression/stores/ArmoryDataSaver.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/PlayerBase.h"
#include "combat/boss/ShooterCntrl.h"
#include "combat/gun/planegunmanager.h"
#include "engine/core/Debug.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveFile.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "foundation/switches/GreenBombFeature.h"
#include "progression/armory/ArmoryItemUnlock.h"
#include "progression/armory/LevelItemUnlockedPanel.h"
#include "progression/catalogue/ArmoryDataStorage.h"
#include "progression/catalogue/LootBoxData.h"
#include "progression/catalogue/SavingNameSO.h"
#include "progression/stores/ArmoryDataSaverInternal.h"
#include "progression/stores/IapDataSaver.h"
#include "progression/stores/RecordFile.h"
#include "run/plane/planeCntrlr.h"
#include "run/stack/newrocketContrlr.h"
#include "shop/shopmanager.h"

ENG_COMPONENT(ArmoryDataSaver, eng::Behaviour)
ENG_FIELDS(ArmoryDataSaver, armoryData, saveData, lootBoxData, iapData, isPlaneRocketLevel, rocket, gun, plane, skins,
           cards, lootBox, indicators, rocketAbilities, planeAbilities, gunAbilities, totalItemsUnlocked, rVCardAcess,
           sM, planegM, sC, rC, _planeController, armoryUnlockItem, levelItemUnlockedPanel)
ENG_METHODS(ArmoryDataSaver, SaveRocketData, SavePlaneData, SaveGunData, SaveSkinData, SaveCardData, SaveLootData,
            SaveIndicatorData, SaveRVAccess, LoadAllData, SetLootboxLevel)

using namespace armory_data_saver;

namespace {

constexpr std::string_view kOwner = "ArmoryDataSaver";

// An empty category has no valid index, and std::clamp is undefined when the upper bound is below
// the lower one, so the value passes through unchanged.
int Clamp(int v, int count) { return count <= 0 ? v : std::clamp(v, 0, count - 1); }

}  // namespace

// ---- lifecycle -------------------------------------------------------------------

void ArmoryDataSaver::Awake() {
  // These copies must be taken before LoadAllData overwrites the records; LoadOne takes from them
  // the lists that a file lacks.
  sceneRocket_ = rocket;
  sceneGun_ = gun;
  scenePlane_ = plane;
  sceneCards_ = cards;
  sceneAccess_ = rVCardAcess;
  // Comes before SetNextStarsCount, which reads the star counts from this same crate table.
  if (LootBoxData* crates = lootBoxData.get()) crates->ApplyEcoSet(EcoSet());
  LoadAllData();
  // The order is settled before LoadMainData hands out the equipped bomb and before the abilities
  // are computed, so both work on the final positions.
  ApplyGreenBombOrderIfNeeded();
  LoadMainData();
  CalculateAllAbilities();
  GetBaseLevel();
  SetNextStarsCount();
  CountUnlockedItems();
  if (!eng::Prefs::HasKey(kInstallationMarker)) {
    ChangeUnlockData();
    // The marker comes last, so a run stopped before the three files were
    // written rebuilds them again next time.
    if (!unsaved_[kRocket] && !unsaved_[kPlane] && !unsaved_[kGun]) eng::Prefs::SetInt(kInstallationMarker, 1);
    // The rebuild may have changed unlock flags, so what was derived from them above is computed
    // again.
    GetBaseLevel();
    CountUnlockedItems();
  }
  // The skin record is read: the skin cards learn what is owned, and the
  // shop manager's lists of skins not owned are filled.
  if (shopmanager* shop = sM.get()) shop->EnsureShopItemsInitialized();
}

void ArmoryDataSaver::LoadMainData() {
  // Each target is optional: a scene that lacks one simply skips it.
  if (shopmanager* shop = sM.get()) {
    shop->selectedPlaneNo = plane.currentPlaneNo;
    shop->isEpicSkins = skins.isEpicSkin;
    shop->SKinSelectedNo = skins.selectedSkinNo;
  }
  if (isPlaneRocketLevel) {
    if (planegunmanager* planeGun = planegM.get()) planeGun->gunNo = gun.currentGunNo;
    if (newrocketContrlr* stack = rC.get()) stack->ChangeRocket(rocket.currentRocketNo);
  }
}

void ArmoryDataSaver::Start() {
  // A second try for an experiment value that was not readable in Awake; if the order is already
  // right, nothing changes.
  ApplyGreenBombOrderIfNeeded();
  UnlockItemsByLevel();
}

void ArmoryDataSaver::OnEnable() {
  OV_RemoteConfigHelper::OnRemoteReady += eng::Bind(this, &ArmoryDataSaver::ApplyGreenBombOrderIfNeeded);
}

void ArmoryDataSaver::OnDisable() {
  // Must name the same object and method as the subscription in OnEnable. The event is static and
  // outlives the component, so a handler left behind would still be called after this store is
  // disabled.
  OV_RemoteConfigHelper::OnRemoteReady -= eng::Bind(this, &ArmoryDataSaver::ApplyGreenBombOrderIfNeeded);
}

// ---- files -------------------------------------------------------------------------

std::string ArmoryDataSaver::PathOf(FileId id) const {
  // The names the debug panel's sample files use; a scene without its name
  // table still keeps its state under them.
  static constexpr std::array<const char*, kFileCount> kFallback = {
      "ArmoryRocket", "ArmoryPlane", "ArmoryGun",       "ArmorySkin",
      "ArmoryCard",   "ArmoryLoot",  "ArmoryIndicator", "ArmoryRVAcessCards"};
  std::string name;
  if (const SavingNameSO* names = saveData.get()) {
    switch (id) {
      case kRocket: name = names->RocketSaveName; break;
      case kPlane: name = names->PlaneSaveName; break;
      case kGun: name = names->GunSaveName; break;
      case kSkin: name = names->skinSaveName; break;
      case kCard: name = names->cardSaveName; break;
      case kLoot: name = names->lootSaveName; break;
      case kIndicator: name = names->indicatorSaveName; break;
      case kRVAccess: name = names->RVAccessSaveName; break;
      case kFileCount: break;
    }
  }
  // kFallback is indexed by FileId, so its entries must stay in the enum's order.
  if (name.empty()) {
    name = kFallback[id];
    eng::Debug::LogWarning("ArmoryDataSaver:: saveData has no name for this file; using \"" + name + "\".");
  }
  return RecordFile::PathFor(name);
}

std::string ArmoryDataSaver::SavePath(std::string_view file) const {
  // Also in FileId order, since the position found is cast to the id: "gun" stands at 2, which is
  // kGun. An unknown name gives an empty path.
  static constexpr std::array<std::string_view, kFileCount> kKeys = {"rocket", "plane", "gun",       "skin",
                                                                     "card",   "loot",  "indicator", "rvaccess"};
  for (int i = 0; i < kFileCount; ++i)
    if (kKeys[static_cast<std::size_t>(i)] == file) return PathOf(static_cast<FileId>(i));
  return {};
}

bool ArmoryDataSaver::WriteFile(FileId id) {
  const std::string path = PathOf(id);
  bool ok = false;
  switch (id) {
    case kRocket: ok = RecordFile::TrySave(path, rocket, kOwner); break;
    case kPlane: ok = RecordFile::TrySave(path, plane, kOwner); break;
    case kGun: ok = RecordFile::TrySave(path, gun, kOwner); break;
    case kSkin: ok = RecordFile::TrySave(path, skins, kOwner); break;
    case kCard: ok = RecordFile::TrySave(path, cards, kOwner); break;
    case kLoot: ok = RecordFile::TrySave(path, lootBox, kOwner); break;
    case kIndicator: ok = RecordFile::TrySave(path, indicators, kOwner); break;
    case kRVAccess: ok = RecordFile::TrySave(path, rVCardAcess, kOwner); break;
    case kFileCount: break;
  }
  if (ok) eng::Debug::Log("ArmoryDataSaver:: saved " + path);
  // Set on failure and cleared on success. Persist reads the flags to find files to write again,
  // and Awake reads them to decide whether the installation marker may be set.
  unsaved_[id] = !ok;
  return ok;
}

void ArmoryDataSaver::Persist(FileId id) {
  // If this write fails, the others are not tried now. After a success, each file still flagged is
  // written with its record's present content, not the content of the failed attempt: if a card
  // save failed earlier, the next successful gun save also writes the cards. The loop calls
  // WriteFile rather than Persist, so it cannot recurse.
  if (!WriteFile(id)) return;
  for (int other = 0; other < kFileCount; ++other)
    if (other != id && unsaved_[static_cast<std::size_t>(other)]) WriteFile(static_cast<FileId>(other));
}

void ArmoryDataSaver::SaveRocketData() { Persist(kRocket); }
void ArmoryDataSaver::SavePlaneData() { Persist(kPlane); }
void ArmoryDataSaver::SaveGunData() { Persist(kGun); }
void ArmoryDataSaver::SaveSkinData() { Persist(kSkin); }
void ArmoryDataSaver::SaveCardData() { Persist(kCard); }
void ArmoryDataSaver::SaveLootData() { Persist(kLoot); }
void ArmoryDataSaver::SaveIndicatorData() { Persist(kIndicator); }
void ArmoryDataSaver::SaveRVAccess() { Persist(kRVAccess); }

namespace {
// Reads one file into `record`; lists named in `lists` that the file lacks
// take the scene's record's value.
template <class T, class... L>
void LoadOne(const std::string& path, T& record, const T& scene, const char* missingLine, const char* loadedLine,
             std::pair<const char*, L T::*>... lists) {
  // Holds the file's JSON, so that a list the file lacks can be told from one it holds empty. Only
  // the former takes the scene's value; an empty list stays empty here and is padded later by
  // FitToCatalogue where that covers it.
  nlohmann::json keys;
  switch (RecordFile::TryLoad(path, record, kOwner, &keys)) {
    case RecordFile::Read::Missing: eng::Debug::Log(missingLine); return;
    case RecordFile::Read::Unreadable: return;
    case RecordFile::Read::Loaded: break;
  }
  ((keys.contains(lists.first) ? void() : void(record.*(lists.second) = scene.*(lists.second))), ...);
  eng::Debug::Log(loadedLine);
}
}  // namespace

void ArmoryDataSaver::LoadRocketData() {
  LoadOne(PathOf(kRocket), rocket, sceneRocket_, "There is no Rocketfiles to load!", "Loaded ROcketData",
          std::pair{"totalUnlockedList", &RocketData::totalUnlockedList}, std::pair{"upgrades", &RocketData::upgrades});
  FitStoredLevels(kRocket, rocket.upgrades);
  // This fits the lists of all three categories, not just the bombs. Records whose files are read
  // later are fitted again by their own load, since reading can bring back a shorter list.
  FitToCatalogue();
}

void ArmoryDataSaver::LoadPlaneData() {
  LoadOne(PathOf(kPlane), plane, scenePlane_, "There is no Planefiles to load!", "Loaded PlaneData",
          std::pair{"totalUnlockedList", &PlaneData::totalUnlockedList}, std::pair{"upgrades", &PlaneData::upgrades});
  FitStoredLevels(kPlane, plane.upgrades);
  FitToCatalogue();
}

void ArmoryDataSaver::LoadGunData() {
  LoadOne(PathOf(kGun), gun, sceneGun_, "There is no Gunfiles to load!", "Loaded GunData",
          std::pair{"totalUnlockedList", &GunData::totalUnlockedList}, std::pair{"upgrades", &GunData::upgrades});
  FitStoredLevels(kGun, gun.upgrades);
  FitToCatalogue();
}

void ArmoryDataSaver::LoadSkinData() {
  // Reading overwrites skins, so the fallback needs a copy. It is what the record holds at the
  // time of the call, which on the first load is the scene's value.
  const SkinData scene = skins;
  LoadOne(PathOf(kSkin), skins, scene, "There is no Skinfiles to load!", "Loaded SkinData",
          std::pair{"rareSkinsUnlock", &SkinData::rareSkinsUnlock},
          std::pair{"epicSkinsUnlock", &SkinData::epicSkinsUnlock});
}

void ArmoryDataSaver::LoadCardData() {
  LoadOne(PathOf(kCard), cards, sceneCards_, "There is no Cardfiles to load!", "Loaded CardData",
          std::pair{"currentRocketCards", &CardsData::currentRocketCards},
          std::pair{"currentPlaneCards", &CardsData::currentPlaneCards},
          std::pair{"currentGunCards", &CardsData::currentGunCards});
  FitToCatalogue();
}

void ArmoryDataSaver::LoadLootData() {
  const LootBoxClass scene = lootBox;
  LoadOne(PathOf(kLoot), lootBox, scene, "There is no Lootfiles to load!", "Loaded LootData");
}

void ArmoryDataSaver::LoadIndicatorData() {
  const IndicatorsClass scene = indicators;
  LoadOne(PathOf(kIndicator), indicators, scene, "There is no Indicatorfiles to load!", "Loaded IndiactorData");
}

void ArmoryDataSaver::LoadRVAcess() {
  LoadOne(PathOf(kRVAccess), rVCardAcess, sceneAccess_, "There is no RVAccessData to load!", "Loaded RVAccessData",
          std::pair{"rocketsUnlocked", &RVCardAcess::rocketsUnlocked},
          std::pair{"planesUnlocked", &RVCardAcess::planesUnlocked},
          std::pair{"gunsUnlocked", &RVCardAcess::gunsUnlocked});
  FitToCatalogue();
}

void ArmoryDataSaver::LoadAllData() {
  LoadRocketData();
  LoadPlaneData();
  LoadGunData();
  LoadSkinData();
  LoadCardData();
  LoadLootData();
  LoadIndicatorData();
  LoadRVAcess();
}

void ArmoryDataSaver::FitToCatalogue() {
  const ArmoryDataStorage* catalogue = armoryData.get();
  // Without a catalogue there is no size to fit to, so lists and equipped indexes stay as they
  // were read.
  if (!catalogue) return;
  const int bombs = catalogue->ItemCount(0);
  const int planes = catalogue->ItemCount(1);
  const int guns = catalogue->ItemCount(2);
  auto fitUnlocks = [](std::vector<bool>& list, int size) {
    // The size is at least 1 so that entry 0 exists even for an empty category. Five stored flags
    // in a category of seven items gain two false entries.
    Fit(list, std::max(size, 1), false);
    list[0] = true;  // the first item of a category is always available
  };
  fitUnlocks(rocket.totalUnlockedList, bombs);
  fitUnlocks(plane.totalUnlockedList, planes);
  fitUnlocks(gun.totalUnlockedList, guns);
  Fit(rocket.upgrades, bombs, 0);
  Fit(plane.upgrades, planes, 0);
  Fit(gun.upgrades, guns, 0);
  Fit(cards.currentRocketCards, bombs, 0);
  Fit(cards.currentPlaneCards, planes, 0);
  Fit(cards.currentGunCards, guns, 0);
  Fit(rVCardAcess.rocketsUnlocked, bombs, false);
  Fit(rVCardAcess.planesUnlocked, planes, false);
  Fit(rVCardAcess.gunsUnlocked, guns, false);
  auto clampEquipped = [this](int& equipped, int count, const char* what, const char* field, FileId id) {
    // With 8 bombs, an equipped 9 becomes 7 and -1 becomes 0, while 3 returns early without a log
    // line. Only the record in memory is corrected here; the new index reaches the file with that
    // record's next save.
    const int fitted = Clamp(equipped, count);
    if (fitted == equipped) return;
    eng::Debug::LogWarning("ArmoryDataSaver:: equipped " + std::string(what) + " " + std::to_string(equipped) +
                           " is not in the catalogue; using " + std::to_string(fitted) + ".");
    eng::SaveFile(PathOf(id))
        .KeepRepaired(std::string(field) + " " + std::to_string(equipped) + " -> " + std::to_string(fitted));
    equipped = fitted;
  };
  clampEquipped(rocket.currentRocketNo, bombs, "bomb", "currentRocketNo", kRocket);
  clampEquipped(plane.currentPlaneNo, planes, "plane", "currentPlaneNo", kPlane);
  clampEquipped(gun.currentGunNo, guns, "gun", "currentGunNo", kGun);
}

// ---- green-bomb order and installation rebuild ------------------------------------------

void ArmoryDataSaver::ApplyGreenBombOrderIfNeeded() {
  bool greenFirst = false;
  // While the value cannot be read the catalogue keeps its order, and a later call decides.
  if (!GreenBombFeature::TryGetEnabled(greenFirst)) return;
  ArmoryDataStorage* catalogue = armoryData.get();
  if (!catalogue || catalogue->rockets.size() < 2) return;
  const bool swapped = GreenBombFeature::EnsureFirstTwoOrderByName(
      &catalogue->rockets, greenFirst,
      [](const eng::Ref<RocketDataClass>& bomb) { return bomb ? bomb->title : std::string(); });
  // No swap means the order was already right. Going on would exchange the progression data of two
  // bombs that had not moved, so repeated calls depend on this exit.
  if (!swapped) return;
  // Example: bombs A and B with unlockNo 0 and 3 now stand as B, A with 3, 0. Exchanging the
  // numbers gives B 0 and A 3, so the first position still unlocks at 0.
  RocketDataClass* first = catalogue->rockets[0].get();
  RocketDataClass* second = catalogue->rockets[1].get();
  if (!first || !second) return;
  // The positions keep their progression data: swap it back between the two.
  std::swap(first->unlockNo, second->unlockNo);
  std::swap(first->newUnlockLevelNo, second->newUnlockLevelNo);
  std::swap(first->abilities, second->abilities);
  std::swap(first->cashAmount, second->cashAmount);
  std::swap(first->AddCashAmount, second->AddCashAmount);
  // Saved levels belong to positions and are not exchanged; the two values are computed afresh
  // from them. In lists shorter than two there is nothing to refresh yet.
  if (rocketAbilities.size() >= 2 && rocket.upgrades.size() >= 2) {
    rocketAbilities[0] = RocketValuesAt(0, rocket.upgrades[0]);
    rocketAbilities[1] = RocketValuesAt(1, rocket.upgrades[1]);
  }
  GetBaseLevel();
}

void ArmoryDataSaver::ChangeUnlockData() {
  const ArmoryDataStorage* catalogue = armoryData.get();
  // The stored counters are compared one higher; the saturating add keeps a counter at the integer
  // limit from wrapping to a negative number.
  const int levelShown = eng::RtMath::SaturatingAdd(eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0), 1);
  const int baseShown = eng::RtMath::SaturatingAdd(PlayerBase::GetBaseLevel(), 1);
  const bool levelLocks = EquipLockLevels();
  for (int category = 0; category < 3; ++category) {
    std::vector<bool>& list = *UnlockList(category);
    if (!list.empty()) list[0] = true;
    for (int i = 1; i < static_cast<int>(list.size()); ++i) {
      // Entries past the catalogue's end have no unlock numbers to compare with and keep their
      // flag.
      if (!catalogue || i >= catalogue->ItemCount(category)) continue;
      const bool premium = category == 1 && catalogue->IsPremiumPlane(i);
      // The base rule only opens items and leaves premium planes out; a flag that is already true
      // stays true.
      if (!premium && baseShown >= catalogue->UnlockBaseNo(category, i)) list[static_cast<std::size_t>(i)] = true;
      const int unlockLevel = catalogue->UnlockLevelNo(category, i);
      // The level rule comes last and overrides the base rule in both directions. With a stored
      // level of 9, levelShown is 10: an item with unlock level 9 is open, one with 10 is locked
      // even if the base rule just opened it. An unlock level of 0 leaves the flag alone.
      if (levelLocks && unlockLevel > 0) list[static_cast<std::size_t>(i)] = unlockLevel < levelShown;
    }
  }
  GetBaseLevel();
  SaveRocketData();
  SavePlaneData();
  SaveGunData();
}

// ---- crate stars ---------------------------------------------------------------------------

bool ArmoryDataSaver::AddStarsCount(int stars) {
  lootBox.currentStars = eng::RtMath::SaturatingAdd(lootBox.currentStars, stars);
  // With 8 stars, 10 needed and 5 added, the sum 13 earns a crate, leaves 3 and returns true. One
  // call earns at most one crate: 25 against 10 leaves 15, which counts towards the next call.
  // NextStarsCount itself is not changed here.
  if (lootBox.currentStars < lootBox.NextStarsCount) return false;
  lootBox.StarsLevel = eng::RtMath::SaturatingAdd(lootBox.StarsLevel, 1);
  lootBox.currentStars = eng::RtMath::SaturatingSub(lootBox.currentStars, lootBox.NextStarsCount);
  eng::Debug::Log("CurrentStarVal is " + std::to_string(lootBox.currentStars));
  return true;
}

// Raises the crate level by one, whatever the stars; currentStars and NextStarsCount stay as they
// are.
void ArmoryDataSaver::SetLootboxLevel() { lootBox.StarsLevel = eng::RtMath::SaturatingAdd(lootBox.StarsLevel, 1); }

void ArmoryDataSaver::SetNextStarsCount() {
  const LootBoxData* crates = lootBoxData.get();
  if (!crates) return;
  // With an empty table there is no last entry to clamp to, so NextStarsCount keeps the value it
  // had.
  if (crates->startsRequired.empty()) {
    eng::Debug::LogError("ArmoryDataSaver:: the crate table has no star counts.");
    return;
  }
  const int last = static_cast<int>(crates->startsRequired.size()) - 1;
  // Levels past the table's end go on using its last entry: with three star counts, level 7 reads
  // index 2.
  lootBox.NextStarsCount = crates->startsRequired[static_cast<std::size_t>(std::clamp(lootBox.StarsLevel, 0, last))];
}

void ArmoryDataSaver::CountUnlockedItems() {
  // Counts from the unlock lists as they stand, so it has to run again after they change. Planes
  // counted by the purchase store are added when the scene has one.
  totalItemsUnlocked = GetTotalUnlockCount(0) + GetTotalUnlockCount(1) + GetTotalUnlockCount(2);
  if (const IapDataSaver* store = iapData.get()) totalItemsUnlocked += store->GetTotalIapPlaneUnlocked();
}
