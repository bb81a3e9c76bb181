/*
 * Checks how the feature switches settle on an answer and how ABFeatureToggleService turns remote
 * values into forced ones. A forced value, a configuration asset and a default compete, and the
 * tables list which one wins for each switch. The table tests build a new World for every row,
 * because forced values and asset lookups are kept for a run and would leak into the next row.
 * Within a row the order matters: assets are added first, then a value is forced, then the switch
 * is asked. The service tests look at the forced values themselves and, for start-up, at the
 * resulting answers too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "combat/endphase/config/DestructionPhaseSwitch.h"
#include "combat/endphase/config/EndPhaseShooterConfig.h"
#include "combat/endphase/RocketAbs.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/testing/World.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "foundation/sdk/ZKPCore.h"
#include "foundation/switches/ABFeatureToggleService.h"
#include "foundation/switches/BulletVolumeSwitch.h"
#include "foundation/switches/EnhancedFeedbacks.h"
#include "foundation/switches/FireModeSwitch.h"
#include "foundation/switches/HpBarSwitch.h"
#include "foundation/switches/MidFlightDistanceSwitch.h"
#include "run/gamemanager.h"

using namespace eng;

namespace {

using OptBool = std::optional<bool>;
// The third state beside true and false: no asset when used as a configured value, nothing forced
// when used as a forced one.
const OptBool none;

// Also pasted into asset JSON as a literal, so a set value must print exactly as true or false.
// The word none is not valid JSON, which is why callers test for a value before building an asset.
std::string Text(OptBool v) { return v ? (*v ? "true" : "false") : "none"; }

// A switch that falls back to a configuration asset loaded by name.
struct AssetSwitch {
  std::string name;       // also the asset's resource name + "Config"
  std::string flagField;  // the asset's boolean field
  // Takes an optional, so passing none clears the forced value instead of forcing the switch off.
  std::function<void(OptBool)> force;
  std::function<bool()> ask;
  bool loadedAtStartUp;  // its asset is read by a start-up hook, not on first ask
};

const std::vector<AssetSwitch>& AssetSwitches() {
  // The name does double duty: with Config appended it is both the asset's file name and its type,
  // so the two must stay equal for the generic test below to work.
  static const std::vector<AssetSwitch> switches = {
      {"DestructionPhaseSwitch", "_useNewConfigs", DestructionPhaseSwitch::SetForceUseNewConfigs,
       DestructionPhaseSwitch::UseNewConfigs, false},
      {"HpBarSwitch", "_useNewHpBar", HpBarSwitch::SetForceUseNewHpBar, HpBarSwitch::UseNewHpBar, false},
      {"EnhancedFeedbacks", "_useEnhancedFeedbacks", EnhancedFeedbacks::SetForceEnabled, EnhancedFeedbacks::IsEnabled,
       true},
  };
  return switches;
}

TEST(FeatureSwitchesTest, AForcedValueWinsOverTheConfigurationAssetWhichWinsOverOff) {
  struct Case {
    OptBool configured;  // the asset's flag; none = no asset
    OptBool forced;
    bool expected;
  };
  // Rows read configured, forced, expected. With {false, true, true} the asset says off but the
  // forced value turns the switch on; with {true, none, true} nothing is forced and the asset
  // decides; with both none the answer is off.
  const std::vector<Case> cases = {
      {none, none, false},  {true, none, true}, {false, none, false}, {false, true, true},
      {true, false, false}, {none, true, true}, {none, false, false},
  };
  for (const AssetSwitch& sw : AssetSwitches()) {
    for (const Case& c : cases) {
      // A new World per row is needed: the first row finds no asset, and that miss would be
      // remembered and hide the asset of the next row.
      eng::testing::World world;
      if (c.configured)
        world.AddFile("resources/" + sw.name + "Config.asset.json", R"({"type": ")" + sw.name +
                                                                        R"(Config", "fields": {")" + sw.flagField +
                                                                        R"(": )" + Text(c.configured) + "}}");
      // The World was built before the file was added, so its start-up hooks could not have seen
      // the asset. The loader is run again by hand for the switch that does not look on first ask.
      if (sw.loadedAtStartUp) EnhancedFeedbacks::InitializeFromResources();
      sw.force(c.forced);
      EXPECT_EQ(sw.ask(), c.expected) << sw.name << " configured " << Text(c.configured) << " forced "
                                      << Text(c.forced);
    }
  }
}

TEST(FeatureSwitchesTest, TheCallersDefaultStandsUnlessAValueIsForced) {
  struct Case {
    OptBool forced;
    bool defaultValue, expected;
  };
  // Rows read forced, default, expected. {true, false, true} shows a forced value beating the
  // default; with none the default comes back unchanged.
  const std::vector<Case> cases = {{none, true, true}, {none, false, false}, {true, false, true}, {false, true, false}};
  for (const Case& c : cases) {
    eng::testing::World world;
    // Needed for FireModeSwitch, which answers false without an ordinary rocket level whatever is
    // forced. Without this scene the rows expecting true would fail for a reason that has nothing
    // to do with the default.
    world.Load(
        R"({"objects": [{"id": "gm", "components": [{"type": "gamemanager", "fields": {"isRocketGame": true}}]}]})");
    MidFlightDistanceSwitch::SetForceEnabled(c.forced);
    FireModeSwitch::SetForceEnabled(c.forced);
    EXPECT_EQ(MidFlightDistanceSwitch::IsEnabled(c.defaultValue), c.expected) << Text(c.forced) << c.defaultValue;
    EXPECT_EQ(FireModeSwitch::IsEnabled(c.defaultValue), c.expected) << Text(c.forced) << c.defaultValue;
  }
}

TEST(FeatureSwitchesTest, FireModeIsOnOnlyInAnOrdinaryRocketLevel) {
  struct Case {
    std::string gameManagerFields;  // empty: no game manager in the scene
    bool expected;
  };
  // An attack or base level turns fire mode off even when isRocketGame is set as well. The last
  // row has a game manager with no flags set, which is not enough either.
  const std::vector<Case> cases = {
      {"", false},
      {R"({"isRocketGame": true})", true},
      {R"({"isAttackGame": true})", false},
      {R"({"isBaseLevel": true})", false},
      {R"({"isRocketGame": true, "isAttackGame": true})", false},
      {R"({"isRocketGame": true, "isBaseLevel": true})", false},
      {"{}", false},
  };
  for (const Case& c : cases) {
    eng::testing::World world;
    // Keeps two cases apart: an empty string loads no game manager, while {} loads one with
    // default fields.
    if (!c.gameManagerFields.empty())
      world.Load(R"({"objects": [{"id": "gm", "components": [{"type": "gamemanager", "fields": )" +
                 c.gameManagerFields + "}]}]}");
    // Forced on and asked with a default of true, so a false answer can only come from the level
    // check.
    FireModeSwitch::SetForceEnabled(true);
    EXPECT_EQ(FireModeSwitch::IsEnabled(true), c.expected) << c.gameManagerFields;
  }
}

TEST(FeatureSwitchesTest, BulletVolumeComesFromTheAssetOnlyAndIgnoresTheForcedValueWithoutOne) {
  struct Case {
    OptBool configured;  // the asset's _useActiveVolume; none = no asset
    OptBool forced;
    float expected;
  };
  // The three volumes differ so that the result names its source: 0.4 is the caller's, 0.8 the
  // asset's active and 0.1 its inactive volume. The forced value chooses between the asset's two
  // volumes and has nothing to choose from without an asset, so {none, true} still gives 0.4.
  const std::vector<Case> cases = {
      {none, none, 0.4f},  {none, true, 0.4f},  {none, false, 0.4f}, {true, none, 0.8f},
      {false, none, 0.1f}, {false, true, 0.8f}, {true, false, 0.1f},
  };
  for (const Case& c : cases) {
    eng::testing::World world;
    if (c.configured)
      world.AddFile("resources/BulletVolumeSwitchConfig.asset.json",
                    R"({"type": "BulletVolumeSwitchConfig", "fields": {"_useActiveVolume": )" + Text(c.configured) +
                        R"(, "_activeVolume": 0.8, "_inactiveVolume": 0.1}})");
    // Forced after the asset is in place but before the first question. With {false, true} this
    // overrides the asset's own flag and the answer moves from 0.1 to 0.8.
    BulletVolumeSwitch::SetForceUseActiveVolume(c.forced);
    EXPECT_FLOAT_EQ(BulletVolumeSwitch::GetBulletVolume(0.4f), c.expected)
        << "configured " << Text(c.configured) << " forced " << Text(c.forced);
  }
}

TEST(FeatureSwitchesTest, TheDestructionTuningOfTheChosenSideReplacesTheCurrentOneWhenTheAssetHoldsIt) {
  struct Case {
    // withNew and withLegacy say which pair of tuning references the configuration asset holds;
    // they have no effect when withAsset is false.
    bool withAsset, withNew, withLegacy;
    OptBool forced;
    std::string expected;  // "current", "new" or "legacy"
  };
  // A side the asset does not hold falls back to the current tuning, not to the other side: {true,
  // false, true, true} forces new, the asset has only legacy, and current is expected.
  const std::vector<Case> cases = {
      {false, false, false, true, "current"}, {true, true, true, true, "new"},
      {true, true, true, false, "legacy"},    {true, false, true, true, "current"},
      {true, true, false, false, "current"},  {true, true, true, none, "new"},  // the asset's own flag is on
  };
  for (const Case& c : cases) {
    eng::testing::World world;
    // The tuning files are written for every row, even when the configuration does not refer to
    // them, so that each path in the maps below can be loaded and a wrong choice shows up as a
    // different object.
    world.AddFile("assets/tuning/New.asset.json", R"({"type": "RocketAbs", "fields": {"InitialForwardSpeed": 40}})");
    world.AddFile("assets/tuning/Legacy.asset.json", R"({"type": "RocketAbs"})");
    world.AddFile("assets/tuning/NewShooter.asset.json",
                  R"({"type": "EndPhaseShooterConfig", "fields": {"FireRate": 8}})");
    world.AddFile("assets/tuning/LegacyShooter.asset.json", R"({"type": "EndPhaseShooterConfig"})");
    world.AddFile("assets/tuning/Current.asset.json", R"({"type": "RocketAbs"})");
    world.AddFile("assets/tuning/CurrentShooter.asset.json", R"({"type": "EndPhaseShooterConfig"})");
    if (c.withAsset) {
      // The asset's own flag stays on in every row that has the asset, so the row expecting legacy
      // proves that the forced false overrides it.
      std::string fields = R"("_useNewConfigs": true)";
      // Rocket and shooter references are added as a pair, because one expected side is used to
      // check both getters.
      if (c.withNew)
        fields += R"(, "_newRocketAbs": {"asset": "tuning/New"}, "_newShooterConfig": {"asset": "tuning/NewShooter"})";
      if (c.withLegacy)
        fields +=
            R"(, "_legacyRocketAbs": {"asset": "tuning/Legacy"}, "_legacyShooterConfig": {"asset": "tuning/LegacyShooter"})";
      world.AddFile("resources/DestructionPhaseSwitchConfig.asset.json",
                    R"({"type": "DestructionPhaseSwitchConfig", "fields": {)" + fields + "}}");
    }
    // The cast gives null for a missing asset or a wrong type. Both results are asserted below,
    // since a null current tuning could match a failed lookup and let a row pass for nothing.
    auto* current = dynamic_cast<RocketAbs*>(AssetDatabase::Get().Load("tuning/Current"));
    auto* currentShooter = dynamic_cast<EndPhaseShooterConfig*>(AssetDatabase::Get().Load("tuning/CurrentShooter"));
    ASSERT_NE(current, nullptr);
    ASSERT_NE(currentShooter, nullptr);
    const std::map<std::string, std::string> rocketPaths = {
        {"current", "tuning/Current"}, {"new", "tuning/New"}, {"legacy", "tuning/Legacy"}};
    const std::map<std::string, std::string> shooterPaths = {
        {"current", "tuning/CurrentShooter"}, {"new", "tuning/NewShooter"}, {"legacy", "tuning/LegacyShooter"}};

    DestructionPhaseSwitch::SetForceUseNewConfigs(c.forced);
    // Compares addresses, not field values, and so relies on Load returning the same object each
    // time it is given the same path.
    EXPECT_EQ(DestructionPhaseSwitch::GetRocketAbs(current), AssetDatabase::Get().Load(rocketPaths.at(c.expected)))
        << c.withAsset << c.withNew << c.withLegacy << Text(c.forced);
    EXPECT_EQ(DestructionPhaseSwitch::GetShooterConfig(currentShooter),
              AssetDatabase::Get().Load(shooterPaths.at(c.expected)))
        << c.withAsset << c.withNew << c.withLegacy << Text(c.forced);
  }
}

TEST(FeatureSwitchesTest, AMissingAssetIsLookedForOncePerRun) {
  eng::testing::World world;
  // These first questions make the lookups, and the misses are kept. That is why the other tests
  // add their assets before asking a switch anything.
  EXPECT_FALSE(HpBarSwitch::UseNewHpBar());
  EXPECT_FLOAT_EQ(BulletVolumeSwitch::GetBulletVolume(0.3f), 0.3f);
  // An asset that turns up later in the run is not picked up.
  world.AddFile("resources/HpBarSwitchConfig.asset.json", R"({"type": "HpBarSwitchConfig"})");
  world.AddFile("resources/BulletVolumeSwitchConfig.asset.json", R"({"type": "BulletVolumeSwitchConfig"})");
  EXPECT_FALSE(HpBarSwitch::UseNewHpBar());
  EXPECT_FLOAT_EQ(BulletVolumeSwitch::GetBulletVolume(0.3f), 0.3f);
}

TEST(FeatureSwitchesTest, EnhancedFeedbacksWarnsOnceWithoutConfigurationAndReportsChangesOnce) {
  eng::testing::World world;
  int changes = 0;
  EnhancedFeedbacks::ConfigChanged += [&] { ++changes; };
  // Asked twice on purpose: the warning check below expects a single entry, so the second question
  // must stay quiet.
  EXPECT_FALSE(EnhancedFeedbacks::IsEnabled());
  EXPECT_FALSE(EnhancedFeedbacks::IsEnabled());
  EXPECT_EQ(EnhancedFeedbacks::AbTestName(), "Unknown");
  EXPECT_EQ(world.LogTexts(LogType::Warning),
            std::vector<std::string>{"EnhancedFeedbacks: config not set, defaulting to disabled."});

  // The repeated call forces the value already in place and must not raise ConfigChanged, so the
  // count stays at 1.
  EnhancedFeedbacks::SetForceEnabled(true);
  EnhancedFeedbacks::SetForceEnabled(true);
  EXPECT_EQ(changes, 1);
  EnhancedFeedbacks::SetForceEnabled(false);
  // Clearing a forced value counts as a change too: true to false makes 2, false to none makes 3.
  EnhancedFeedbacks::SetForceEnabled(none);
  EXPECT_EQ(changes, 3);

  // Stored under the name Ef, so it is reached through the explicit load below and handed over
  // with SetConfig. It sets just the test name and leaves the enabled flag at its default.
  world.AddFile("resources/Ef.asset.json", R"({"type": "EnhancedFeedbacksConfig", "fields": {"_abTestName": "ef_b"}})");
  auto* config = eng::Resources::Load<EnhancedFeedbacksConfig>("Ef");
  ASSERT_NE(config, nullptr);
  EnhancedFeedbacks::SetConfig(config);
  // Setting the same configuration again is not a change, so the two calls together raise the
  // count by one, to 4.
  EnhancedFeedbacks::SetConfig(config);
  EXPECT_EQ(changes, 4);
  // Nothing is forced any more, so the answer comes from the configuration, whose flag is on by
  // default.
  EXPECT_TRUE(EnhancedFeedbacks::IsEnabled());
  EXPECT_EQ(EnhancedFeedbacks::AbTestName(), "ef_b");
  EXPECT_EQ(world.LogTexts(LogType::Warning).size(), 1u);
}

// ---- the toggle service ----------------------------------------------------

struct Forced {
  // The order matters: the tables, ReadForced and the output operator fill or print these by
  // position, and a swap would compile and compare the wrong switches.
  OptBool destruction, hpBar, midFlight, bulletVolume, enhanced, fireMode;
  // Compares member by member and tells none from false, so Forced{} matches only when nothing at
  // all is forced.
  bool operator==(const Forced&) const = default;
};

// Reads what was forced, not what the switches answer. Fire mode can be true here in a scene
// without a game manager, where IsEnabled would say false.
Forced ReadForced() {
  return {DestructionPhaseSwitch::ForceUseNewConfigs(),
          HpBarSwitch::ForceUseNewHpBar(),
          MidFlightDistanceSwitch::ForceEnabled(),
          BulletVolumeSwitch::ForceUseActiveVolume(),
          EnhancedFeedbacks::ForceEnabled(),
          FireModeSwitch::ForceEnabled()};
}

// Lets googletest print both sides of a failed comparison in readable form, in the order of the
// members.
std::ostream& operator<<(std::ostream& os, const Forced& f) {
  return os << Text(f.destruction) << " " << Text(f.hpBar) << " " << Text(f.midFlight) << " " << Text(f.bulletVolume)
            << " " << Text(f.enhanced) << " " << Text(f.fireMode);
}

const char* kHelperObject =
    R"({"id": "rc", "name": "RemoteConfig", "components": [{"type": "OV_RemoteConfigHelper"}]})";
const char* kHolderObject = R"({"id": "ab", "name": "AB", "components": [{"type": "ABmanager"}]})";

TEST(ABFeatureToggleServiceTest, ApplyForcesAllSixSwitchesFromTheHolderOrElseFromTheHelper) {
  struct Case {
    std::string label;
    bool helper, holder;
    std::map<std::string, std::string> remote;
    Forced expected;
  };
  // With a holder the first five values are on whatever the remote side says, and only fire mode
  // follows 6_firemode. With the helper alone, distance_hp_eb drives both the HP bar and the
  // mid-flight switch. The rows accept 1 and true in any case, also with spaces around it; yes, 0
  // and a missing key give false. With neither object the switches are forced to false, not left
  // at none.
  const std::vector<Case> cases = {
      {"holder, fire mode off", true, true, {}, {true, true, true, true, true, false}},
      {"holder, fire mode on", true, true, {{"6_firemode", "true"}}, {true, true, true, true, true, true}},
      // The holder's settled values win over what the remote side says.
      {"holder beats remote",
       true,
       true,
       {{"fast_destruction_eb", "false"}, {"distance_hp_eb", "0"}},
       {true, true, true, true, true, false}},
      {"helper only",
       true,
       false,
       {{"fast_destruction_eb", "TRUE"}, {"distance_hp_eb", "0"}, {"shooting_sound_eb", "1"}, {"6_firemode", "yes"}},
       {true, false, false, true, false, false}},
      {"helper only, all on",
       true,
       false,
       {{"fast_destruction_eb", "1"},
        {"distance_hp_eb", "true"},
        {"shooting_sound_eb", " true "},
        {"enhanced_feedbacks_eb", "True"},
        {"6_firemode", "1"}},
       {true, true, true, true, true, true}},
      {"neither", false, false, {{"6_firemode", "true"}}, {false, false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    eng::testing::World world;
    // Put in place before the scene loads, because a holder takes its values and applies them when
    // it is created.
    for (const auto& [key, value] : c.remote) world.sdk().remoteValues[key] = value;
    std::string objects;
    if (c.helper) objects += kHelperObject;
    if (c.holder) objects += std::string(objects.empty() ? "" : ", ") + kHolderObject;
    world.Load(R"({"objects": [)" + objects + "]}");
    // Instance is null in the rows without a holder; Apply accepts that and turns to the helper,
    // or to false when there is none.
    ABFeatureToggleService::Apply(ABmanager::Instance.get());
    EXPECT_EQ(ReadForced(), c.expected) << c.label;
  }
}

TEST(ABFeatureToggleServiceTest, GetBoolTakesTheHolderValueThenTheHelperThenTheFallback) {
  eng::testing::World world;
  // The arguments are the key, the fallback and the holder's value. With no holder value and no
  // helper in the scene, the fallback is returned.
  EXPECT_TRUE(ABFeatureToggleService::GetBool("k", true, none));
  EXPECT_FALSE(ABFeatureToggleService::GetBool("k", true, false));
  world.Load(std::string(R"({"objects": [)") + kHelperObject + "]}");
  world.sdk().remoteValues["k"] = "false";
  EXPECT_FALSE(ABFeatureToggleService::GetBool("k", true, none));
  // The holder's true beats both the helper's false and the fallback.
  EXPECT_TRUE(ABFeatureToggleService::GetBool("k", false, true));
  // The helper is present but has no value for this key, so the fallback stands.
  EXPECT_TRUE(ABFeatureToggleService::GetBool("other", true, none));
}

// Start-up: the hooks subscribe the service and load the feedback asset; the
// switches answer from the shipped assets until values are forced, and every
// ready event applies the values of that moment.
TEST(ABFeatureToggleServiceTest, StartUpUsesTheShippedAssetsAndEveryReadyEventAppliesTheRemoteValues) {
  EngineConfig cfg = eng::testing::World::DefaultConfig();
  // Has to be set before the World is built, since the start-up hooks load the feedback asset
  // during construction.
  cfg.dataDir = BOMBRUN_SOURCE_DIR "/data";
  eng::testing::World world(cfg);
  EXPECT_TRUE(ABFeatureToggleService::Subscribed());
  // Nothing is forced yet, so the answers that follow come from the shipped assets alone.
  EXPECT_EQ(ReadForced(), Forced{});
  EXPECT_TRUE(EnhancedFeedbacks::IsEnabled());
  EXPECT_EQ(EnhancedFeedbacks::AbTestName(), "enhanced_feedbacks_eb");
  EXPECT_TRUE(HpBarSwitch::UseNewHpBar());
  EXPECT_TRUE(DestructionPhaseSwitch::UseNewConfigs());
  // With nullptr as the current tuning, a fallback to it would show up as null instead of the
  // shipped asset.
  EXPECT_EQ(DestructionPhaseSwitch::GetRocketAbs(nullptr), AssetDatabase::Get().Load("endphase/RocketAbsFast"));
  EXPECT_FLOAT_EQ(BulletVolumeSwitch::GetBulletVolume(1.f), 0.6f);

  // No holder in this scene: the service reads the helper itself.
  world.Load(std::string(R"({"objects": [)") + kHelperObject + "]}");
  // Keeps the fake fetch from finishing by itself, so the test decides when the ready event is
  // raised.
  world.sdk().fetchCompletesAfterFrames = -1;
  ZKPCore::Setup();
  // Filled in before the fetch completes, because the event applies the values found at that
  // moment.
  world.sdk().remoteValues = {{"fast_destruction_eb", "false"}, {"distance_hp_eb", "true"}, {"6_firemode", "true"}};
  world.sdk().CompleteFetchNow();
  world.Frames(1);
  ASSERT_TRUE(OV_RemoteConfigHelper::Instance->IsRemoteReady());
  // distance_hp_eb sets the second and third values. The sound and feedback keys are missing from
  // the map, so those two switches are forced off.
  EXPECT_EQ(ReadForced(), (Forced{false, true, true, false, false, true}));
  EXPECT_FALSE(DestructionPhaseSwitch::UseNewConfigs());
  EXPECT_EQ(DestructionPhaseSwitch::GetRocketAbs(nullptr), AssetDatabase::Get().Load("endphase/RocketAbsLegacy"));
  // The forced false selects the shipped asset's inactive volume, 0, where the same question gave
  // 0.6 before the fetch.
  EXPECT_FLOAT_EQ(BulletVolumeSwitch::GetBulletVolume(1.f), 0.f);
  EXPECT_FALSE(EnhancedFeedbacks::IsEnabled());

  // A second fetch with other values applies again.
  world.sdk().remoteValues = {{"enhanced_feedbacks_eb", "1"}, {"shooting_sound_eb", "1"}};
  world.sdk().CompleteFetchNow();
  world.Frames(1);
  EXPECT_EQ(ReadForced(), (Forced{false, false, false, true, true, false}));
  EXPECT_TRUE(EnhancedFeedbacks::IsEnabled());
  EXPECT_FLOAT_EQ(BulletVolumeSwitch::GetBulletVolume(1.f), 0.6f);
}

TEST(ABFeatureToggleServiceTest, TheHolderAppliesAtCreationAndTheReadyEventReadsItsValuesAgain) {
  eng::testing::World world;
  world.Load(std::string(R"({"objects": [)") + kHelperObject + ", " + kHolderObject + "]}");
  // No fetch has completed and Apply was not called here; creating the holder was enough to force
  // the values.
  EXPECT_EQ(ReadForced(), (Forced{true, true, true, true, true, false}));
  // Raised twice, as a fetch and a developer-menu save would: the listener is
  // there once and applies the new value each time.
  OV_RemoteConfigHelper::Instance->SetRuntimeOverride("6_firemode", "true");
  OV_RemoteConfigHelper::Instance->TriggerOnRemoteReadyEvent(true);
  EXPECT_EQ(FireModeSwitch::ForceEnabled(), OptBool(true));
  OV_RemoteConfigHelper::Instance->SetRuntimeOverride("6_firemode", "0");
  OV_RemoteConfigHelper::Instance->TriggerOnRemoteReadyEvent(true);
  EXPECT_EQ(FireModeSwitch::ForceEnabled(), OptBool(false));
  // Subscribing once more must not add a second listener, or each ready event would apply the
  // values twice.
  ABFeatureToggleService::TrySubscribe();
  EXPECT_EQ(OV_RemoteConfigHelper::OnRemoteReady.count(), 1);
}

}  // namespace
