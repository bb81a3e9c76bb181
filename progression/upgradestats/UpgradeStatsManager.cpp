/*
 * Keeps the fuel, damage and income levels, sells upgrades and turns levels into gameplay numbers
 * through StatConfig curves. A level override, while set, replaces the base configuration in every
 * curve lookup. Awake loads the levels from preferences, and each upgrade or reset stores them
 * again. Remote values from ABmanager scale income and building health and choose how free video
 * upgrades are offered. Those offers need no timers: a stored counter, moved on by
 * AdvanceRvInterlevel, is compared with the counter values noted at the last paid upgrade or
 * video.
 */
#include "progression/upgradestats/UpgradeStatsManager.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/scene/Reflection.h"
#include "engine/storage/Prefs.h"
#include "foundation/StoredValues.h"
#include "foundation/events/FirstInstance.h"
#include "foundation/remoteconfig/ABmanager.h"

ENG_COMPONENT(UpgradeStatsManager, eng::Behaviour)
ENG_FIELDS(UpgradeStatsManager, _config, _levelOverride)

namespace {

constexpr const char* kInterlevel = "upgradeStatRvInterlevel";
constexpr const char* kLatestType = "upgradeStatRvLatestUpgradeType";
constexpr const char* kLatestInterlevel = "upgradeStatRvLatestUpgradeInterlevel";
constexpr const char* kUsedAnyInterlevel = "upgradeStatRvUsedAnyInterlevel";

// Held outside the instance, so it can be set before a manager exists and does not change with
// one.
bool planePhase = true;  // the level being played has a plane phase

// Fuel gives "upgradeStatFuelLevel". The enumerator's name is part of the key, so renaming it
// would lose the stored level.
std::string LevelKey(UpgradeStatType type) { return "upgradeStat" + std::string(UpgradeStatName(type)) + "Level"; }

}  // namespace

bool UpgradeStatsManager::HasPlanePhaseInCurrentLevel() { return planePhase; }
void UpgradeStatsManager::SetHasPlanePhaseInCurrentLevel(bool hasPlanePhase) { planePhase = hasPlanePhase; }

bool UpgradeStatsManager::IsFeatureEnabled() {
  const ABmanager* ab = ABmanager::Instance.get();
  // Uses Instance as it stands and does not search the scene; Resolve does that.
  return Instance && ab && ab->upgrade_stats_eb() && planePhase;
}

UpgradeStatsManager* UpgradeStatsManager::Resolve() {
  // The search runs only while Instance is empty, and its result is kept there. It can still find
  // nothing, so callers may get null.
  if (!Instance) Instance = eng::Object::FindObjectOfType<UpgradeStatsManager>(true);
  return Instance.get();
}

void UpgradeStatsManager::Awake() {
  FirstInstance::Register(Instance, this);
  LoadStats();
}

int* UpgradeStatsManager::LevelField(UpgradeStatType type) {
  switch (type) {
    case UpgradeStatType::Fuel: return &FuelLevel;
    case UpgradeStatType::Damage: return &DamageLevel;
    case UpgradeStatType::Income: return &IncomeLevel;
  }
  // Reached only by a value outside the enumeration; GetLevel then reports 0 and Upgrade changes
  // no level.
  return nullptr;
}

int UpgradeStatsManager::GetLevel(UpgradeStatType type) const {
  const int* level = const_cast<UpgradeStatsManager*>(this)->LevelField(type);
  return level ? *level : 0;
}

const StatConfig& UpgradeStatsManager::GetStatConfig(UpgradeStatType type) const {
  if (const LevelUpgradeStatsConfig* level = _levelOverride.get()) return level->GetStatConfig(type);
  if (const UpgradeStatsConfig* base = _config.get()) return base->GetStatConfig(type);
  // Static because a reference to it is returned and must outlive the call. The warning flag is
  // static too, so repeated lookups log the error once.
  static const StatConfig fallback;
  static bool warned = false;
  if (!warned) {
    warned = true;
    eng::Debug::LogError("UpgradeStatsManager:: no configuration set; default curves are used.");
  }
  return fallback;
}

bool UpgradeStatsManager::IsMaxLevel(UpgradeStatType type) const {
  return GetLevel(type) >= GetStatConfig(type).maxLevel;
}

int UpgradeStatsManager::GetUpgradeCost(UpgradeStatType type) const {
  return GetStatConfig(type).EvaluateCost(GetLevel(type));
}

bool UpgradeStatsManager::CanUpgrade(UpgradeStatType type, int currentCash) const {
  // The maximum is tested first, so no amount of cash buys a level beyond it.
  return !IsMaxLevel(type) && currentCash >= GetUpgradeCost(type);
}

void UpgradeStatsManager::Upgrade(UpgradeStatType type) {
  // Takes no payment itself; BuyUpgrade checks the cash and spends it before calling here.
  if (IsMaxLevel(type)) return;
  if (int* level = LevelField(type)) *level = eng::RtMath::SaturatingAdd(*level, 1);
  SaveStats();
}

UpgradeStatsManager::Purchase UpgradeStatsManager::BuyUpgrade(UpgradeStatType type, int cash,
                                                              const std::function<void(int price)>& spend) {
  Purchase purchase;
  // Price and level are read before the upgrade, since afterwards they would describe the next
  // step. They are also filled in when the purchase is refused.
  purchase.price = GetUpgradeCost(type);
  purchase.levelBefore = GetLevel(type);
  if (!CanUpgrade(type, cash)) return purchase;
  if (spend) spend(purchase.price);
  Upgrade(type);
  purchase.bought = true;
  return purchase;
}

float UpgradeStatsManager::GetFuelAmount() const {
  return GetStatConfig(UpgradeStatType::Fuel).EvaluateValue(FuelLevel);
}

float UpgradeStatsManager::GetDamageValue() const {
  return GetStatConfig(UpgradeStatType::Damage).EvaluateValue(DamageLevel);
}

float UpgradeStatsManager::GetIncomeMultiplier() const {
  float v = GetStatConfig(UpgradeStatType::Income).EvaluateValue(IncomeLevel);
  // A multiplier of 1 or less returns as exactly 1 and skips the remote adjustments.
  if (v <= 1.f) return 1.f;
  const ABmanager* ab = ABmanager::Instance.get();
  if (!ab) return v;
  const int rich = ab->simple_stats_rich();
  const int poor = ab->simple_stats_pour();
  // The two percentages compound: a value of 2 with rich 50 and poor 10 becomes 3, then 2.7.
  if (rich > 0) v *= 1.f + static_cast<float>(rich) / 100.f;
  if (poor > 0) v *= 1.f - static_cast<float>(poor) / 100.f;
  // A remote "5_simple_stats_pour" above 100 would turn the reward negative.
  return std::max(v, 0.f);
}

float UpgradeStatsManager::GetFuelConsumptionRate() const {
  const UpgradeStatsConfig* base = _config.get();
  // The burn rate comes from the base configuration even under a level override, and is 0 without
  // one.
  return base ? base->fuelConsumptionRate : 0.f;
}

void UpgradeStatsManager::ResetStats() {
  FuelLevel = DamageLevel = IncomeLevel = 0;
  SaveStats();
}

void UpgradeStatsManager::LoadStats() {
  // A stored level means something only within 0..the stat's maximum (the
  // larger of the base configuration's and a level override's, so a level
  // bought under one is never cut by the other).
  for (UpgradeStatType type : {UpgradeStatType::Fuel, UpgradeStatType::Damage, UpgradeStatType::Income}) {
    int top = GetStatConfig(type).maxLevel;
    // GetStatConfig may have answered from the override: with 5 there and 10 in the base, top
    // becomes 10.
    if (const UpgradeStatsConfig* base = _config.get()) top = std::max(top, base->GetStatConfig(type).maxLevel);
    *LevelField(type) = StoredValues::PrefLevel(LevelKey(type), 0, 0, top, "UpgradeStatsManager");
  }
}

void UpgradeStatsManager::SaveStats() {
  eng::Prefs::SetInt(LevelKey(UpgradeStatType::Fuel), FuelLevel);
  eng::Prefs::SetInt(LevelKey(UpgradeStatType::Damage), DamageLevel);
  eng::Prefs::SetInt(LevelKey(UpgradeStatType::Income), IncomeLevel);
}

void UpgradeStatsManager::SetLevelOverride(LevelUpgradeStatsConfig* levelOverride) { _levelOverride = levelOverride; }

bool UpgradeStatsManager::TryGetBuildingHpOverride(int buildingIndex, int buildingCount, int& health) const {
  health = 0;
  const LevelUpgradeStatsConfig* level = _levelOverride.get();
  if (!level || buildingCount <= 0 || level->totalBuildingsHp <= 0) return false;
  const float n = static_cast<float>(buildingCount);
  float sum = 0;
  // Positions run from 1/n to 1, so building 0 of 4 is weighed at 0.25. Negative weights count as
  // 0 and cannot reduce the sum.
  for (int k = 1; k <= buildingCount; ++k)
    sum += std::max(level->hpDistributionCurve.Evaluate(static_cast<float>(k) / n), 0.f);
  // Guards the division by sum below when every weight is 0.
  if (sum <= 0) return false;
  float total = static_cast<float>(level->totalBuildingsHp);
  if (const ABmanager* ab = ABmanager::Instance.get()) {
    const int fast = ab->simple_stats_fast();
    const int slow = ab->simple_stats_slow();
    // A fast value of 20 turns a total of 1000 into 800; a slow value of 20 turns it into 1200.
    if (fast > 0) total *= 1.f - static_cast<float>(fast) / 100.f;
    if (slow > 0) total *= 1.f + static_cast<float>(slow) / 100.f;
  }
  const float weight = std::max(level->hpDistributionCurve.Evaluate(static_cast<float>(buildingIndex + 1) / n), 0.f);
  const float share = total * weight / sum / 100.f;
  // Shares are cut down to whole hundreds: 1000 over three equal buildings is 3.33 hundreds each,
  // so each gets 300 and the remainder is not handed out.
  health = eng::RtMath::SaturatingMul(eng::RtMath::SaturatingToInt(std::floor(share)), 100);
  // A share below 100 ends as 0 and is reported as no override.
  return health > 0;
}

// ---- free video upgrades ---------------------------------------------------------

int UpgradeStatsManager::GetRvMode() const {
  const ABmanager* ab = ABmanager::Instance.get();
  if (!ab) return 0;
  const int mode = ab->simple_stats_rv();
  // Folds the remote number into three modes: 0 for off, 1 for the latest paid stat only, 2 for
  // each card separately.
  return mode <= 0 ? 0 : mode == 1 ? 1 : 2;
}

int UpgradeStatsManager::GetCurrentRvInterlevel() const { return eng::Prefs::GetInt(kInterlevel, 0); }

std::string UpgradeStatsManager::GetRvUsedInterlevelKey(UpgradeStatType type) {
  return "upgradeStatRvUsedInterlevel_" + std::string(UpgradeStatName(type));
}

bool UpgradeStatsManager::CanShowUpgradeStatRvButton(UpgradeStatType type) const {
  // The base configuration is required here even when a level override could supply the curves.
  if (!_config) return false;
  switch (GetRvMode()) {
    case 1: return CanShowLatestOnlyRv(type);
    case 2: return CanShowPerCardRv(type);
    default: return false;
  }
}

bool UpgradeStatsManager::CanShowLatestOnlyRv(UpgradeStatType type) const {
  const int n = GetCurrentRvInterlevel();
  // The button needs a paid upgrade of this very stat in the current interval and no video used in
  // it. The default of -1 cannot match a counter that starts at 0 and counts up. After a Damage
  // purchase at counter 3, only Damage qualifies until the video is used or the counter moves to
  // 4.
  return n != eng::Prefs::GetInt(kUsedAnyInterlevel, -1) && n == eng::Prefs::GetInt(kLatestInterlevel, -1) &&
         static_cast<int>(type) == eng::Prefs::GetInt(kLatestType, -1);
}

bool UpgradeStatsManager::CanShowPerCardRv(UpgradeStatType type) const {
  // Each stat has its own key, so using Fuel's video leaves the Damage and Income buttons
  // available.
  return GetCurrentRvInterlevel() != eng::Prefs::GetInt(GetRvUsedInterlevelKey(type), -1);
}

void UpgradeStatsManager::RecordPaidUpgradeForRv(UpgradeStatType type) {
  if (GetRvMode() == 0) return;
  // One slot holds the latest purchase, so buying another stat moves the mode 1 offer to that
  // card.
  eng::Prefs::SetInt(kLatestType, static_cast<int>(type));
  eng::Prefs::SetInt(kLatestInterlevel, GetCurrentRvInterlevel());
  eng::Prefs::Save();
}

void UpgradeStatsManager::RecordUpgradeStatRvUsed(UpgradeStatType type) {
  const int mode = GetRvMode();
  if (mode == 0) return;
  const int n = GetCurrentRvInterlevel();
  // In mode 1 a single video closes the offer for all stats. The per-stat key below is written in
  // both modes, so a switch to mode 2 within the interval does not offer the same card again.
  if (mode == 1) eng::Prefs::SetInt(kUsedAnyInterlevel, n);
  eng::Prefs::SetInt(GetRvUsedInterlevelKey(type), n);
  eng::Prefs::Save();
}

void UpgradeStatsManager::AdvanceRvInterlevel() {
  CleanupLegacyRvCooldownDataIfNeeded();
  // Moving the counter makes every noted interval stale at once, so the used marks need no
  // clearing.
  eng::Prefs::SetInt(kInterlevel, GetCurrentRvInterlevel() + 1);
  eng::Prefs::Save();
}

void UpgradeStatsManager::RecordCardsFirstVisibleIfNeeded() { CleanupLegacyRvCooldownDataIfNeeded(); }

void UpgradeStatsManager::CleanupLegacyRvCooldownDataIfNeeded() {
  std::array<std::string, 8> keys = {"upgradeStatRvLastUsedTicks", "upgradeStatRvCooldownStarted"};
  // Slots 0 and 1 are filled above; three stats with two keys each take slots 2 to 7, exactly
  // filling the array. A further stat would need a larger one.
  std::size_t next = 2;
  for (UpgradeStatType type : {UpgradeStatType::Fuel, UpgradeStatType::Damage, UpgradeStatType::Income}) {
    keys[next++] = "upgradeStatRvLastUsedTicks_" + std::string(UpgradeStatName(type));
    keys[next++] = "upgradeStatRvCooldownStarted_" + std::string(UpgradeStatName(type));
  }
  // Once the old keys are gone, later calls stop here without writing preferences, so calling this
  // repeatedly is harmless.
  if (std::none_of(keys.begin(), keys.end(), [](const std::string& k) { return eng::Prefs::HasKey(k); })) return;
  for (const std::string& k : keys) eng::Prefs::DeleteKey(k);
  eng::Prefs::Save();
}
