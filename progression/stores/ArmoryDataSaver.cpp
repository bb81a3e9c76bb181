#include "progression/stores/ArmoryDataSaver.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "base/PlayerBase.h"
#include "combat/boss/ShooterCntrl.h"
#include "combat/gun/planegunmanager.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/SaveFile.h"
#include "foundation/RunPrefKeys.h"
#include "foundation/StoredValues.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "foundation/switches/GreenBombFeature.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/armory/ArmoryItemUnlock.h"
#include "progression/armory/ArmoryUI.h"
#include "progression/armory/LevelItemUnlockedPanel.h"
#include "progression/catalogue/ArmoryDataStorage.h"
#include "progression/catalogue/LootBoxData.h"
#include "progression/catalogue/SavingNameSO.h"
#include "progression/stores/IapDataSaver.h"
#include "progression/stores/RecordFile.h"
#include "run/hud/IngameUI.h"
#include "run/plane/planeCntrlr.h"
#include "run/stack/newrocketContrlr.h"
#include "shop/shopObj.h"
#include "shop/shopmanager.h"

ENG_COMPONENT(ArmoryDataSaver, eng::Behaviour)
ENG_FIELDS(ArmoryDataSaver, armoryData, saveData, lootBoxData, iapData, isPlaneRocketLevel, rocket, gun, plane, skins,
           cards, lootBox, indicators, rocketAbilities, planeAbilities, gunAbilities, totalItemsUnlocked, rVCardAcess,
           sM, planegM, sC, rC, _planeController, armoryUnlockItem, levelItemUnlockedPanel)
ENG_METHODS(ArmoryDataSaver, SaveRocketData, SavePlaneData, SaveGunData, SaveSkinData, SaveCardData, SaveLootData,
            SaveIndicatorData, SaveRVAccess, LoadAllData, SetLootboxLevel)

namespace {

constexpr std::string_view kOwner = "ArmoryDataSaver";
// Lists grow on a read or write past their end (premium planes added after a
// file was made); an index this large is a fault of the caller, not an item.
constexpr int kMaxGrowIndex = 10000;
// nextBaseLevel when nothing is left to unlock by base level.
constexpr int kNothingLeft = 1000;

const ABmanager* AB() { return ABmanager::Instance.get(); }

bool EquipLockLevels() {
  const ABmanager* ab = AB();
  return ab && ab->EquipLockLevelsEnabled();
}

int EcoSet() {
  const ABmanager* ab = AB();
  return ab ? ab->EcoSet() : 2;
}

template <class T>
bool Fit(std::vector<T>& list, int size, T fill) {
  if (size <= static_cast<int>(list.size())) return false;
  list.resize(static_cast<std::size_t>(size), fill);
  return true;
}

template <class T>
bool InRange(const std::vector<T>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size());
}

// Grows the list so that index i exists; false for an index that cannot be an
// item.
template <class T>
bool Reach(std::vector<T>& list, int i, T fill) {
  if (i < 0 || i > kMaxGrowIndex) return false;
  Fit(list, i + 1, fill);
  return true;
}

int Clamp(int v, int count) { return count <= 0 ? v : std::clamp(v, 0, count - 1); }

}  // namespace

// ---- lifecycle -------------------------------------------------------------------

void ArmoryDataSaver::Awake() {
  sceneRocket_ = rocket;
  sceneGun_ = gun;
  scenePlane_ = plane;
  sceneCards_ = cards;
  sceneAccess_ = rVCardAcess;
  if (LootBoxData* crates = lootBoxData.get()) crates->ApplyEcoSet(EcoSet());
  LoadAllData();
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
    GetBaseLevel();
    CountUnlockedItems();
  }
}

void ArmoryDataSaver::LoadMainData() {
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
  ApplyGreenBombOrderIfNeeded();
  UnlockItemsByLevel();
}

void ArmoryDataSaver::OnEnable() {
  OV_RemoteConfigHelper::OnRemoteReady += eng::Bind(this, &ArmoryDataSaver::ApplyGreenBombOrderIfNeeded);
}

void ArmoryDataSaver::OnDisable() {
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
  if (name.empty()) {
    name = kFallback[id];
    eng::Debug::LogWarning("ArmoryDataSaver:: saveData has no name for this file; using \"" + name + "\".");
  }
  return RecordFile::PathFor(name);
}

std::string ArmoryDataSaver::SavePath(std::string_view file) const {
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
  unsaved_[id] = !ok;
  return ok;
}

void ArmoryDataSaver::Persist(FileId id) {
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
  if (!catalogue) return;
  const int bombs = catalogue->ItemCount(0);
  const int planes = catalogue->ItemCount(1);
  const int guns = catalogue->ItemCount(2);
  auto fitUnlocks = [](std::vector<bool>& list, int size) {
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
  if (!GreenBombFeature::TryGetEnabled(greenFirst)) return;
  ArmoryDataStorage* catalogue = armoryData.get();
  if (!catalogue || catalogue->rockets.size() < 2) return;
  const bool swapped = GreenBombFeature::EnsureFirstTwoOrderByName(
      &catalogue->rockets, greenFirst,
      [](const eng::Ref<RocketDataClass>& bomb) { return bomb ? bomb->title : std::string(); });
  if (!swapped) return;
  RocketDataClass* first = catalogue->rockets[0].get();
  RocketDataClass* second = catalogue->rockets[1].get();
  if (!first || !second) return;
  // The positions keep their progression data: swap it back between the two.
  std::swap(first->unlockNo, second->unlockNo);
  std::swap(first->newUnlockLevelNo, second->newUnlockLevelNo);
  std::swap(first->abilities, second->abilities);
  std::swap(first->cashAmount, second->cashAmount);
  std::swap(first->AddCashAmount, second->AddCashAmount);
  if (rocketAbilities.size() >= 2 && rocket.upgrades.size() >= 2) {
    rocketAbilities[0] = RocketValuesAt(0, rocket.upgrades[0]);
    rocketAbilities[1] = RocketValuesAt(1, rocket.upgrades[1]);
  }
  GetBaseLevel();
}

void ArmoryDataSaver::ChangeUnlockData() {
  const ArmoryDataStorage* catalogue = armoryData.get();
  const int levelShown = eng::RtMath::SaturatingAdd(eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0), 1);
  const int baseShown = eng::RtMath::SaturatingAdd(PlayerBase::GetBaseLevel(), 1);
  const bool levelLocks = EquipLockLevels();
  for (int category = 0; category < 3; ++category) {
    std::vector<bool>& list = *UnlockList(category);
    if (!list.empty()) list[0] = true;
    for (int i = 1; i < static_cast<int>(list.size()); ++i) {
      if (!catalogue || i >= catalogue->ItemCount(category)) continue;
      const bool premium = category == 1 && catalogue->IsPremiumPlane(i);
      if (!premium && baseShown >= catalogue->UnlockBaseNo(category, i)) list[static_cast<std::size_t>(i)] = true;
      const int unlockLevel = catalogue->UnlockLevelNo(category, i);
      if (levelLocks && unlockLevel > 0) list[static_cast<std::size_t>(i)] = unlockLevel < levelShown;
    }
  }
  GetBaseLevel();
  SaveRocketData();
  SavePlaneData();
  SaveGunData();
}

// ---- levels and abilities --------------------------------------------------------------------

void ArmoryDataSaver::FitStoredLevels(FileId id, std::vector<int>& levels) {
  const ArmoryDataStorage* catalogue = armoryData.get();
  const int max = catalogue ? catalogue->maxItemLevel : ArmoryDataStorage().maxItemLevel;
  const std::string changes = StoredValues::FitLevels(levels, 0, max, "upgrades");
  if (changes.empty()) return;
  eng::Debug::LogWarning("ArmoryDataSaver:: stored item levels outside 0.." + std::to_string(max) + " were fitted (" +
                         changes + ").");
  eng::SaveFile(PathOf(id)).KeepRepaired(changes);
}

int ArmoryDataSaver::GetArmoryItemLevel(int category, int index) {
  switch (category) {
    case 0: return InRange(rocket.upgrades, index) ? rocket.upgrades[static_cast<std::size_t>(index)] : 0;
    case 1:
      if (!InRange(plane.upgrades, index)) {
        if (!Reach(plane.upgrades, index, 0)) return 0;
        SavePlaneData();
      }
      return plane.upgrades[static_cast<std::size_t>(index)];
    case 2: return InRange(gun.upgrades, index) ? gun.upgrades[static_cast<std::size_t>(index)] : 0;
    default: return 0;
  }
}

void ArmoryDataSaver::SetArmoryItemLevel(int category, int index, int level) {
  switch (category) {
    case 0: {
      if (!InRange(rocket.upgrades, index)) break;
      rocket.upgrades[static_cast<std::size_t>(index)] = level;
      if (InRange(rocketAbilities, index)) {
        RocketAbilities& values = rocketAbilities[static_cast<std::size_t>(index)];
        values.power = RocketValuesAt(index, level).power;
        values.startCount += armoryData ? static_cast<float>(armoryData->countUpgrade) : 0.f;
      }
      SaveRocketData();
      return;
    }
    case 1: {
      if (!Reach(plane.upgrades, index, 0)) break;
      plane.upgrades[static_cast<std::size_t>(index)] = level;
      if (Reach(planeAbilities, index, PlaneAbilities{}))
        planeAbilities[static_cast<std::size_t>(index)] = PlaneValuesAt(index, level);
      SavePlaneData();
      const shopmanager* shop = sM.get();
      if (planeCntrlr* flight = _planeController.get(); flight && shop && shop->selectedPlaneNo == index)
        flight->SetPlane();
      return;
    }
    case 2: {
      if (!InRange(gun.upgrades, index)) break;
      gun.upgrades[static_cast<std::size_t>(index)] = level;
      if (InRange(gunAbilities, index)) gunAbilities[static_cast<std::size_t>(index)] = GunValuesAt(index, level);
      SaveGunData();
      return;
    }
    default: return;
  }
  eng::Debug::LogWarning("ArmoryDataSaver:: no item " + std::to_string(index) + " in category " +
                         std::to_string(category) + "; level not set.");
}

ArmoryDataSaver::RocketAbilities ArmoryDataSaver::GetRocketAbilities(int index) const {
  return InRange(rocketAbilities, index) ? rocketAbilities[static_cast<std::size_t>(index)] : RocketAbilities{};
}

ArmoryDataSaver::PlaneAbilities ArmoryDataSaver::GetPlaneAbilities(int index) const {
  return InRange(planeAbilities, index) ? planeAbilities[static_cast<std::size_t>(index)] : PlaneAbilities{};
}

ArmoryDataSaver::GunAbilities ArmoryDataSaver::GetGunAbilities(int index) const {
  return InRange(gunAbilities, index) ? gunAbilities[static_cast<std::size_t>(index)] : GunAbilities{};
}

int ArmoryDataSaver::NextLevelRocketPower(int index) const {
  const int level = InRange(rocket.upgrades, index) ? rocket.upgrades[static_cast<std::size_t>(index)] : 0;
  return eng::RtMath::TruncToInt(RocketValuesAt(index, eng::RtMath::SaturatingAdd(level, 1)).power);
}

PlaneUpgradeConfig* ArmoryDataSaver::GetPlaneUpgradeConfig() const {
  return armoryData ? armoryData->GetPlaneUpgradeConfig() : nullptr;
}

int ArmoryDataSaver::GetPlaneBaseMaxCapacity() const {
  const PlaneUpgradeConfig* config = GetPlaneUpgradeConfig();
  return config ? config->BaseMaxCapacity() : 50;
}

int ArmoryDataSaver::GetPlaneBombPowerUpgrade() const {
  const PlaneUpgradeConfig* config = GetPlaneUpgradeConfig();
  return config ? config->BombPowerUpgrade() : 100;
}

int ArmoryDataSaver::GetPlaneExtraBombsUpgrade() const {
  const PlaneUpgradeConfig* config = GetPlaneUpgradeConfig();
  return config ? config->ExtraBombsUpgrade() : 1;
}

ArmoryDataSaver::RocketAbilities ArmoryDataSaver::RocketValuesAt(int index, int level) const {
  RocketAbilities values;
  const ArmoryDataStorage* catalogue = armoryData.get();
  const RocketDataClass* bomb = catalogue && InRange(catalogue->rockets, index)
                                    ? catalogue->rockets[static_cast<std::size_t>(index)].get()
                                    : nullptr;
  if (!bomb) return values;
  values.power = static_cast<float>(bomb->abilities.GetPower(level, catalogue->powerUpgrade));
  values.startCount = static_cast<float>(bomb->abilities.startCount);
  for (int l = 0; l < level; ++l) values.startCount += static_cast<float>(catalogue->countUpgrade);
  return values;
}

ArmoryDataSaver::PlaneAbilities ArmoryDataSaver::PlaneValuesAt(int index, int level) const {
  PlaneAbilities values;
  const ArmoryDataStorage* catalogue = armoryData.get();
  const PlaneDataClass* item = catalogue && InRange(catalogue->planes, index)
                                   ? catalogue->planes[static_cast<std::size_t>(index)].get()
                                   : nullptr;
  if (!item) return values;
  const PlaneDataClass::PlaneAbilities& base = item->abilities;
  float hp = static_cast<float>(base.hp);
  for (int l = 0; l < level; ++l)
    hp = ArmoryDataStorage::GetNextPercentUpgradeVal(hp, static_cast<float>(catalogue->HealthUpgrade));
  values.Hp = std::trunc(hp);
  if (catalogue->UsePlaneUpgradeRework()) {
    values.bombPower = static_cast<float>(
        eng::RtMath::SaturatingAdd(base.bombPower, eng::RtMath::SaturatingMul(level, GetPlaneBombPowerUpgrade())));
    values.extraBombs = static_cast<float>(
        eng::RtMath::SaturatingAdd(base.extraBombs, eng::RtMath::SaturatingMul(level, GetPlaneExtraBombsUpgrade())));
    values.maxCapacity = static_cast<float>(GetPlaneBaseMaxCapacity());
  } else {
    values.maxCapacity = static_cast<float>(
        eng::RtMath::SaturatingAdd(base.maxCapacity, eng::RtMath::SaturatingMul(level, catalogue->capacityUpgrade)));
  }
  return values;
}

ArmoryDataSaver::GunAbilities ArmoryDataSaver::GunValuesAt(int index, int level) const {
  GunAbilities values;
  const ArmoryDataStorage* catalogue = armoryData.get();
  const GunDataClass* item =
      catalogue && InRange(catalogue->guns, index) ? catalogue->guns[static_cast<std::size_t>(index)].get() : nullptr;
  if (!item) return values;
  float damage = static_cast<float>(item->abilities.damage);
  float rate = item->abilities.fireRate;
  for (int l = 0; l < level; ++l) {
    damage = ArmoryDataStorage::GetNextPercentUpgradeVal(damage, static_cast<float>(catalogue->damageUpgrade));
    rate = ArmoryDataStorage::GetNextPercentUpgradeVal(rate, static_cast<float>(catalogue->fireRateUpgrade));
  }
  values.Damage = damage;
  values.fireRate = rate;
  values.power = damage;
  return values;
}

void ArmoryDataSaver::CalculateAllAbilities() {
  const ArmoryDataStorage* catalogue = armoryData.get();
  if (catalogue) {
    Fit(rocketAbilities, catalogue->ItemCount(0), RocketAbilities{});
    Fit(planeAbilities, catalogue->ItemCount(1), PlaneAbilities{});
    Fit(gunAbilities, catalogue->ItemCount(2), GunAbilities{});
  }
  auto levelOf = [](const std::vector<int>& levels, std::size_t i) { return i < levels.size() ? levels[i] : 0; };
  for (std::size_t i = 0; i < rocketAbilities.size(); ++i)
    rocketAbilities[i] = RocketValuesAt(static_cast<int>(i), levelOf(rocket.upgrades, i));
  for (std::size_t i = 0; i < planeAbilities.size(); ++i)
    planeAbilities[i] = PlaneValuesAt(static_cast<int>(i), levelOf(plane.upgrades, i));
  for (std::size_t i = 0; i < gunAbilities.size(); ++i)
    gunAbilities[i] = GunValuesAt(static_cast<int>(i), levelOf(gun.upgrades, i));
}

void ArmoryDataSaver::TriggerPlaneUpgradeVisualSwap(int index) {
  shopmanager* shop = sM.get();
  shopObj* stage = shop ? shop->sO.get() : nullptr;
  if (stage && stage->container && stage->container->activeInHierarchy()) stage->setObj(index, true);
}

// ---- cards ---------------------------------------------------------------------------------

int ArmoryDataSaver::GetItemCurrentCards(int category, int index) {
  switch (category) {
    case 0:
      return InRange(cards.currentRocketCards, index) ? cards.currentRocketCards[static_cast<std::size_t>(index)] : 0;
    case 1:
      if (!InRange(cards.currentPlaneCards, index)) {
        if (!Reach(cards.currentPlaneCards, index, 0)) return 0;
        SaveCardData();
      }
      return cards.currentPlaneCards[static_cast<std::size_t>(index)];
    case 2: return InRange(cards.currentGunCards, index) ? cards.currentGunCards[static_cast<std::size_t>(index)] : 0;
    default: return 0;
  }
}

void ArmoryDataSaver::SetItemCards(int category, int index, int count) {
  std::vector<int>* list = category == 0   ? &cards.currentRocketCards
                           : category == 1 ? &cards.currentPlaneCards
                           : category == 2 ? &cards.currentGunCards
                                           : nullptr;
  if (list && Reach(*list, index, 0)) (*list)[static_cast<std::size_t>(index)] = count;
  SaveCardData();
}

namespace {
int CardsToLeave(const std::vector<int>& table, int level, int step) {
  if (table.empty()) return 0;
  const int last = static_cast<int>(table.size()) - 1;
  level = std::max(level, 0);
  if (level <= last) return table[static_cast<std::size_t>(level)];
  return table[static_cast<std::size_t>(last)] + (level - last) * step;
}
}  // namespace

int ArmoryDataSaver::GetItemTotalCards(int level) const {
  const ArmoryDataStorage* catalogue = armoryData.get();
  return catalogue ? CardsToLeave(catalogue->CardsAmount, level, catalogue->IncreaseCardValue) : 0;
}

int ArmoryDataSaver::GetItemTotalCards(int level, int index) const {
  const ArmoryDataStorage* catalogue = armoryData.get();
  if (!catalogue) return 0;
  const int step = index >= 0 && index <= 7 ? index + 1 : catalogue->IncreaseCardValue;
  return CardsToLeave(catalogue->CardsAmount, level, step);
}

// ---- prices --------------------------------------------------------------------------------

int ArmoryDataSaver::GetItemsCashData(int category, int index, int level) const {
  switch (category) {
    case 0: return GetRocketCashData(index, level);
    case 1: return GetPlaneCashData(index, level);
    case 2: return GetGunCashData(index, level);
    default: return 0;
  }
}

int ArmoryDataSaver::GetRocketCashData(int index, int level) const { return CashRule(0, index, level); }
int ArmoryDataSaver::GetPlaneCashData(int index, int level) const { return CashRule(1, index, level); }
int ArmoryDataSaver::GetGunCashData(int index, int level) const { return CashRule(2, index, level); }

int ArmoryDataSaver::CashRule(int category, int index, int level) const {
  const ArmoryDataStorage* catalogue = armoryData.get();
  if (!catalogue) return 0;
  const std::vector<int>& table = catalogue->CashTable(category, index);
  if (table.empty()) {
    eng::Debug::LogWarning("ArmoryDataSaver:: item " + std::to_string(index) + " of category " +
                           std::to_string(category) + " has no price table.");
    return 0;
  }
  const int n = static_cast<int>(table.size());
  level = std::max(level, 0);
  long long amount = 0;
  int step = 0;
  if (level < n) {
    amount = table[static_cast<std::size_t>(level)];
    step = level + 1;
  } else {
    amount = table[static_cast<std::size_t>(n - 1)] +
             static_cast<long long>(catalogue->AddCash(category, index)) * (level - n + 1);
    step = n;  // the step stays at the table's last position
  }
  double price = static_cast<double>(amount);
  const int ecoSet = EcoSet();
  if (ecoSet >= 3 && ecoSet <= 8 && step >= 3) {
    static constexpr double kStartScale[] = {1.1, 1.2, 1.3, 1.1, 1.2, 1.3};
    const double s = kStartScale[ecoSet - 3];
    const double scale = step == 3   ? s
                         : step == 4 ? s + static_cast<double>(0.1f)
                         : step == 5 ? s + static_cast<double>(0.2f)
                                     : s + static_cast<double>(0.3f);
    // Scaled prices are whole multiples of 150, rounded up.
    price = std::ceil(eng::RtMath::Round(price * scale, 2) / 150.0) * 150.0;
  }
  int result = eng::RtMath::ToIntChecked(price);
  const ABmanager* ab = AB();
  if (ab && ab->base_upgrade_discount_eb() && IngameUI::GetLevel() >= 7) {
    const float factor = 2.f - (ab->base_upgrade_discount_base_eb() +
                                ab->base_upgrade_discount_step_eb() * static_cast<float>(PlayerBase::GetBaseLevel()));
    const float d = std::clamp(factor, 1.f - ab->discount_max(), 1.f);
    result = eng::RtMath::ToIntChecked(eng::RtMath::Round(static_cast<double>(d * static_cast<float>(result))));
  }
  return result;
}

// ---- equip ---------------------------------------------------------------------------------

void ArmoryDataSaver::SetCurrentRocket(int index) {
  rocket.currentRocketNo = index;
  SaveRocketData();
}

void ArmoryDataSaver::SetCurrentPlane(int index) {
  plane.currentPlaneNo = index;
  SavePlaneData();
}

void ArmoryDataSaver::SetCurrentGun(int index) {
  gun.currentGunNo = index;
  SaveGunData();
}

// ---- skins ---------------------------------------------------------------------------------

bool ArmoryDataSaver::CheckSkinUnlock(bool isEpic, int index) const {
  const std::vector<int>& list = isEpic ? skins.epicSkinsUnlock : skins.rareSkinsUnlock;
  return InRange(list, index) && list[static_cast<std::size_t>(index)] == 1;
}

void ArmoryDataSaver::SetSkinUnlock(bool isEpic, int index) {
  std::vector<int>& list = isEpic ? skins.epicSkinsUnlock : skins.rareSkinsUnlock;
  if (!Reach(list, index, 0)) {
    eng::Debug::LogWarning("ArmoryDataSaver:: no skin " + std::to_string(index) + "; not unlocked.");
    return;
  }
  list[static_cast<std::size_t>(index)] = 1;
  SaveSkinData();
}

bool ArmoryDataSaver::CheckCurrentSkinSelected(bool isEpic, int index) const {
  return skins.isEpicSkin == isEpic && skins.selectedSkinNo == index;
}

void ArmoryDataSaver::SetCurrentSkinSlected(bool isEpic, int index, bool canSave) {
  skins.isEpicSkin = isEpic;
  skins.selectedSkinNo = index;
  if (canSave) SaveSkinData();
}

// ---- unlocks -------------------------------------------------------------------------------

std::vector<bool>* ArmoryDataSaver::UnlockList(int category) {
  switch (category) {
    case 0: return &rocket.totalUnlockedList;
    case 1: return &plane.totalUnlockedList;
    default: return &gun.totalUnlockedList;
  }
}

const std::vector<bool>* ArmoryDataSaver::UnlockList(int category) const {
  return const_cast<ArmoryDataSaver*>(this)->UnlockList(category);
}

bool ArmoryDataSaver::IsUnlocked(int category, int index) const {
  const std::vector<bool>& list = *UnlockList(category);
  return InRange(list, index) && list[static_cast<std::size_t>(index)];
}

void ArmoryDataSaver::SaveCategory(int category) {
  switch (category) {
    case 0: SaveRocketData(); break;
    case 1: SavePlaneData(); break;
    default: SaveGunData(); break;
  }
}

bool ArmoryDataSaver::IsBaseUnlockable(int category, int index) const {
  const ArmoryDataStorage* catalogue = armoryData.get();
  if (!catalogue || catalogue->UnlockBaseNo(category, index) == 0) return false;
  if (EquipLockLevels() && catalogue->UnlockLevelNo(category, index) != 0) return false;
  return !(category == 1 && catalogue->IsPremiumPlane(index));
}

bool ArmoryDataSaver::IsLevelUnlockable(int category, int index) const {
  const ArmoryDataStorage* catalogue = armoryData.get();
  return catalogue && EquipLockLevels() && catalogue->UnlockLevelNo(category, index) != 0;
}

void ArmoryDataSaver::GetBaseLevel() {
  const ArmoryDataStorage* catalogue = armoryData.get();
  if (!catalogue) return;
  int* next[3] = {&rocket.nextBaseLevel, &plane.nextBaseLevel, &gun.nextBaseLevel};
  for (int category = 0; category < 3; ++category) {
    for (int i = 0; i < catalogue->ItemCount(category); ++i) {
      if (!IsBaseUnlockable(category, i)) continue;
      if (!IsUnlocked(category, i)) {
        *next[category] = catalogue->UnlockBaseNo(category, i);
        break;
      }
      *next[category] = kNothingLeft;
    }
  }
}

bool ArmoryDataSaver::CheckUnlockItem(int baseLevel) const {
  return baseLevel >= rocket.nextBaseLevel || baseLevel >= plane.nextBaseLevel || baseLevel >= gun.nextBaseLevel;
}

bool ArmoryDataSaver::CheckBaseLevel(int baseLevel) {
  const int next[3] = {rocket.nextBaseLevel, plane.nextBaseLevel, gun.nextBaseLevel};
  bool unlocked = false;
  for (int category = 0; category < 3; ++category) {
    if (baseLevel < next[category]) continue;
    const int index = GetTotalUnlock(category);
    if (index < 0) continue;  // nothing left for the base to unlock here
    if (ArmoryItemUnlock* panel = armoryUnlockItem.get()) panel->OpenItemUnlockPanel(category, index, this);
    (*UnlockList(category))[static_cast<std::size_t>(index)] = true;
    SaveCategory(category);
    unlocked = true;
  }
  if (!unlocked) return false;
  GetBaseLevel();
  if (!indicators.isNewItem) {
    indicators.isNewItem = true;
    SaveIndicatorData();
  }
  return true;
}

int ArmoryDataSaver::GetTotalUnlock(int category) const {
  const int c = category == 0 || category == 1 ? category : 2;
  const ArmoryDataStorage* catalogue = armoryData.get();
  const int count = catalogue ? std::min(catalogue->ItemCount(c), static_cast<int>(UnlockList(c)->size())) : 0;
  for (int i = 0; i < count; ++i)
    if (IsBaseUnlockable(c, i) && !IsUnlocked(c, i)) return i;
  return -1;
}

int ArmoryDataSaver::GetTotalUnlockCount(int category) const {
  const int c = category == 0 || category == 1 ? category : 2;
  const ArmoryDataStorage* catalogue = armoryData.get();
  if (!catalogue) return 0;
  int count = 0;
  for (int i = 0; i < catalogue->ItemCount(c); ++i)
    if (IsUnlocked(c, i) && !(c == 1 && catalogue->IsPremiumPlane(i))) ++count;
  return count;
}

bool ArmoryDataSaver::CheckLevelUnlockItem(int level, std::function<void()> action) {
  const ArmoryDataStorage* catalogue = armoryData.get();
  if (!EquipLockLevels() || !catalogue || level == 0) return false;
  for (int category = 0; category < 3; ++category) {
    for (int i = 0; i < catalogue->ItemCount(category); ++i) {
      if (catalogue->UnlockLevelNo(category, i) != level || IsUnlocked(category, i)) continue;
      LevelItemUnlockedPanel* panel = levelItemUnlockedPanel.get();
      if (panel) {
        panel->gameObject()->SetActive(true);
        // The panel gives the item its video access as it opens.
        panel->OpenItemUnlockPanel(category, i, std::move(action));
      } else {
        eng::Debug::LogWarning("ArmoryDataSaver:: no level unlock panel; the item unlocks without it.");
        const IngameUI* hud = IngameUI::Instance.get();
        SetRVaccess(category, i, hud ? hud->armorUI.get() : nullptr);
      }
      (*UnlockList(category))[static_cast<std::size_t>(i)] = true;
      SaveCategory(category);
      // Without a panel nobody runs the continuation: the caller goes on.
      return panel != nullptr;
    }
  }
  return false;
}

void ArmoryDataSaver::UnlockItemsByLevel() {
  const ArmoryDataStorage* catalogue = armoryData.get();
  if (!EquipLockLevels() || !catalogue) return;
  const int level = eng::Prefs::GetInt(RunPrefKeys::LevelNo, 0);
  const IngameUI* hud = IngameUI::Instance.get();
  ArmoryUI* screen = hud ? hud->armorUI.get() : nullptr;
  for (int category = 0; category < 3; ++category) {
    std::vector<bool>& list = *UnlockList(category);
    for (int i = 0; i < std::min(catalogue->ItemCount(category), static_cast<int>(list.size())); ++i) {
      const int unlockLevel = catalogue->UnlockLevelNo(category, i);
      if (unlockLevel == 0 || unlockLevel > level) continue;
      list[static_cast<std::size_t>(i)] = true;
      // The catch-up repeats at every start until the unlock list is saved;
      // an item it already announced is not announced again. An item that
      // is unlocked by its level but lacks video access (unlocked before the
      // level panel gave it) gets it here.
      if (!CheckItemPurchased(category, i)) SetRVaccess(category, i, screen);
    }
  }
}

bool ArmoryDataSaver::CardCarriesNewMark(int category, int index, const ArmoryUI* screen) const {
  if (!screen) return false;
  const std::vector<eng::Ref<ArmoryItem>>& list = category == 0   ? screen->rocketItems
                                                  : category == 1 ? screen->planeItems
                                                                  : screen->gunItems;
  if (!InRange(list, index)) return false;
  const ArmoryItem* card = list[static_cast<std::size_t>(index)].get();
  return card && card->isNewlyUnlocked;
}

void ArmoryDataSaver::SetRVaccess(int category, int index, ArmoryUI* screen) {
  if (category >= 0 && category <= 2) {
    std::vector<bool>& access = category == 0   ? rVCardAcess.rocketsUnlocked
                                : category == 1 ? rVCardAcess.planesUnlocked
                                                : rVCardAcess.gunsUnlocked;
    if (Reach(access, index, false)) access[static_cast<std::size_t>(index)] = true;
    if (CardCarriesNewMark(category, index, screen)) return;
  }
  const bool listed = std::any_of(cards.NewlyUnlockedCards.begin(), cards.NewlyUnlockedCards.end(),
                                  [&](const eng::Vec3Int& e) { return e.x == category && e.y == index; });
  if (!listed) AddNewlyUnlockedCard(category, index);
  if (screen) LoadnewlyUnlockedCards(screen->rocketItems, screen->planeItems, screen->gunItems);
  SaveRVAccess();
}

bool ArmoryDataSaver::CheckItemPurchased(int category, int index) const {
  switch (category) {
    case 0:
      return InRange(rVCardAcess.rocketsUnlocked, index) &&
             rVCardAcess.rocketsUnlocked[static_cast<std::size_t>(index)];
    case 1:
      return InRange(rVCardAcess.planesUnlocked, index) && rVCardAcess.planesUnlocked[static_cast<std::size_t>(index)];
    case 2:
      return InRange(rVCardAcess.gunsUnlocked, index) && rVCardAcess.gunsUnlocked[static_cast<std::size_t>(index)];
    default: return false;
  }
}

void ArmoryDataSaver::AddNewlyUnlockedCard(int category, int index) {
  cards.NewlyUnlockedCards.push_back(eng::Vec3Int(category, index, 3));
  SaveCardData();
}

void ArmoryDataSaver::ReduceNewUnlockedCount(int entry, int category, int index, int count) {
  std::vector<eng::Vec3Int>& list = cards.NewlyUnlockedCards;
  if (InRange(list, entry)) {
    if (count <= 0) {
      const eng::Vec3Int match = list[static_cast<std::size_t>(entry)];
      list.erase(std::find(list.begin(), list.end(), match));
    } else {
      list[static_cast<std::size_t>(entry)] = eng::Vec3Int(category, index, count);
    }
  }
  eng::Debug::Log("Index is : " + std::to_string(entry));
  eng::Debug::Log("Count is : " + std::to_string(count));
  SaveCardData();
}

void ArmoryDataSaver::LoadnewlyUnlockedCards(const std::vector<eng::Ref<ArmoryItem>>& bombCards,
                                             const std::vector<eng::Ref<ArmoryItem>>& planeCards,
                                             const std::vector<eng::Ref<ArmoryItem>>& gunCards) {
  for (std::size_t pos = 0; pos < cards.NewlyUnlockedCards.size(); ++pos) {
    const eng::Vec3Int e = cards.NewlyUnlockedCards[pos];
    const std::vector<eng::Ref<ArmoryItem>>* list = e.x == 0   ? &bombCards
                                                    : e.x == 1 ? &planeCards
                                                    : e.x == 2 ? &gunCards
                                                               : nullptr;
    if (!list || !InRange(*list, e.y)) continue;
    if (ArmoryItem* card = (*list)[static_cast<std::size_t>(e.y)].get())
      card->SetNewlyUnlocked(static_cast<int>(pos), e.z);
  }
}

// ---- crate stars ---------------------------------------------------------------------------

bool ArmoryDataSaver::AddStarsCount(int stars) {
  lootBox.currentStars = eng::RtMath::SaturatingAdd(lootBox.currentStars, stars);
  if (lootBox.currentStars < lootBox.NextStarsCount) return false;
  lootBox.StarsLevel = eng::RtMath::SaturatingAdd(lootBox.StarsLevel, 1);
  lootBox.currentStars = eng::RtMath::SaturatingSub(lootBox.currentStars, lootBox.NextStarsCount);
  eng::Debug::Log("CurrentStarVal is " + std::to_string(lootBox.currentStars));
  return true;
}

void ArmoryDataSaver::SetLootboxLevel() { lootBox.StarsLevel = eng::RtMath::SaturatingAdd(lootBox.StarsLevel, 1); }

void ArmoryDataSaver::SetNextStarsCount() {
  const LootBoxData* crates = lootBoxData.get();
  if (!crates) return;
  if (crates->startsRequired.empty()) {
    eng::Debug::LogError("ArmoryDataSaver:: the crate table has no star counts.");
    return;
  }
  const int last = static_cast<int>(crates->startsRequired.size()) - 1;
  lootBox.NextStarsCount = crates->startsRequired[static_cast<std::size_t>(std::clamp(lootBox.StarsLevel, 0, last))];
}

void ArmoryDataSaver::CountUnlockedItems() {
  totalItemsUnlocked = GetTotalUnlockCount(0) + GetTotalUnlockCount(1) + GetTotalUnlockCount(2);
  if (const IapDataSaver* store = iapData.get()) totalItemsUnlocked += store->GetTotalIapPlaneUnlocked();
}
