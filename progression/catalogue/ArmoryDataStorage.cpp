/*
 * Turns a (category, index) pair into an entry of one of three lists and reads one value from it,
 * so that a pair matching nothing yields 0, false, an empty string or an empty table. A second
 * group of methods chooses between the classic plane ability rows and those of the rework. For the
 * rework rows the A/B switch and the hub's own toggle must both be on, and the hub must hold new
 * sprites and names. The methods here only read the catalogue.
 */
#include "progression/catalogue/ArmoryDataStorage.h"

#include "engine/scene/Reflection.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"

ENG_ASSET(ArmoryDataStorage, eng::Asset)
ENG_FIELDS(ArmoryDataStorage, totalRockets, rockets, RocketabilityNo, RocketAbilitiesSprites, rocketUpgradeName,
           powerUpgrade, countUpgrade, totalPlanes, planes, PlaneabilityNo, planeUpgradeConfigHub,
           PlaneAbilitiesSprites, planeUpgradeName, HealthUpgrade, capacityUpgrade, totalGuns, guns, GunabilityNo,
           GunAbilitiesSprites, gunUpgradeName, damageUpgrade, fireRateUpgrade, maxItemLevel, IncreaseCardValue,
           CardsAmount)

namespace {
// Null covers both an index outside the list and an empty reference inside it, so callers need a
// single test. The range check comes before the cast to size_t, which would turn a negative index
// into a huge one.
template <class T>
const T* At(const std::vector<eng::Ref<T>>& list, int i) {
  if (i < 0 || i >= static_cast<int>(list.size())) return nullptr;
  return list[static_cast<std::size_t>(i)].get();
}

// CashTable returns a reference, so its fallback has to outlive the call; this one static table
// serves each failed lookup.
const std::vector<int>& NoTable() {
  static const std::vector<int> empty;
  return empty;
}
}  // namespace

// The A/B holder has the last word: when it exists and says false, the remote bool is not
// consulted.
bool ArmoryDataStorage::IsPlaneUpgradeABEnabled() const {
  if (ABmanager::Instance) return ABmanager::plane_upgrade_eb();
  if (OV_RemoteConfigHelper* remote = OV_RemoteConfigHelper::Instance.get())
    return remote->GetBool("4_plane_upgrade", false);
  return false;
}

// A true result also proves that planeUpgradeConfigHub is set. The methods below depend on this
// and dereference the hub without a test of their own.
bool ArmoryDataStorage::UsePlaneUpgradeRework() const {
  return IsPlaneUpgradeABEnabled() && planeUpgradeConfigHub && planeUpgradeConfigHub->IsEnabled();
}

// The hub's visuals test includes its feature toggle, so the visuals cannot be on while the rework
// is off.
bool ArmoryDataStorage::UsePlaneUpgradeVisuals() const {
  return IsPlaneUpgradeABEnabled() && planeUpgradeConfigHub && planeUpgradeConfigHub->UseUpgradeVisuals();
}

// Null means either that the rework is off or that the hub holds no config, so callers must test
// the result.
PlaneUpgradeConfig* ArmoryDataStorage::GetPlaneUpgradeConfig() const {
  return UsePlaneUpgradeRework() ? planeUpgradeConfigHub->GetPlaneUpgradeConfig() : nullptr;
}

// With 5 new sprites and 4 new names the hub answers 4, which keeps an index below the count valid
// in both arrays.
int ArmoryDataStorage::GetPlaneAbilityCount() const {
  if (UsePlaneUpgradeRework() && planeUpgradeConfigHub->HasNewPresentation())
    return planeUpgradeConfigHub->GetNewAbilityCount(PlaneabilityNo);
  return PlaneabilityNo;
}

// The count, the sprites and the names are chosen by the same condition. Change it in all three
// together, or the count of one layout would be used with the rows of the other.
const std::vector<eng::Ref<eng::Sprite>>& ArmoryDataStorage::GetPlaneAbilitySprites() const {
  if (UsePlaneUpgradeRework() && planeUpgradeConfigHub->HasNewPresentation())
    return planeUpgradeConfigHub->NewAbilitySprites();
  return PlaneAbilitiesSprites;
}

const std::vector<std::string>& ArmoryDataStorage::GetPlaneUpgradeNames() const {
  if (UsePlaneUpgradeRework() && planeUpgradeConfigHub->HasNewPresentation())
    return planeUpgradeConfigHub->NewAbilityNames();
  return planeUpgradeName;
}

// A value of 200 at 5 percent gives 210, and feeding 210 back in gives 220.5; repeated calls are
// what makes the upgrades compound.
float ArmoryDataStorage::GetNextPercentUpgradeVal(float value, float percent) {
  return percent * value / 100.f + value;
}

int ArmoryDataStorage::GetRocketUnlockBaseNo(int i) const { return UnlockBaseNo(0, i); }
int ArmoryDataStorage::GetPlaneUnlockBaseNo(int i) const { return UnlockBaseNo(1, i); }
int ArmoryDataStorage::GetGunUnlockBaseNo(int i) const { return UnlockBaseNo(2, i); }
int ArmoryDataStorage::GetRocketUnlockLevelNo(int i) const { return UnlockLevelNo(0, i); }
int ArmoryDataStorage::GetPlaneUnlockLevelNo(int i) const { return UnlockLevelNo(1, i); }
int ArmoryDataStorage::GetGunUnlockLevelNo(int i) const { return UnlockLevelNo(2, i); }

// Counts list slots, including empty references, so an index below the count can still read as a
// missing item. The total fields are not consulted.
int ArmoryDataStorage::ItemCount(int category) const {
  switch (category) {
    case 0: return static_cast<int>(rockets.size());
    case 1: return static_cast<int>(planes.size());
    case 2: return static_cast<int>(guns.size());
    default: return 0;
  }
}

// A result of 0 can be the stored number or a missing item; the two look the same to the caller.
int ArmoryDataStorage::UnlockBaseNo(int category, int i) const {
  switch (category) {
    case 0: return At(rockets, i) ? At(rockets, i)->unlockNo : 0;
    case 1: return At(planes, i) ? At(planes, i)->unlockNo : 0;
    case 2: return At(guns, i) ? At(guns, i)->unlockNo : 0;
    default: return 0;
  }
}

int ArmoryDataStorage::UnlockLevelNo(int category, int i) const {
  switch (category) {
    case 0: return At(rockets, i) ? At(rockets, i)->newUnlockLevelNo : 0;
    case 1: return At(planes, i) ? At(planes, i)->newUnlockLevelNo : 0;
    case 2: return At(guns, i) ? At(guns, i)->newUnlockLevelNo : 0;
    default: return 0;
  }
}

std::string ArmoryDataStorage::Title(int category, int i) const {
  switch (category) {
    case 0: return At(rockets, i) ? At(rockets, i)->title : std::string();
    case 1: return At(planes, i) ? At(planes, i)->title : std::string();
    case 2: return At(guns, i) ? At(guns, i)->title : std::string();
    default: return {};
  }
}

std::string ArmoryDataStorage::DisplayName(int category, int i) const {
  auto shown = [](const auto* entry) {
    if (!entry) return std::string();
    return entry->displayName.empty() ? entry->title : entry->displayName;
  };
  switch (category) {
    case 0: return shown(At(rockets, i));
    case 1: return shown(At(planes, i));
    case 2: return shown(At(guns, i));
    default: return {};
  }
}

std::string ArmoryDataStorage::Description(int category, int i) const {
  switch (category) {
    case 0: return At(rockets, i) ? At(rockets, i)->description : std::string();
    case 1: return At(planes, i) ? At(planes, i)->description : std::string();
    case 2: return At(guns, i) ? At(guns, i)->description : std::string();
    default: return {};
  }
}

// Both arms of each conditional are const lvalues of the same type, so the reference binds to the
// entry's own table. An arm that built a temporary vector would leave the caller with a dangling
// reference.
const std::vector<int>& ArmoryDataStorage::CashTable(int category, int i) const {
  switch (category) {
    case 0: return At(rockets, i) ? At(rockets, i)->cashAmount : NoTable();
    case 1: return At(planes, i) ? At(planes, i)->cashAmount : NoTable();
    case 2: return At(guns, i) ? At(guns, i)->cashAmount : NoTable();
    default: return NoTable();
  }
}

int ArmoryDataStorage::AddCash(int category, int i) const {
  switch (category) {
    case 0: return At(rockets, i) ? At(rockets, i)->AddCashAmount : 0;
    case 1: return At(planes, i) ? At(planes, i)->AddCashAmount : 0;
    case 2: return At(guns, i) ? At(guns, i)->AddCashAmount : 0;
    default: return 0;
  }
}

bool ArmoryDataStorage::IsPremiumPlane(int i) const { return At(planes, i) && At(planes, i)->isIap; }
