/*
 * Loads a one-object scene holding the config helper into a test world and checks which source
 * answers each typed getter: the runtime override, the SDK's remote text, the local asset entry or
 * the caller's default. Given() rewrites the first three for the key "k", so the rows of a table
 * can share one helper without affecting each other. The later tests run SDK setup and frames to
 * check the ready event, the single instance, teardown and the per-frame time scale. The asset
 * file is added before the scene that refers to it is loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/testing/World.h"
#include "engine/time/Time.h"
#include "foundation/remoteconfig/OV_RemoteConfigHelper.h"
#include "foundation/sdk/ZKPCore.h"

using namespace eng;

namespace {

// The list starts empty because the tests fill parameterList in place on the loaded asset.
const char* kLocalConfig = R"({"type": "OV_LocalConfig", "fields": {"AB_TestName": "test", "parameterList": []}})";

// The config is named without its suffix: "localA" becomes the reference "assets/localA" to the
// file "assets/localA.asset.json". Both arguments are pasted in unescaped, so they must be plain
// text without quotes.
std::string SceneWithHelper(const std::string& name, const std::string& config) {
  return R"({"objects": [{"id": ")" + name + R"(", "components": [{"type": "OV_RemoteConfigHelper",
      "fields": {"localConfig": {"asset": "assets/)" +
         config + R"("}}}]}]})";
}

class RemoteConfigHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.AddFile("assets/localA.asset.json", kLocalConfig);
    world.Load(SceneWithHelper("RemoteConfig", "localA"));
    helper = OV_RemoteConfigHelper::Instance.get();
    // A fatal failure in SetUp skips the test body, so no test dereferences a null helper.
    ASSERT_NE(helper, nullptr);
  }

  // One key "k" with the given override, remote text and local entry (none
  // when absent).
  void Given(std::optional<std::string> override, const std::string& remote, std::optional<std::string> local) {
    helper->ClearRuntimeOverrides();
    if (override) helper->SetRuntimeOverride("k", *override);
    world.sdk().remoteValues.clear();
    // An empty remote text is stored as no key at all, so a row with remote "" means the SDK has
    // no value.
    if (!remote.empty()) world.sdk().remoteValues["k"] = remote;
    auto& list = helper->LocalConfig()->parameterList;
    list.clear();
    // This entry stands ahead of the real one, so a lookup that ignored case would return "wrong
    // case" first and fail the rows.
    list.push_back({"K", "wrong case", OV_ConfigType::String, ""});
    if (local) list.push_back({"k", *local, OV_ConfigType::String, ""});
  }

  eng::testing::World world;
  // Borrowed from the scene's object; it must not be used once that object is destroyed.
  OV_RemoteConfigHelper* helper = nullptr;
};

using Opt = std::optional<std::string>;
// Means that the source has no entry; an Opt holding "" is an entry with empty text.
const Opt none;

// The raw text comes from the first source that has one, and the typed getters then work on that
// text alone. With override "", remote "8" and local "9" the text is "", so GetString gives "def"
// and GetInt gives -1 instead of falling through to 8.
TEST_F(RemoteConfigHelperTest, TextMergesOverrideThenRemoteThenLocalThenDefault) {
  struct Case {
    Opt override;
    std::string remote;
    Opt local;
    std::string text, asString;
    int asInt;
  };
  const Case cases[] = {
      {"7", "8", "9", "7", "7", 7},  {"", "8", "9", "", "def", -1},  // an empty override hides remote and local
      {none, "8", "9", "8", "8", 8}, {none, "", "9", "9", "9", 9},
      {none, "", "", "", "def", -1}, {none, "", none, "", "def", -1},  // "K" is another key
  };
  for (const Case& c : cases) {
    Given(c.override, c.remote, c.local);
    SCOPED_TRACE("override " + c.override.value_or("<none>") + ", remote '" + c.remote + "', local " +
                 c.local.value_or("<none>"));
    EXPECT_EQ(helper->ZKPAnalytics_GetStringValue("k"), c.text);
    EXPECT_EQ(helper->GetString("k", "def"), c.asString);
    EXPECT_EQ(helper->GetInt("k", -1), c.asInt);
    EXPECT_EQ(helper->GetFloat("k", -1.f), static_cast<float>(c.asInt));
  }
}

// The default -1 doubles as the mark of refused text. Surrounding spaces and a sign are accepted,
// while a fraction is refused and not truncated: "3.5" gives -1. 2147483647 is the largest int,
// and one more gives the default instead of wrapping round.
TEST_F(RemoteConfigHelperTest, IntTextParsesStrictlyWithTheExactBooleanWords) {
  struct Case {
    const char* text;
    int expect;
  };
  const Case cases[] = {{"12", 12},         {" -7 ", -7}, {"+4", 4},     {"3.5", -1},  {"true", 1},
                        {"false", 0},       {"True", -1}, {"FALSE", -1}, {"0x10", -1}, {"2147483647", 2147483647},
                        {"2147483648", -1}, {"1 2", -1}};
  for (const Case& c : cases) {
    Given(none, c.text, none);
    EXPECT_EQ(helper->GetInt("k", -1), c.expect) << "'" << c.text << "'";
  }
}

// A comma is refused both as a decimal sign and as a group separator, so "1,5" and "1,000" both
// give the default -1.
TEST_F(RemoteConfigHelperTest, FloatTextParsesInTheInvariantFormOnly) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* text;
    float expect;
  };
  // Beyond the float range is an infinity of its sign, as is the text
  // "Infinity"; nothing is logged for text that does not parse.
  const Case cases[] = {{"1.5", 1.5f},  {"1,5", -1.f},    {"2e3", 2000.f},    {" -0.25 ", -0.25f},
                        {".5", 0.5f},   {"1,000", -1.f},  {"abc", -1.f},      {"3", 3.f},
                        {"1e40", kInf}, {"-1e40", -kInf}, {"Infinity", kInf}, {"-Infinity", -kInf},
                        {"inf", -1.f}};
  for (const Case& c : cases) {
    Given(none, c.text, none);
    EXPECT_EQ(helper->GetFloat("k", -1.f), c.expect) << "'" << c.text << "'";
  }
  // NaN stands outside the table because it never equals itself. The default 4 shows that the text
  // was parsed, since refused text would have returned 4.
  Given(none, "NaN", none);
  EXPECT_TRUE(std::isnan(helper->GetFloat("k", 4.f)));
  EXPECT_TRUE(world.LogTexts(LogType::Warning).empty());
  EXPECT_TRUE(world.LogTexts(LogType::Error).empty());
}

// A readable override decides alone. Otherwise a true from either remote or local wins, then a
// readable false from either, and the default answers only when neither can be read. Remote
// "false" with local "true" is therefore true, while remote "yes" with no local entry returns
// whatever default was passed.
TEST_F(RemoteConfigHelperTest, BoolHasItsOwnMergeWhereALocalTrueSurvivesARemoteFalse) {
  struct Case {
    Opt override;
    std::string remote;
    Opt local;
    bool defaultVal, expect;
  };
  const Case cases[] = {
      {"true", "false", "false", false, true},
      {"0", "true", "true", true, false},
      {"", "false", "1", false, true},       // an empty override is ignored
      {"maybe", "true", none, false, true},  // so is one that is no boolean
      {none, "false", "true", false, true},
      {none, "true", "false", false, true},
      {none, "", "0", true, false},
      {none, "yes", none, true, true},
      {none, "yes", none, false, false},
      {none, "yes", "1", false, true},
      {none, " FALSE ", "", true, false},
      {none, "1", none, false, true},
      {none, "01", none, true, true},
      {none, "", "garbage", true, true},
      {none, "", none, true, true},
  };
  for (const Case& c : cases) {
    Given(c.override, c.remote, c.local);
    EXPECT_EQ(helper->GetBool("k", c.defaultVal), c.expect)
        << "override " << c.override.value_or("<none>") << ", remote '" << c.remote << "', local "
        << c.local.value_or("<none>") << ", default " << c.defaultVal;
  }
}

TEST_F(RemoteConfigHelperTest, OverridesAreKeptByExactKeyAndEmptyKeysAreRefused) {
  helper->SetRuntimeOverride("", "x");
  // False here shows that the set with an empty key stored nothing.
  EXPECT_FALSE(helper->RemoveRuntimeOverride(""));
  helper->SetRuntimeOverride("a", "1");
  helper->SetRuntimeOverride("a", "2");
  std::string value;
  ASSERT_TRUE(helper->TryGetRuntimeOverride("a", value));
  EXPECT_EQ(value, "2");
  EXPECT_FALSE(helper->TryGetRuntimeOverride("A", value));
  EXPECT_TRUE(helper->RemoveRuntimeOverride("a"));
  EXPECT_FALSE(helper->RemoveRuntimeOverride("a"));
}

TEST_F(RemoteConfigHelperTest, EveryCompletedFetchRaisesTheReadyEventAgain) {
  world.sdk().fetchCompletesAfterFrames = 1;
  world.sdk().fetchSucceeded = false;  // a failed fetch ends the wait too
  int raised = 0, lateListener = 0;
  // Declared ahead of the first listener, whose lambda captures it and adds it to the event while
  // that event is being raised.
  Listener<> late([&] { ++lateListener; });
  Listener<> first([&] {
    // Added during a raise: first called at the next one.
    if (++raised == 1) OV_RemoteConfigHelper::OnRemoteReady += late;
  });
  OV_RemoteConfigHelper::OnRemoteReady += first;
  EXPECT_FALSE(helper->IsRemoteReady());

  ZKPCore::Setup();  // starts the fetch
  world.Frames(3);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(lateListener, 0);
  EXPECT_TRUE(helper->IsRemoteReady());

  // Reports a second completion without another Setup; the following frame delivers it.
  world.sdk().CompleteFetchNow();
  world.Frames(1);
  EXPECT_EQ(raised, 2);
  EXPECT_EQ(lateListener, 1);
  EXPECT_TRUE(helper->IsRemoteReady());
}

TEST_F(RemoteConfigHelperTest, ASecondHelperDestroysItsObjectAndTheFirstKeepsAnsweringAndListening) {
  // The two lists hold 4 and 9 for the same key and the default is 2, so the answer 4 can only
  // come from the first helper's list.
  helper->LocalConfig()->parameterList.push_back({"eco_set", "4", OV_ConfigType::Int, ""});
  world.AddFile("assets/localB.asset.json",
                R"({"type": "OV_LocalConfig", "fields": {"parameterList": [{"parameterName": "eco_set",
                    "parameterValue": "9", "parameterValueType": "Int"}]}})");
  world.Load(SceneWithHelper("LaterHelper", "localB"));
  EXPECT_EQ(world.FindObject("LaterHelper"), nullptr);
  EXPECT_EQ(OV_RemoteConfigHelper::Instance.get(), helper);
  EXPECT_EQ(helper->GetInt("eco_set", 2), 4);

  int raised = 0;
  OV_RemoteConfigHelper::OnRemoteReady += [&] { ++raised; };
  ZKPCore::Setup();
  world.Frames(3);
  EXPECT_EQ(raised, 1);  // one handler on the SDK event, the first helper's
}

TEST_F(RemoteConfigHelperTest, DestroyingTheHelperClearsTheInstanceAndStopsListening) {
  int raised = 0;
  OV_RemoteConfigHelper::OnRemoteReady += [&] { ++raised; };
  // The checks come after a frame has run, and from here on the fixture's helper pointer must not
  // be used.
  Object::Destroy(helper->gameObject());
  world.Frames(1);
  EXPECT_FALSE(OV_RemoteConfigHelper::Instance);
  ZKPCore::Setup();
  world.Frames(3);
  // The fetch did complete, so a count of zero means that nobody passed the report on, not that
  // there was no report.
  EXPECT_TRUE(world.sdk().fetchCompleted());
  EXPECT_EQ(raised, 0);
}

TEST_F(RemoteConfigHelperTest, TheGameSpeedOverrideSetsTheTimeScaleEachFrameUnlessZero) {
  helper->TempSpeed = 2.5f;
  world.Frames(1);
  EXPECT_EQ(Time::timeScale(), 2.5f);
  // Zero means no override: the 0.5 set from outside has to survive two frames of the helper's
  // update.
  helper->TempSpeed = 0;
  Time::set_timeScale(0.5f);
  world.Frames(2);
  EXPECT_EQ(Time::timeScale(), 0.5f);
}

// The test scene gives the helper no menu template, so there is no instance to show, and asking
// for visibility leaves the answer false.
TEST_F(RemoteConfigHelperTest, WithoutAMenuTemplateTheVisibilityCallsDoNothing) {
  EXPECT_FALSE(helper->HasDebugMenuInstance());
  helper->ToggleDebugMenuVisibility();
  helper->SetDebugMenuVisible(true);
  EXPECT_FALSE(helper->IsDebugMenuVisible());
}

}  // namespace
