/*
 * Keeps upgrade levels, card counts and upgrade prices for three item categories: 0 for rockets, 1
 * for planes, 2 for guns. The levels are the stored source, and the ability lists are derived from
 * them and the catalogue, for one item when its level is set or for whole lists in
 * CalculateAllAbilities. Card needs and prices are worked out on each call from catalogue tables
 * that continue in even steps past their last entry. Without a catalogue the derived results fall
 * back to defaults or zero.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "base/PlayerBase.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/storage/SaveFile.h"
#include "foundation/GameHooks.h"
#include "foundation/StoredValues.h"
#include "progression/catalogue/ArmoryDataStorage.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "progression/stores/ArmoryDataSaverInternal.h"
#include "shop/shopmanager.h"
#include "shop/stage/shopObj.h"

using namespace armory_data_saver;

// ---- levels and abilities --------------------------------------------------------------------

void ArmoryDataSaver::FitStoredLevels(FileId id, std::vector<int>& levels) {
  const ArmoryDataStorage* catalogue = armoryData.get();
  // Without a catalogue the limit comes from a default-constructed ArmoryDataStorage, so the
  // levels still get an upper bound.
  const int max = catalogue ? catalogue->maxItemLevel : ArmoryDataStorage().maxItemLevel;
  const std::string changes = StoredValues::FitLevels(levels, 0, max, "upgrades");
  // An empty result ends the call, so the warning and KeepRepaired are reached only when FitLevels
  // reports changes.
  if (changes.empty()) return;
  eng::Debug::LogWarning("ArmoryDataSaver:: stored item levels outside 0.." + std::to_string(max) + " were fitted (" +
                         changes + ").");
  eng::SaveFile(PathOf(id)).KeepRepaired(changes);
}

// Not const, because reading a plane past the end of its list extends the list with level 0 and
// saves it. With five stored planes, asking for index 7 grows the list to eight entries. Rockets
// and guns read as 0 there and stay untouched.
int ArmoryDataSaver::GetArmoryItemLevel(int category, int index) {
  switch (category) {
    case 0: return InRange(rocket.upgrades, index) ? rocket.upgrades[static_cast<std::size_t>(index)] : 0;
    case 1:
      if (!InRange(plane.upgrades, index)) {
        // A negative index or one above kMaxGrowIndex cannot be reached, so it reads as level 0
        // without a save.
        if (!Reach(plane.upgrades, index, 0)) return 0;
        SavePlaneData();
      }
      return plane.upgrades[static_cast<std::size_t>(index)];
    case 2: return InRange(gun.upgrades, index) ? gun.upgrades[static_cast<std::size_t>(index)] : 0;
    default: return 0;
  }
}

// Writes the level, refreshes the derived abilities of that one item, then saves. Rockets and guns
// need an existing entry, while a plane entry is created by growing the list. Inside the switch,
// break leads to the warning at the end and return skips it.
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
      // The ability list may be shorter than the level list, so it is grown separately, with
      // default entries, before this plane's values are written.
      if (Reach(planeAbilities, index, PlaneAbilities{}))
        planeAbilities[static_cast<std::size_t>(index)] = PlaneValuesAt(index, level);
      SavePlaneData();
      const shopmanager* shop = sM.get();
      // The refresh comes last because the hook receives this object and should find the new level
      // and abilities in place. It runs only for the plane selected in the shop.
      if (shop && shop->selectedPlaneNo == index && GameHooks::refreshStorePlane) GameHooks::refreshStorePlane(*this);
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

// Previews the power one level up without changing anything stored. The saturating add keeps a
// level at the integer maximum from overflowing, and any fraction of the power is dropped.
int ArmoryDataSaver::NextLevelRocketPower(int index) const {
  const int level = InRange(rocket.upgrades, index) ? rocket.upgrades[static_cast<std::size_t>(index)] : 0;
  return eng::RtMath::TruncToInt(RocketValuesAt(index, eng::RtMath::SaturatingAdd(level, 1)).power);
}

// Null without a catalogue, so the getters built on it each carry a fallback: 50 for base
// capacity, 100 for bomb power and 1 for extra bombs.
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
  // No catalogue, an index outside it and an empty slot all end here with default values, so
  // callers need no check of their own.
  if (!bomb) return values;
  values.power = static_cast<float>(bomb->abilities.GetPower(level, catalogue->powerUpgrade));
  values.startCount = static_cast<float>(bomb->abilities.startCount);
  // Adds one countUpgrade per level: a base of 3 with a countUpgrade of 2 gives 11 at level 4. A
  // level of zero or below adds nothing.
  for (int l = 0; l < level; ++l) values.startCount += static_cast<float>(catalogue->countUpgrade);
  return values;
}

// Builds a plane's abilities from its catalogue base values and a level, without reading the
// stored level, so it works for any level passed in. An unknown plane yields default values.
ArmoryDataSaver::PlaneAbilities ArmoryDataSaver::PlaneValuesAt(int index, int level) const {
  PlaneAbilities values;
  const ArmoryDataStorage* catalogue = armoryData.get();
  const PlaneDataClass* item = catalogue && InRange(catalogue->planes, index)
                                   ? catalogue->planes[static_cast<std::size_t>(index)].get()
                                   : nullptr;
  if (!item) return values;
  const PlaneDataClass::PlaneAbilities& base = item->abilities;
  float hp = static_cast<float>(base.hp);
  // Each pass feeds the previous result back in, so a level builds on the one before it and not on
  // the base value. Truncation to a whole number is applied once, after the last pass.
  for (int l = 0; l < level; ++l)
    hp = ArmoryDataStorage::GetNextPercentUpgradeVal(hp, static_cast<float>(catalogue->HealthUpgrade));
  values.Hp = std::trunc(hp);
  // The two schemes spend levels differently. With the rework, levels raise bomb power and extra
  // bombs while capacity stays at the shared base; a base power of 200 with a step of 100 gives
  // 500 at level 3. Otherwise levels raise only the capacity, and the two bomb fields keep their
  // defaults. Saturating arithmetic stops large levels from overflowing.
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
  // Damage and fire rate advance together, each from its own previous result. Unlike plane health,
  // neither is truncated afterwards.
  for (int l = 0; l < level; ++l) {
    damage = ArmoryDataStorage::GetNextPercentUpgradeVal(damage, static_cast<float>(catalogue->damageUpgrade));
    rate = ArmoryDataStorage::GetNextPercentUpgradeVal(rate, static_cast<float>(catalogue->fireRateUpgrade));
  }
  values.Damage = damage;
  values.fireRate = rate;
  // Power repeats the upgraded damage, so both fields must change together.
  values.power = damage;
  return values;
}

// Rebuilds every derived entry from the stored levels. The lists are first extended to the
// catalogue's size but never shortened, and an entry beyond the catalogue is reset to default
// values. Without a catalogue the lists keep their length and all entries become defaults.
void ArmoryDataSaver::CalculateAllAbilities() {
  const ArmoryDataStorage* catalogue = armoryData.get();
  if (catalogue) {
    Fit(rocketAbilities, catalogue->ItemCount(0), RocketAbilities{});
    Fit(planeAbilities, catalogue->ItemCount(1), PlaneAbilities{});
    Fit(gunAbilities, catalogue->ItemCount(2), GunAbilities{});
  }
  // A level list can be shorter than its ability list; items without a stored level count as level
  // 0.
  auto levelOf = [](const std::vector<int>& levels, std::size_t i) { return i < levels.size() ? levels[i] : 0; };
  for (std::size_t i = 0; i < rocketAbilities.size(); ++i)
    rocketAbilities[i] = RocketValuesAt(static_cast<int>(i), levelOf(rocket.upgrades, i));
  for (std::size_t i = 0; i < planeAbilities.size(); ++i)
    planeAbilities[i] = PlaneValuesAt(static_cast<int>(i), levelOf(plane.upgrades, i));
  for (std::size_t i = 0; i < gunAbilities.size(); ++i)
    gunAbilities[i] = GunValuesAt(static_cast<int>(i), levelOf(gun.upgrades, i));
}

void ArmoryDataSaver::TriggerPlaneUpgradeVisualSwap(int index) {
  // Both the shop and its stage may be absent, in which case no swap is played.
  shopmanager* shop = sM.get();
  shopObj* stage = shop ? shop->sO.get() : nullptr;
  if (stage) stage->PlayPlaneUpgradeVisualSwap(index);
}

// ---- cards ---------------------------------------------------------------------------------

int ArmoryDataSaver::GetItemCurrentCards(int category, int index) {
  switch (category) {
    case 0:
      return InRange(cards.currentRocketCards, index) ? cards.currentRocketCards[static_cast<std::size_t>(index)] : 0;
    case 1:
      // Same rule as for plane levels: a missing plane entry is created with 0 cards and saved
      // during the read, while the other categories simply report 0.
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
  // Any of the three lists may grow here, with skipped entries set to 0. An unknown category or an
  // unreachable index stores no count.
  if (list && Reach(*list, index, 0)) (*list)[static_cast<std::size_t>(index)] = count;
  SaveCardData();
}

namespace {
// Reads the card need for a level from the table, and past its end adds step for each further
// level. With a table of 10, 20, 40 and a step of 5, level 2 needs 40 and level 4 needs 40 + 2 * 5
// = 50. An empty table gives 0 and a negative level counts as level 0.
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
  // Items 0 to 7 use their own step of index + 1, so item 3 needs 4 more cards per level; other
  // items use the catalogue's step. This matters only past the end of the table, since all items
  // share the same table entries.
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

// Works out a price in three stages: the table amount, the scaling chosen by EcoSet, then the
// base-level discount. The discount must stay last, because it applies to the scaled and rounded
// price; the final result therefore need not be a multiple of 150.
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
    // Past the table, AddCash is added once per level beyond the last entry. With five prices
    // ending at 1000 and an AddCash of 200, level 6 costs 1000 + 200 * 2 = 1400. The product is
    // computed as long long so it cannot overflow an int.
    amount = table[static_cast<std::size_t>(n - 1)] +
             static_cast<long long>(catalogue->AddCash(category, index)) * (level - n + 1);
    step = n;  // the step stays at the table's last position
  }
  double price = static_cast<double>(amount);
  const int ecoSet = EcoSet();
  // Step is the one-based position in the table, so the first two prices are never scaled. EcoSet
  // returns 2 when there is no ABmanager, which also leaves prices unscaled.
  if (ecoSet >= 3 && ecoSet <= 8 && step >= 3) {
    static constexpr double kStartScale[] = {1.1, 1.2, 1.3, 1.1, 1.2, 1.3};
    const double s = kStartScale[ecoSet - 3];
    // The scale rises with the step and levels off from step 6. The float literals widen to
    // slightly more than 0.1, 0.2 and 0.3, so the product is rounded to two decimals before the
    // division. For 1500 at set 3 and step 4 the product is just above 1800; without that
    // rounding, ceil would lift it to 1950.
    const double scale = step == 3   ? s
                         : step == 4 ? s + static_cast<double>(0.1f)
                         : step == 5 ? s + static_cast<double>(0.2f)
                                     : s + static_cast<double>(0.3f);
    // Scaled prices are whole multiples of 150, rounded up.
    price = std::ceil(eng::RtMath::Round(price * scale, 2) / 150.0) * 150.0;
  }
  int result = eng::RtMath::ToIntChecked(price);
  const ABmanager* ab = AB();
  if (ab && ab->base_upgrade_discount_eb() && GameHooks::LevelIndex() >= 7) {
    // A higher base level lowers the factor. With a base of 1.0, a step of 0.05 and base level 4
    // it is 2 - 1.2 = 0.8; a discount_max of 0.15 then limits it to 0.85. The upper bound of 1
    // keeps this stage from raising a price. std::clamp needs its bounds in order, so discount_max
    // must not be negative.
    const float factor = 2.f - (ab->base_upgrade_discount_base_eb() +
                                ab->base_upgrade_discount_step_eb() * static_cast<float>(PlayerBase::GetBaseLevel()));
    const float d = std::clamp(factor, 1.f - ab->discount_max(), 1.f);
    result = eng::RtMath::ToIntChecked(eng::RtMath::Round(static_cast<double>(d * static_cast<float>(result))));
  }
  return result;
}
