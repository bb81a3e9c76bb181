/*
 * Answers named experiment and tuning values by passing a fixed key and default through a small
 * set of typed readers to the registered OV_RemoteConfigHelper. Awake registers the holder and
 * then hands it to ABFeatureToggleService. A few properties do more than pass a value on: some
 * counts are read as floats and truncated, discount_max scales and rounds, and base_Use780
 * combines four switches.
 */
#include "foundation/remoteconfig/ABmanager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/scene/Reflection.h"
#include "foundation/events/FirstInstance.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "foundation/switches/ABFeatureToggleService.h"

ENG_COMPONENT(ABmanager, eng::Behaviour)

void ABmanager::Awake() {
  // A second holder stops here and so does not apply the feature switches again. A property read
  // during Apply gets its default unless the helper is already registered by then.
  if (!FirstInstance::Claim(Instance, this)) return;
  // The feature switches hold this holder's values from the first scene on.
  ABFeatureToggleService::Apply(this);
}

bool ABmanager::ReadBool(const std::string& key, bool defaultVal) {
  // The helper is looked up at each call instead of being kept, so one registered after this
  // holder is used from the next read on.
  OV_RemoteConfigHelper* helper = OV_RemoteConfigHelper::Instance.get();
  return helper ? helper->GetBool(key, defaultVal) : defaultVal;
}

int ABmanager::ReadInt(const std::string& key, int defaultVal) {
  OV_RemoteConfigHelper* helper = OV_RemoteConfigHelper::Instance.get();
  return helper ? helper->GetInt(key, defaultVal) : defaultVal;
}

float ABmanager::ReadFloat(const std::string& key, float defaultVal) {
  OV_RemoteConfigHelper* helper = OV_RemoteConfigHelper::Instance.get();
  return helper ? helper->GetFloat(key, defaultVal) : defaultVal;
}

std::string ABmanager::ReadString(const std::string& key, const std::string& defaultVal) {
  OV_RemoteConfigHelper* helper = OV_RemoteConfigHelper::Instance.get();
  return helper ? helper->GetString(key, defaultVal) : defaultVal;
}

int ABmanager::ReadFloatAsInt(const std::string& key, float defaultVal) {
  // The upper bound is exclusive because the largest int, 2147483647, has no exact float; the
  // nearest is 2147483648, already one too large. NaN fails both comparisons, so the negated test
  // sends it to the default as well. In range, 3.9 becomes 3 and -3.9 becomes -3.
  const float value = ReadFloat(key, defaultVal);
  // A count outside the int range has no integer to truncate to.
  if (!(value >= -2147483648.0f && value < 2147483648.0f)) {
    eng::Debug::LogWarning("ABmanager:: value of '" + key + "' is outside the integer range; using the default.");
    // The default is not range-checked, so callers must pass one that fits an int, as 0 and 5 do
    // below.
    return eng::RtMath::TruncToInt(defaultVal);
  }
  return eng::RtMath::TruncToInt(value);
}

float ABmanager::discount_max() const {
  // A 32-bit quotient, widened and rounded to one decimal (35 / 100 lies just
  // below 0.35 and gives 0.3; 25 / 100 is exactly 0.25 and gives 0.2).
  const float share = base_upgrade_discount_max_eb() / 100.0f;
  // Widening keeps the small shortfall of 35 / 100; multiplied by ten in float it would land on
  // exactly 3.5 and round up to 4. The default 50 gives 0.5 and 15 gives 0.2. Nothing is clamped,
  // so 150 gives 1.5.
  return static_cast<float>(eng::RtMath::Round(static_cast<double>(share), 1));
}

bool ABmanager::base_Use780() const {
  // Reading stops at the first switch that is on, so the later keys may not be asked for. Without
  // a helper all four defaults are false, and so is the result.
  return base_start_power_eb() || base_extra_cards_mult_eb() || base_gate_power_mult_eb() || base_upgrade_discount_eb();
}

// The key strings are separate from the method names: renaming a method is harmless, but changing
// a key, even in letter case, asks for a different value.
bool ABmanager::newIAPs() const { return ReadBool("new_iaps", true); }
bool ABmanager::SpecialPlanesRV() const { return ReadBool("special_planes_rv", false); }
// On by default while SpecialPlanesRV is off, so with both defaults CheckPremiumPlaneGroup is true
// through this one alone.
bool ABmanager::SpecialPlanesIAP() const { return ReadBool("special_planes_iap", true); }
bool ABmanager::BuyCards() const { return ReadBool("buy_cards", true); }
bool ABmanager::ExtraBox() const { return ReadBool("extra_box", true); }
bool ABmanager::RVforAccess() const { return ReadBool("rv_for_access", true); }
bool ABmanager::NoAdsWithBundle() const { return ReadBool("no_ads_bundle", true); }
bool ABmanager::ShowBase() const { return ReadBool("show_base", false); }
float ABmanager::ShowBaseInterval() const { return ReadFloat("show_base_interval", 0.f); }
bool ABmanager::NewIAPsReview() const { return ReadBool("new_iaps_review", false); }
int ABmanager::EcoSet() const { return ReadInt("eco_set", 2); }
bool ABmanager::ProgSet() const { return ReadBool("prog_set", false); }
bool ABmanager::ShowRVUpgrade() const { return ReadBool("show_RVUpgrade", false); }
bool ABmanager::ShowFreeRVMainMenu() const { return ReadBool("show_freeRVMainMenu", false); }
bool ABmanager::ShowInstantLootBox() const { return ReadBool("show_InstantLootBox", false); }
bool ABmanager::ShowDoubleCardsRV() const { return ReadBool("show_doubleCardsRV", false); }
bool ABmanager::ShowRVGateLevel() const { return ReadBool("show_RVGateLevel", false); }
int ABmanager::LevelSet() const { return ReadInt("level_set_eb", 0); }
int ABmanager::LevelLoopStart() const { return ReadInt("level_loop_eb", 16); }
bool ABmanager::PersistentLevelEnabled() const { return ReadBool("persistent_level_end_eb", false); }
float ABmanager::PersistentLevelHp() const { return ReadFloat("persistent_level_end_building_mult_eb", 1.f); }
bool ABmanager::PersistentBossHpEnabled() const { return ReadBool("persistent_level_end_boss_hp_eb", false); }
int ABmanager::BossHpBase() const { return ReadInt("boss_hp_base_eb", 0); }
std::string ABmanager::BossHpMult() const { return ReadString("boss_hp_mult_eb", ""); }
bool ABmanager::MiniBossEnabled() const { return ReadBool("miniboss_level_end_eb", false); }
// Text, unlike the integer BossHpBase, so a caller cannot treat the two alike.
std::string ABmanager::MiniBossHpBase() const { return ReadString("miniboss_hp_base_eb", ""); }
std::string ABmanager::MiniBossHpMult() const { return ReadString("miniboss_hp_mult_eb", ""); }
bool ABmanager::MiniBossHpEnabled() const { return ReadBool("persistent_level_end_miniboss_hp_eb", false); }
bool ABmanager::EquipLockLevelsEnabled() const { return ReadBool("equip_lock_levels_eb", false); }
int ABmanager::LockedEquipCards() const { return ReadInt("locked_equip_cards_eb", 0); }
// Read as a float, unlike LockedEquipCards, so a configured 2.9 counts as 2.
int ABmanager::LockedEquipCardsChest() const { return ReadFloatAsInt("locked_equip_cards_chest_eb", 0.f); }
int ABmanager::LockedEquipCardsSeq() const { return ReadFloatAsInt("locked_equip_cards_seq_eb", 0.f); }
int ABmanager::LockedEquipCardsBonus() const { return ReadFloatAsInt("locked_equip_cards_bonus_eb", 0.f); }
// A value of 3000000000 is outside the int range and gives 5, with a warning in the log.
int ABmanager::LockedEquipCardsRewardMax() const { return ReadFloatAsInt("locked_equip_cards_reward_max_eb", 5.f); }
bool ABmanager::base_start_power_eb() const { return ReadBool("base_start_power_eb", false); }
// The base and step getters do not consult their switch; they answer even while
// base_start_power_eb is off, so a caller has to test the switch itself. The three groups that
// follow work the same way.
float ABmanager::base_start_power_base_eb() const { return ReadFloat("base_start_power_base_eb", 1.f); }
float ABmanager::base_start_power_step_eb() const { return ReadFloat("base_start_power_step_eb", 0.f); }
bool ABmanager::base_extra_cards_mult_eb() const { return ReadBool("base_extra_cards_mult_eb", false); }
float ABmanager::base_extra_cards_mult_base_eb() const { return ReadFloat("base_extra_cards_mult_base_eb", 1.f); }
float ABmanager::base_extra_cards_mult_step_eb() const { return ReadFloat("base_extra_cards_mult_step_eb", 0.f); }
bool ABmanager::base_gate_power_mult_eb() const { return ReadBool("base_gate_power_mult_eb", false); }
float ABmanager::base_gate_power_mult_base_eb() const { return ReadFloat("base_gate_power_mult_base_eb", 1.f); }
float ABmanager::base_gate_power_mult_step_eb() const { return ReadFloat("base_gate_power_mult_step_eb", 0.f); }
bool ABmanager::base_upgrade_discount_eb() const { return ReadBool("base_upgrade_discount_eb", false); }
float ABmanager::base_upgrade_discount_base_eb() const { return ReadFloat("base_upgrade_discount_base_eb", 1.f); }
float ABmanager::base_upgrade_discount_step_eb() const { return ReadFloat("base_upgrade_discount_step_eb", 0.f); }
// A percentage, not a fraction; discount_max divides it by 100.
float ABmanager::base_upgrade_discount_max_eb() const { return ReadFloat("base_upgrade_discount_max_eb", 50.f); }
int ABmanager::inter_levels_played_eb() const { return ReadInt("inter_levels_played_eb", 0); }
// Not to be confused with endBossHpReduction, a constant 30 that ignores this key.
int ABmanager::endLevelBossHpReduction() const { return ReadInt("5e_boss_hp_reduc_eg", 0); }
bool ABmanager::reward_timer_rv() const { return ReadBool("3_reward_timer_rv", false); }
// This flag and the two after it are read independently, so more than one can be on; no order of
// precedence is applied here.
bool ABmanager::bossFightNoRVSeamless() const { return ReadBool("5c_seamless_boss", false); }
bool ABmanager::bossFightNoRV() const { return ReadBool("5b_free_boss", false); }
bool ABmanager::ignoeBossLevels() const { return ReadBool("5a_no_boss", false); }
bool ABmanager::ex_green_bomb() const { return ReadBool("ex_green_bomb", false); }
bool ABmanager::fire_mode() const { return ReadBool("6_firemode", false); }
bool ABmanager::upgrade_stats_eb() const { return ReadBool("upgrade_stats_eb", false); }
// The five simple_stats values are separate integers, and nothing here keeps more than one from
// being non-zero.
int ABmanager::simple_stats_rv() const { return ReadInt("1_simple_stats_rv", 0); }
int ABmanager::simple_stats_fast() const { return ReadInt("2_simple_stats_fast", 0); }
int ABmanager::simple_stats_slow() const { return ReadInt("3_simple_stats_slow", 0); }
int ABmanager::simple_stats_rich() const { return ReadInt("4_simple_stats_rich", 0); }
int ABmanager::simple_stats_pour() const { return ReadInt("5_simple_stats_pour", 0); }
