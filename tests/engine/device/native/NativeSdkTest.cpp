/*
 * Exercises the bridge between game code and a fake native SDK. Core hands out a service by getter
 * name, and calls on it name their method as text and pass Value arguments; the fake answers from
 * the fields a test sets and logs what was called. Reports travel the other way: a finished fetch
 * or a closed ad reaches the object NativeSdk as a message with JSON text, and a probe there notes
 * it with its frame. The service objects outlive a World, while the values set on the fake belong
 * to one run.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/device/native/NativeCore.h"
#include "engine/device/native/RemoteValuesFile.h"
#include "engine/scene/Reflection.h"
#include "engine/testing/DeviceTesting.h"
#include "engine/testing/World.h"

using namespace eng;
using eng::native::Core;
using eng::native::FakeSdk;
using NV = eng::native::Value;

namespace {
// Stands in for the SDK's game-side host object: records each native report
// with the frame it arrived in, and each Update, so the order shows.
class SdkHostProbe : public Behaviour {
 public:
  // Each entry starts with the frame number, as in "2 update", so one list shows both the frame
  // and the order within it.
  std::vector<std::string> seen;
  void OnRemoteFetchCompleted(std::string json) { Note("fetch " + json); }
  void OnRewardedClosed(std::string json) { Note("rewarded " + json); }
  void OnInterstitialClosed(std::string json) { Note("interstitial " + json); }
  void Update() override { Note("update"); }

 private:
  void Note(const std::string& what) { seen.push_back(std::to_string(Time::frameCount()) + " " + what); }
};
}  // namespace

// The scene JSON names the component as text and the reports name their method as text, so the
// type and its three handlers have to be registered under these names.
ENG_COMPONENT(SdkHostProbe, eng::Behaviour)
ENG_METHODS(SdkHostProbe, OnRemoteFetchCompleted, OnRewardedClosed, OnInterstitialClosed)

class NativeSdkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The object must be called NativeSdk, because the reports are addressed to that name.
    world.Load(R"({"objects": [{"id": "NativeSdk", "components": [{"type": "SdkHostProbe"}]}]})");
    // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a probe
    // that was not created.
    ASSERT_TRUE(world.lastLoadErrors().empty());
    world.Frames(1);  // the probe starts
    probe = world.Find<SdkHostProbe>("NativeSdk");
    // Drops what the first frame noted. The tests therefore start in frame 1, and the first entry
    // they can see is from frame 2.
    probe->seen.clear();
  }
  // The reports only, without the Update lines.
  std::vector<std::string> Reports() const {
    std::vector<std::string> out;
    for (const auto& s : probe->seen)
      if (s.find("update") == std::string::npos) out.push_back(s);
    return out;
  }
  // gtest builds a new fixture for each test, so every test here has its own run.
  eng::testing::World world;
  SdkHostProbe* probe = nullptr;
  FakeSdk& sdk() { return eng::testing::device::Sdk(); }
};

TEST_F(NativeSdkTest, RemoteValuesAnswerAtAnyTimeAndTheFetchMessageComesBeforeUpdateNextFrame) {
  sdk().remoteValues["eco_set"] = "3";
  native::Service* analytics = Core::Get("getAnalytics");
  ASSERT_NE(analytics, nullptr);
  const NV key[] = {NV("eco_set")};
  EXPECT_EQ(analytics->Call("getStringValue", key), NV("3"));  // before the fetch message too
  const NV missing[] = {NV("nope")};
  EXPECT_TRUE(analytics->Call("getStringValue", missing).none());

  world.Frames(1);
  // Comparing the whole list pins the order as well: the message is delivered ahead of Update in
  // the same frame, so game code can use the fetch result in that Update.
  EXPECT_EQ(probe->seen, (std::vector<std::string>{"2 fetch {\"fetchSucceeded\":true}", "2 update"}));
  EXPECT_EQ(analytics->Call("getStringValue", key), NV("3"));
  world.Frames(3);
  EXPECT_EQ(Reports().size(), 1u);  // one fetch per run
}

TEST_F(NativeSdkTest, AFailedOrLateFetchIsScriptable) {
  sdk().fetchSucceeded = false;
  sdk().fetchCompletesAfterFrames = 3;
  // Asking for the analytics service is enough to start the fetch, without a call on it, so the
  // result and the delay are scripted first. Started in frame 1 with a delay of 3, the report
  // arrives in frame 4.
  Core::Get("getAnalytics");
  world.Frames(2);
  EXPECT_TRUE(Reports().empty());
  world.Frames(1);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"4 fetch {\"fetchSucceeded\":false}"}));
}

TEST_F(NativeSdkTest, WithoutANativeSideNoServiceIsHandedOutAndNoReportComes) {
  sdk().nativeAvailable = false;
  for (const char* getter : {"getAnalytics", "getBanners", "getRewardedAds", "getInterstitials", "getPrivacySettings"})
    EXPECT_EQ(Core::Get(getter), nullptr) << getter;
  world.Frames(3);
  EXPECT_TRUE(Reports().empty());
  // With a null service there is nothing to call, so the call log has to stay empty too.
  EXPECT_TRUE(sdk().calls.empty());
}

TEST_F(NativeSdkTest, UnknownGetterGivesNoService) { EXPECT_EQ(Core::Get("getTeleporter"), nullptr); }

struct AdCase {
  const char* name;
  bool shown;
  bool earned;
  // Counted from the frame of the show call; -1 leaves the ad on screen until the test closes it
  // with CloseAdNow.
  int closeAfterFrames;
  int framesToReport;  // -1: no report within 5 frames
  const char* report;
};

// NativeSdkTest already derives from Test, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second Test base.
class RewardedAds : public NativeSdkTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(RewardedAds, ShowAnswersAndTheCloseComesAfterTheScriptedFrames) {
  const AdCase& c = GetParam();
  sdk().rewardShown = c.shown;
  sdk().rewardEarned = c.earned;
  sdk().adCloseAfterFrames = c.closeAfterFrames;
  native::Service* ads = Core::Get("getRewardedAds");
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->Call("isReady"), NV(true));
  const NV where[] = {NV("MAIN")};
  EXPECT_EQ(ads->Call("show", where), NV(c.shown));
  // A log entry is the getter, the method and the arguments as text, with strings in quotes.
  EXPECT_EQ(sdk().calls.back(), "getRewardedAds.show(\"MAIN\")");
  const int start = Time::frameCount();
  // Stops at the first report, which carries its own frame number. For "Earned" the ad is shown in
  // frame 1 and closes after 2 frames, so the expected line begins with 3.
  for (int i = 0; i < 5 && Reports().empty(); ++i) world.Frames(1);
  if (c.framesToReport < 0) {
    EXPECT_TRUE(Reports().empty());
    return;
  }
  EXPECT_EQ(Reports(), (std::vector<std::string>{std::to_string(start + c.framesToReport) + " " + c.report}));
}

// The first row scripts a reward and a close after 2 frames but refuses the show: an ad that did
// not open sends no close report.
INSTANTIATE_TEST_SUITE_P(Cases, RewardedAds,
                         ::testing::Values(AdCase{"NotShown", false, true, 2, -1, ""},
                                           AdCase{"Earned", true, true, 2, 2, "rewarded {\"shouldReward\":true}"},
                                           AdCase{"Skipped", true, false, 1, 1, "rewarded {\"shouldReward\":false}"},
                                           AdCase{"WaitsForTheTest", true, true, -1, -1, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NativeSdkTest, TheTestClosesAnAdByHandWithOrWithoutReward) {
  // With no automatic close, the frames in the expected list depend on when CloseAdNow is called.
  sdk().adCloseAfterFrames = -1;
  const NV where[] = {NV("GATE")};
  Core::Get("getRewardedAds")->Call("show", where);
  EXPECT_TRUE(sdk().adShowing());
  // The result tells whether an ad was on screen to close. The report itself waits for the next
  // frame: closed in frame 1, it arrives in frame 2.
  EXPECT_TRUE(sdk().CloseAdNow(false));
  EXPECT_FALSE(sdk().CloseAdNow(true));  // nothing on screen any more
  Core::Get("getInterstitials")->Call("show", where);
  world.Frames(1);
  // The reward argument makes no difference to an interstitial, whose report is an empty JSON
  // object.
  EXPECT_TRUE(sdk().CloseAdNow(true));
  world.Frames(1);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"2 rewarded {\"shouldReward\":false}", "3 interstitial {}"}));
}

TEST_F(NativeSdkTest, EveryLogEventIsCapturedWithItsJsonTextAndBadCallsAreSkipped) {
  native::Service* analytics = Core::Get("getAnalytics");
  const NV event[] = {NV(std::int64_t{2}), NV("rvWatched"), NV(R"({"placement":"GATE","n":1})"), NV(false), NV(false)};
  analytics->Call("logEvent", event);
  // Two arguments instead of five, with text where the targets belong. Such a call is dropped with
  // a warning and adds no event, so the log below still holds one entry.
  const NV bad[] = {NV("rvWatched"), NV("{}")};
  analytics->Call("logEvent", bad);
  ASSERT_EQ(sdk().events.size(), 1u);
  EXPECT_EQ(sdk().events[0], (native::LoggedEvent{2, "rvWatched", R"({"placement":"GATE","n":1})", false, false}));
  EXPECT_EQ(world.LogTexts(LogType::Warning),
            (std::vector<std::string>{"Native call getAnalytics.logEvent: expected (targets, event name, parameters "
                                      "JSON, timed, internal); call skipped"}));
}

TEST_F(NativeSdkTest, ConsentBannersAndOtherServicesAreRecordedAndScriptable) {
  native::Service* privacy = Core::Get("getPrivacySettings");
  EXPECT_EQ(privacy->Call("getConsentStr"), NV("UNKNOWN"));
  const NV pa[] = {NV("PA")};
  privacy->Call("setConsent", pa);
  // The answer comes from the value that setConsent stored, so a test can change consent the way
  // the game does.
  EXPECT_EQ(privacy->Call("getConsentStr"), NV("PA"));

  native::Service* banners = Core::Get("getBanners");
  EXPECT_EQ(banners->Call("show"), NV(true));
  EXPECT_TRUE(sdk().bannerVisible);
  EXPECT_EQ(banners->Call("hide"), NV(true));
  EXPECT_FALSE(sdk().bannerVisible);

  // Scripted answers are keyed by getter and method joined with a dot. A method without one, such
  // as openStore below, answers none but is still logged.
  sdk().answers["getRateUs.shouldSuggest"] = NV(true);
  native::Service* rateUs = Core::Get("getRateUs");
  ASSERT_NE(rateUs, nullptr);
  EXPECT_EQ(rateUs->Call("shouldSuggest"), NV(true));
  EXPECT_TRUE(rateUs->Call("openStore").none());
  EXPECT_EQ(sdk().calls.back(), "getRateUs.openStore()");
}

TEST(NativeCore, ServiceObjectsOutliveTheRunAndServeTheNextOne) {
  // Declared outside the block so that the pointer can be used after the World it came from is
  // gone.
  native::Service* analytics = nullptr;
  {
    eng::testing::World world;
    analytics = Core::Get("getAnalytics");
  }
  eng::testing::World world;
  eng::testing::device::Sdk().remoteValues["k"] = "v";
  // The address must not change, because game code may keep the pointer from one run to the next.
  // The call through the old pointer below also has to answer from the new run's values.
  EXPECT_EQ(Core::Get("getAnalytics"), analytics);
  const NV key[] = {NV("k")};
  EXPECT_EQ(analytics->Call("getStringValue", key), NV("v"));
}

TEST_F(NativeSdkTest, TheTraceGetsOneStableLinePerCallAndMessage) {
  std::vector<std::string> lines;
  // The sink copies the text into a string, since a string_view does not own what it points to.
  Core::SetTrace([&lines](std::string_view l) { lines.emplace_back(l); });
  native::Service* analytics = Core::Get("getAnalytics");
  const NV event[] = {NV(std::int64_t{2}), NV("level_start"), NV("{}"), NV(false), NV(false)};
  analytics->Call("logEvent", event);
  const NV where[] = {NV("MAIN")};
  sdk().adCloseAfterFrames = 1;
  Core::Get("getRewardedAds")->Call("show", where);
  world.Frames(1);
  // The sink refers to the local list, and the fixture's World is destroyed after that list, so
  // the sink is taken out before the body ends.
  Core::SetTrace({});
  // Handing out a service leaves no line; a call is traced when it is made and a message when it
  // is delivered. That puts both calls, made in frame 1, ahead of the two messages of frame 2.
  EXPECT_EQ(lines,
            (std::vector<std::string>{R"(native getAnalytics.logEvent(2, "level_start", "{}", false, false) -> none)",
                                      R"(native getRewardedAds.show("MAIN") -> true)",
                                      R"(native message NativeSdk.OnRemoteFetchCompleted {"fetchSucceeded":true})",
                                      R"(native message NativeSdk.OnRewardedClosed {"shouldReward":true})"}));
}

TEST_F(NativeSdkTest, CallsThatOnlyAskGoToTheirOwnTraceSink) {
  struct Case {
    const char* getter;
    const char* method;
    bool asks;
  };
  // Banner show and hide count as asking even though they change bannerVisible, so they belong to
  // the ask sink. setConsent and openStore count as acts.
  for (const Case& c :
       {Case{"getAnalytics", "getStringValue", true}, Case{"getAnalytics", "logEvent", false},
        Case{"getRewardedAds", "isReady", true}, Case{"getRewardedAds", "show", false},
        Case{"getInterstitials", "isReady", true}, Case{"getInterstitials", "show", false},
        Case{"getBanners", "show", true}, Case{"getBanners", "hide", true},
        Case{"getPrivacySettings", "getConsentStr", true}, Case{"getPrivacySettings", "shouldShowAgeGate", true},
        Case{"getPrivacySettings", "setConsent", false}, Case{"getRateUs", "shouldSuggest", true},
        Case{"getRateUs", "openStore", false}})
    EXPECT_EQ(FakeSdk::OnlyAsks(c.getter, c.method), c.asks) << c.getter << "." << c.method;

  std::vector<std::string> acts, asks;
  // Each line goes to one of the two sinks: the read and the isReady check must be missing from
  // acts, and the event must be missing from asks.
  Core::SetTrace([&acts](std::string_view l) { acts.emplace_back(l); });
  Core::SetAskTrace([&asks](std::string_view l) { asks.emplace_back(l); });
  sdk().remoteValues["eco_set"] = "3";
  const NV key[] = {NV("eco_set")};
  Core::Get("getAnalytics")->Call("getStringValue", key);
  Core::Get("getRewardedAds")->Call("isReady");
  // The quotes inside the JSON argument show up escaped in the trace, which keeps the line
  // readable as one quoted string.
  const NV event[] = {NV(std::int64_t{2}), NV("level_start"), NV("{\"missionID\":1}"), NV(false), NV(false)};
  Core::Get("getAnalytics")->Call("logEvent", event);
  Core::SetTrace({});
  Core::SetAskTrace({});
  EXPECT_EQ(acts, (std::vector<std::string>{
                      R"(native getAnalytics.logEvent(2, "level_start", "{\"missionID\":1}", false, false) -> none)"}));
  EXPECT_EQ(asks, (std::vector<std::string>{R"(native getAnalytics.getStringValue("eco_set") -> "3")",
                                            R"(native getRewardedAds.isReady() -> true)"}));
}

TEST_F(NativeSdkTest, ARemoteValueCrossesOnceUntilTheValuesChange) {
  native::Service* analytics = Core::Get("getAnalytics");
  const NV key[] = {NV("6_firemode")};
  // An answer given from the kept copy is not logged as a call, so the number of log entries tells
  // how often the value really crossed to the native side.
  auto reads = [&] {
    return std::count(sdk().calls.begin(), sdk().calls.end(),
                      std::string(R"(getAnalytics.getStringValue("6_firemode"))"));
  };
  sdk().remoteValues["6_firemode"] = "1";
  for (int i = 0; i < 5; ++i) EXPECT_EQ(analytics->Call("getStringValue", key), NV("1"));
  EXPECT_EQ(reads(), 1);
  sdk().remoteValues["6_firemode"] = "0";  // an edit: read again
  EXPECT_EQ(analytics->Call("getStringValue", key), NV("0"));
  EXPECT_EQ(reads(), 2);
  // Removing the values counts as a change too; a kept "0" must not be answered after this.
  sdk().remoteValues.clear();
  EXPECT_TRUE(analytics->Call("getStringValue", key).none());
  EXPECT_EQ(reads(), 3);
  sdk().CompleteFetchNow();  // a completed fetch: read again
  EXPECT_TRUE(analytics->Call("getStringValue", key).none());
  EXPECT_EQ(reads(), 4);
  sdk().nativeAvailable = false;  // gone: nothing from before is answered
  // The pointer obtained earlier can still be called once the native side is gone: the call is
  // logged and answers none.
  EXPECT_TRUE(analytics->Call("getStringValue", key).none());
  EXPECT_EQ(reads(), 5);
}

TEST_F(NativeSdkTest, TheLogsKeepABoundedTailOfTheLatestEntries) {
  native::Service* banners = Core::Get("getBanners");
  // The log grows to twice this number, and the next entry first cuts it back to the latest kept
  // entries. Call 2 * kept + 1 therefore leaves kept + 1 entries, and the size is back at 2 * kept
  // after each further multiple of kept, as at 10 * kept.
  const std::size_t kept = FakeSdk::kKeptEntries;
  // Rows: the number of calls made and the size the log then has.
  struct Case {
    std::size_t made, size;
  };
  // Carries on from row to row, so the rows have to be in rising order of calls made.
  std::size_t made = 0;
  for (const Case& c : {Case{1, 1}, Case{2 * kept - 1, 2 * kept - 1}, Case{2 * kept, 2 * kept},
                        Case{2 * kept + 1, kept + 1}, Case{10 * kept, 2 * kept}}) {
    // Calls alternate by their zero-based number, starting with show. After an odd number of calls
    // the last one was a show, after an even number a hide, which is what the check of back()
    // uses.
    for (; made < c.made; ++made) banners->Call(made % 2 ? "hide" : "show");
    EXPECT_EQ(sdk().calls.size(), c.size) << c.made;
    EXPECT_EQ(sdk().calls.back(), made % 2 ? "getBanners.show()" : "getBanners.hide()") << c.made;
  }
  const NV event[] = {NV(std::int64_t{2}), NV("tick"), NV("{}"), NV(false), NV(false)};
  // The event log is bounded separately from the call log; the checks accept any size from kept to
  // 2 * kept.
  for (std::size_t i = 0; i < 3 * kept; ++i) Core::Get("getAnalytics")->Call("logEvent", event);
  EXPECT_LE(sdk().events.size(), 2 * kept);
  EXPECT_GE(sdk().events.size(), kept);
  EXPECT_EQ(sdk().events.back().name, "tick");
}

TEST(RemoteValuesFile, StringsStayNumbersAndFlagsBecomeTextNullsAreSkipped) {
  // Needed for its captured log, from which the warning about the null value is read.
  eng::testing::World world;
  std::map<std::string, std::string> values;
  std::string error;
  // Parse turns every kept value into text, since remote values are strings: 1.5 becomes "1.5",
  // true becomes "true", and a list stays as its JSON text. A null drops its own key and does not
  // fail the parse.
  ASSERT_TRUE(native::RemoteValuesFile::Parse(R"({"eco_set":"3","speed":1.5,"n":7,"on":true,"gone":null,
                                                  "list":[1,"a"]})",
                                              values, error));
  EXPECT_EQ(values, (std::map<std::string, std::string>{
                        {"eco_set", "3"}, {"speed", "1.5"}, {"n", "7"}, {"on", "true"}, {"list", R"([1,"a"])"}}));
  EXPECT_EQ(world.LogTexts(LogType::Warning), (std::vector<std::string>{"remote values: 'gone' is null; skipped"}));
  // The top level has to be an object. A list, broken JSON and a file that cannot be opened are
  // all reported through the return value.
  EXPECT_FALSE(native::RemoteValuesFile::Parse("[1]", values, error));
  EXPECT_FALSE(native::RemoteValuesFile::Parse("{", values, error));
  EXPECT_FALSE(native::RemoteValuesFile::Load("/nonexistent/remote.json", values, error));
}

TEST(NativeCore, LaunchRemoteValuesSeedEveryNewRun) {
  // These values are copied into a run when it begins, so they are set before the World is built.
  // They outlast the World and are emptied below, or later runs would start with the same key.
  Core::SetLaunchRemoteValues({{"eco_set", "3"}});
  {
    eng::testing::World world;
    EXPECT_EQ(eng::testing::device::Sdk().remoteValues.at("eco_set"), "3");
  }
  Core::SetLaunchRemoteValues({});
  eng::testing::World world;
  EXPECT_TRUE(eng::testing::device::Sdk().remoteValues.empty());
}
