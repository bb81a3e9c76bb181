/*
 * Checks that each experiment property in a table reads its own key from the remote configuration
 * and falls back to a fixed default when the key is unset or unreadable. The fixture loads a
 * helper and a holder object; tests then put raw strings into the world's SDK values and read the
 * properties again, so a stale cached value would fail them. The same table also drives the case
 * without a helper. The remaining tests cover derived properties, the integer range, the order of
 * value sources and a second holder.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/text/Text.h"
#include "engine/testing/World.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "foundation/sdk/ZKPCore.h"

using namespace eng;

namespace {

// The helper refers to assets/local, which SetUp has to add before this scene is loaded.
const char* kHelperAndHolder = R"({"objects": [
    {"id": "rc", "name": "RemoteConfig", "components": [{"type": "OV_RemoteConfigHelper",
        "fields": {"localConfig": {"asset": "assets/local"}}}]},
    {"id": "ab", "name": "ABmanager", "components": [{"type": "ABmanager"}]}]})";

// Overloads chosen by the property's return type, which lets Read work for each type in the table.
std::string AsText(bool b) { return b ? "true" : "false"; }
std::string AsText(int i) { return text::Int(i); }
std::string AsText(float f) { return text::Float(f); }
std::string AsText(const std::string& s) { return s; }

// A property read as text, so that one table holds every type.
template <class R>
std::function<std::string(const ABmanager&)> Read(R (ABmanager::*property)() const) {
  // The property is called when the returned function runs, not here, so one row can be read again
  // after the remote values change.
  return [property](const ABmanager& ab) { return AsText((ab.*property)()); };
}

// One property with its key, its default and a sample remote value, all as text. A sample must
// read differently from the default, or a property bound to the wrong key would still pass.
struct Row {
  const char* property;
  const char* key;
  std::function<std::string(const ABmanager&)> read;
  std::string defaultText;  // with nothing set
  std::string remote;       // a remote value
  std::string remoteText;   // what the property then answers
  bool isText = false;      // a text property: any remote text is its value
};

// Every remote property of the key table.
std::vector<Row> KeyTable() {
  // Some samples also pin down conversion. Booleans accept 1 and 0 as well as the words, as with
  // show_base and special_planes_iap. The card counts drop the fraction towards zero: 5.9 gives 5,
  // -1.5 gives -1 and 2.7 gives 2. Keys need not resemble the property names, as 5b_free_boss for
  // bossFightNoRV shows, so both columns have to be kept in step with the class.
  return {
      {"newIAPs", "new_iaps", Read(&ABmanager::newIAPs), "true", "false", "false"},
      {"SpecialPlanesRV", "special_planes_rv", Read(&ABmanager::SpecialPlanesRV), "false", "true", "true"},
      {"SpecialPlanesIAP", "special_planes_iap", Read(&ABmanager::SpecialPlanesIAP), "true", "0", "false"},
      {"BuyCards", "buy_cards", Read(&ABmanager::BuyCards), "true", "false", "false"},
      {"ExtraBox", "extra_box", Read(&ABmanager::ExtraBox), "true", "false", "false"},
      {"RVforAccess", "rv_for_access", Read(&ABmanager::RVforAccess), "true", "false", "false"},
      {"NoAdsWithBundle", "no_ads_bundle", Read(&ABmanager::NoAdsWithBundle), "true", "false", "false"},
      {"ShowBase", "show_base", Read(&ABmanager::ShowBase), "false", "1", "true"},
      {"ShowBaseInterval", "show_base_interval", Read(&ABmanager::ShowBaseInterval), "0", "2.5", "2.5"},
      {"NewIAPsReview", "new_iaps_review", Read(&ABmanager::NewIAPsReview), "false", "true", "true"},
      {"EcoSet", "eco_set", Read(&ABmanager::EcoSet), "2", "3", "3"},
      {"ProgSet", "prog_set", Read(&ABmanager::ProgSet), "false", "true", "true"},
      {"ShowRVUpgrade", "show_RVUpgrade", Read(&ABmanager::ShowRVUpgrade), "false", "true", "true"},
      {"ShowFreeRVMainMenu", "show_freeRVMainMenu", Read(&ABmanager::ShowFreeRVMainMenu), "false", "true", "true"},
      {"ShowInstantLootBox", "show_InstantLootBox", Read(&ABmanager::ShowInstantLootBox), "false", "true", "true"},
      {"ShowDoubleCardsRV", "show_doubleCardsRV", Read(&ABmanager::ShowDoubleCardsRV), "false", "true", "true"},
      {"ShowRVGateLevel", "show_RVGateLevel", Read(&ABmanager::ShowRVGateLevel), "false", "true", "true"},
      {"LevelSet", "level_set_eb", Read(&ABmanager::LevelSet), "0", "2", "2"},
      {"LevelLoopStart", "level_loop_eb", Read(&ABmanager::LevelLoopStart), "16", "21", "21"},
      {"PersistentLevelEnabled", "persistent_level_end_eb", Read(&ABmanager::PersistentLevelEnabled), "false", "true",
       "true"},
      {"PersistentLevelHp", "persistent_level_end_building_mult_eb", Read(&ABmanager::PersistentLevelHp), "1", "1.25",
       "1.25"},
      {"PersistentBossHpEnabled", "persistent_level_end_boss_hp_eb", Read(&ABmanager::PersistentBossHpEnabled), "false",
       "true", "true"},
      {"BossHpBase", "boss_hp_base_eb", Read(&ABmanager::BossHpBase), "0", "500", "500"},
      {"BossHpMult", "boss_hp_mult_eb", Read(&ABmanager::BossHpMult), "", "1.2,1.5", "1.2,1.5", true},
      {"MiniBossEnabled", "miniboss_level_end_eb", Read(&ABmanager::MiniBossEnabled), "false", "true", "true"},
      {"MiniBossHpBase", "miniboss_hp_base_eb", Read(&ABmanager::MiniBossHpBase), "", "100;200", "100;200", true},
      {"MiniBossHpMult", "miniboss_hp_mult_eb", Read(&ABmanager::MiniBossHpMult), "", "2", "2", true},
      {"MiniBossHpEnabled", "persistent_level_end_miniboss_hp_eb", Read(&ABmanager::MiniBossHpEnabled), "false", "true",
       "true"},
      {"EquipLockLevelsEnabled", "equip_lock_levels_eb", Read(&ABmanager::EquipLockLevelsEnabled), "false", "true",
       "true"},
      {"LockedEquipCards", "locked_equip_cards_eb", Read(&ABmanager::LockedEquipCards), "0", "3", "3"},
      {"LockedEquipCardsChest", "locked_equip_cards_chest_eb", Read(&ABmanager::LockedEquipCardsChest), "0", "5.9",
       "5"},
      {"LockedEquipCardsSeq", "locked_equip_cards_seq_eb", Read(&ABmanager::LockedEquipCardsSeq), "0", "-1.5", "-1"},
      {"LockedEquipCardsBonus", "locked_equip_cards_bonus_eb", Read(&ABmanager::LockedEquipCardsBonus), "0", "4", "4"},
      {"LockedEquipCardsRewardMax", "locked_equip_cards_reward_max_eb", Read(&ABmanager::LockedEquipCardsRewardMax),
       "5", "2.7", "2"},
      {"base_start_power_eb", "base_start_power_eb", Read(&ABmanager::base_start_power_eb), "false", "true", "true"},
      {"base_start_power_base_eb", "base_start_power_base_eb", Read(&ABmanager::base_start_power_base_eb), "1", "1.1",
       "1.1"},
      {"base_start_power_step_eb", "base_start_power_step_eb", Read(&ABmanager::base_start_power_step_eb), "0", "0.05",
       "0.05"},
      {"base_extra_cards_mult_eb", "base_extra_cards_mult_eb", Read(&ABmanager::base_extra_cards_mult_eb), "false",
       "true", "true"},
      {"base_extra_cards_mult_base_eb", "base_extra_cards_mult_base_eb",
       Read(&ABmanager::base_extra_cards_mult_base_eb), "1", "2", "2"},
      {"base_extra_cards_mult_step_eb", "base_extra_cards_mult_step_eb",
       Read(&ABmanager::base_extra_cards_mult_step_eb), "0", "0.5", "0.5"},
      {"base_gate_power_mult_eb", "base_gate_power_mult_eb", Read(&ABmanager::base_gate_power_mult_eb), "false", "true",
       "true"},
      {"base_gate_power_mult_base_eb", "base_gate_power_mult_base_eb", Read(&ABmanager::base_gate_power_mult_base_eb),
       "1", "1.5", "1.5"},
      {"base_gate_power_mult_step_eb", "base_gate_power_mult_step_eb", Read(&ABmanager::base_gate_power_mult_step_eb),
       "0", "0.1", "0.1"},
      {"base_upgrade_discount_eb", "base_upgrade_discount_eb", Read(&ABmanager::base_upgrade_discount_eb), "false",
       "true", "true"},
      {"base_upgrade_discount_base_eb", "base_upgrade_discount_base_eb",
       Read(&ABmanager::base_upgrade_discount_base_eb), "1", "0.9", "0.9"},
      {"base_upgrade_discount_step_eb", "base_upgrade_discount_step_eb",
       Read(&ABmanager::base_upgrade_discount_step_eb), "0", "0.02", "0.02"},
      {"base_upgrade_discount_max_eb", "base_upgrade_discount_max_eb", Read(&ABmanager::base_upgrade_discount_max_eb),
       "50", "30", "30"},
      {"inter_levels_played_eb", "inter_levels_played_eb", Read(&ABmanager::inter_levels_played_eb), "0", "3", "3"},
      {"endLevelBossHpReduction", "5e_boss_hp_reduc_eg", Read(&ABmanager::endLevelBossHpReduction), "0", "20", "20"},
      {"reward_timer_rv", "3_reward_timer_rv", Read(&ABmanager::reward_timer_rv), "false", "true", "true"},
      {"bossFightNoRVSeamless", "5c_seamless_boss", Read(&ABmanager::bossFightNoRVSeamless), "false", "true", "true"},
      {"bossFightNoRV", "5b_free_boss", Read(&ABmanager::bossFightNoRV), "false", "true", "true"},
      {"ignoeBossLevels", "5a_no_boss", Read(&ABmanager::ignoeBossLevels), "false", "true", "true"},
      {"ex_green_bomb", "ex_green_bomb", Read(&ABmanager::ex_green_bomb), "false", "true", "true"},
      {"fire_mode", "6_firemode", Read(&ABmanager::fire_mode), "false", "true", "true"},
      {"upgrade_stats_eb", "upgrade_stats_eb", Read(&ABmanager::upgrade_stats_eb), "false", "true", "true"},
      {"simple_stats_rv", "1_simple_stats_rv", Read(&ABmanager::simple_stats_rv), "0", "1", "1"},
      {"simple_stats_fast", "2_simple_stats_fast", Read(&ABmanager::simple_stats_fast), "0", "2", "2"},
      {"simple_stats_slow", "3_simple_stats_slow", Read(&ABmanager::simple_stats_slow), "0", "3", "3"},
      {"simple_stats_rich", "4_simple_stats_rich", Read(&ABmanager::simple_stats_rich), "0", "4", "4"},
      {"simple_stats_pour", "5_simple_stats_pour", Read(&ABmanager::simple_stats_pour), "0", "5", "5"},
  };
}

class ABmanagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The local list is empty so that no local entry can answer in place of the remote value or
    // the default.
    world.AddFile("assets/local.asset.json", R"({"type": "OV_LocalConfig", "fields": {"parameterList": []}})");
    world.Load(kHelperAndHolder);
    ab = ABmanager::Instance.get();
    ASSERT_NE(ab, nullptr);
  }
  eng::testing::World world;
  ABmanager* ab = nullptr;
};

TEST_F(ABmanagerTest, EveryRemotePropertyReadsItsKeyWithItsDefaultAtEveryRead) {
  for (const Row& row : KeyTable()) {
    SCOPED_TRACE(row.property);
    // Clearing removes the keys of earlier rows, so a default is seen with nothing set at all.
    world.sdk().remoteValues.clear();
    EXPECT_EQ(row.read(*ab), row.defaultText);
    world.sdk().remoteValues[row.key] = row.remote;
    EXPECT_EQ(row.read(*ab), row.remoteText);
    // Not readable as a number or a boolean, so typed properties return to their default while
    // text properties hand it through.
    world.sdk().remoteValues[row.key] = "not a value";
    EXPECT_EQ(row.read(*ab), row.isText ? "not a value" : row.defaultText);
  }
}

TEST_F(ABmanagerTest, WithoutAHelperEveryPropertyAnswersItsDefault) {
  // Destroyed at once rather than at the end of the frame, because the reads follow without a
  // frame in between.
  Object::DestroyImmediate(world.FindObject("RemoteConfig"));
  ASSERT_FALSE(OV_RemoteConfigHelper::Instance);
  for (const Row& row : KeyTable()) {
    world.sdk().remoteValues[row.key] = row.remote;  // not reachable without the helper
    EXPECT_EQ(row.read(*ab), row.defaultText) << row.property;
  }
  // The default of 50 percent as a fraction.
  EXPECT_EQ(ab->discount_max(), 0.5f);
  EXPECT_FALSE(ab->base_Use780());
  EXPECT_TRUE(ab->NewIAPOfferSystem());
  EXPECT_EQ(ABmanager::endBossHpReduction(), 30);
  EXPECT_TRUE(world.LogTexts(LogType::Error).empty());
}

// The fixture would bring a helper along, so this test builds its own world with the holder alone.
TEST(ABmanagerStartup, AHolderCreatedWithoutAHelperStillStartsAndAnswersDefaults) {
  eng::testing::World world;
  world.Load(R"({"objects": [{"id": "ab", "name": "ABmanager", "components": [{"type": "ABmanager"}]}]})");
  ABmanager* ab = ABmanager::Instance.get();
  ASSERT_NE(ab, nullptr);
  EXPECT_FALSE(ab->fire_mode());
  EXPECT_EQ(ab->LevelLoopStart(), 16);
  EXPECT_TRUE(world.LogTexts(LogType::Error).empty());
}

TEST_F(ABmanagerTest, DiscountMaxIsTheRemotePercentRoundedToOneDecimalHalvesToEven) {
  struct Case {
    const char* remote;  // nullptr: nothing set
    float expect;
  };
  // Percent becomes a fraction and is rounded to tenths. 25 is 2.5 tenths, a tie that goes to the
  // even 2, and 75 is 7.5 tenths, which goes to 8. 35 gives 0.3 rather than 0.4 because the float
  // nearest to 0.35 lies just below it, so it is no tie. 12.5 is 1.25 tenths and rounds to 0.1.
  const Case cases[] = {{nullptr, 0.5f}, {"10", 0.1f}, {"25", 0.2f}, {"35", 0.3f},  {"100", 1.f},
                        {"45", 0.4f},    {"75", 0.8f}, {"0", 0.f},   {"12.5", 0.1f}};
  for (const Case& c : cases) {
    world.sdk().remoteValues.clear();
    // A null entry leaves the map empty, which exercises the default of 50.
    if (c.remote) world.sdk().remoteValues["base_upgrade_discount_max_eb"] = c.remote;
    EXPECT_EQ(ab->discount_max(), c.expect) << (c.remote ? c.remote : "default");
  }
}

TEST_F(ABmanagerTest, BaseUse780IsOnWhenAnyOfTheFourBaseExperimentsIsOn) {
  const char* keys[] = {"base_start_power_eb", "base_extra_cards_mult_eb", "base_gate_power_mult_eb",
                        "base_upgrade_discount_eb"};
  // With nothing set, all four switches default to off.
  EXPECT_FALSE(ab->base_Use780());
  for (const char* on : keys) {
    world.sdk().remoteValues.clear();
    // Comparing pointers is enough here, since `on` and `key` both come from the same array.
    // Exactly one key is on in each round, so each of the four has to switch the result by itself.
    for (const char* key : keys) world.sdk().remoteValues[key] = key == on ? "true" : "false";
    EXPECT_TRUE(ab->base_Use780()) << on;
  }
}

TEST_F(ABmanagerTest, ACardCountOutsideTheIntRangeFallsBackToTheDefaultWithAWarning) {
  // Readable as a number but far above what an int can hold, so the fallback to 5 comes with the
  // range warning and not from unreadable text.
  world.sdk().remoteValues["locked_equip_cards_reward_max_eb"] = "1e20";
  EXPECT_EQ(ab->LockedEquipCardsRewardMax(), 5);
  EXPECT_EQ(world.LogTexts(LogType::Warning),
            std::vector<std::string>{
                "ABmanager:: value of 'locked_equip_cards_reward_max_eb' is outside the integer range; using the "
                "default."});
}

TEST_F(ABmanagerTest, LocalEntriesAndOverridesAnswerBeforeTheFetchAndTheRemoteValueAfterIt) {
  OV_RemoteConfigHelper* helper = OV_RemoteConfigHelper::Instance.get();
  // Added after the helper has started, so the helper has to consult the live list. level_loop_eb
  // then answers 12 instead of its default 16, while eco_set has no entry and stays at 2.
  helper->LocalConfig()->parameterList.push_back({"level_loop_eb", "12", OV_ConfigType::Int, ""});
  EXPECT_EQ(ab->EcoSet(), 2);
  EXPECT_EQ(ab->LevelLoopStart(), 12);

  // The fetch is completed by hand below, so the remote value is sure to be in place first; one
  // frame then runs before the helper is asked whether it is ready.
  world.sdk().fetchCompletesAfterFrames = -1;
  ZKPCore::Setup();
  world.sdk().remoteValues["eco_set"] = "3";
  world.sdk().CompleteFetchNow();
  world.Frames(1);
  EXPECT_TRUE(helper->IsRemoteReady());
  EXPECT_EQ(ab->EcoSet(), 3);
  // An override outranks even a fetched value: 7 replaces the remote 3.
  helper->SetRuntimeOverride("eco_set", "7");
  EXPECT_EQ(ab->EcoSet(), 7);
}

TEST_F(ABmanagerTest, ASecondHolderIsDestroyedAtOnceAndTheFirstKeepsAnswering) {
  world.Load(R"({"objects": [{"id": "ab2", "name": "LaterHolder", "components": [{"type": "ABmanager"}]}]})");
  // No frame has been run since the load, so the second object must go during the load itself.
  EXPECT_EQ(world.FindObject("LaterHolder"), nullptr);
  // Comparing with the pointer from SetUp proves that the first holder was kept and not replaced
  // by an equal one.
  EXPECT_EQ(ABmanager::Instance.get(), ab);
  EXPECT_EQ(ab->EcoSet(), 2);
}

TEST_F(ABmanagerTest, TheWrappersCombineTheStoreProperties) {
  struct Case {
    const char *rv, *iap;
    bool premium;
  };
  // Either source alone makes the group premium. Both keys are set in each round because
  // special_planes_iap is true by default, so leaving it out would hide the effect of the other
  // key.
  for (Case c : {Case{"false", "false", false}, Case{"true", "false", true}, Case{"false", "true", true}}) {
    world.sdk().remoteValues["special_planes_rv"] = c.rv;
    world.sdk().remoteValues["special_planes_iap"] = c.iap;
    EXPECT_EQ(ab->CheckPremiumPlaneGroup(), c.premium) << c.rv << " " << c.iap;
  }
}

}  // namespace
