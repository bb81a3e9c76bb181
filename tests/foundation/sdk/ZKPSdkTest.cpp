/*
 * Checks the static SDK classes against a fake native side: what they send to it, and how its
 * reports come back as events and handler calls. Reports arrive while frames run, through a host
 * object that ZKPCore::Setup creates, so tests that wait for a report call Setup first and then
 * advance the world. Answers that need no report are checked straight after the call. The fake's
 * recorded calls, events and settings are what the tests read and steer, and the mission tests
 * also share a stored preference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/device/native/NativeCore.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/DeviceTesting.h"
#include "engine/testing/World.h"
#include "foundation/sdk/ZKPAnalytics.h"
#include "foundation/sdk/ZKPAnalyticsService.h"
#include "foundation/sdk/ZKPBanners.h"
#include "foundation/sdk/ZKPCore.h"
#include "foundation/sdk/ZKPGameProgression.h"
#include "foundation/sdk/ZKPInterstitials.h"
#include "foundation/sdk/ZKPJson.h"
#include "foundation/sdk/ZKPPrivacySettings.h"
#include "foundation/sdk/ZKPRateUs.h"
#include "foundation/sdk/ZKPRewardedAds.h"
#include "foundation/sdk/ZKPSdkHost.h"

using namespace eng;
using eng::native::FakeSdk;
using eng::native::LoggedEvent;

namespace {

constexpr const char* kServices = R"({"type": "ZKPIncludedServices", "fields": {"services": ["ZKPSdkHost"]}})";

class ZKPSdkTest : public ::testing::Test {
 protected:
  // Only provides the list of services; nothing is started here, so each test decides whether and
  // when Setup runs.
  void SetUp() override { world.AddFile("resources/zkpIncludedServices.asset.json", kServices); }
  FakeSdk& sdk() { return eng::testing::device::Sdk(); }
  eng::testing::World world;
};

TEST_F(ZKPSdkTest, SerializeKeepsInsertionOrderAndWritesEachKind) {
  // Covers the less obvious forms: a quote inside a string is escaped, and a float without a
  // fraction is written without one, so 100.0f becomes 100.
  ZKPJson::Dictionary d{{"s", std::string("a\"b")}, {"i", -3}, {"f", 2.5f}, {"b", true}, {"whole", 100.0f}};
  // Replacing a value keeps its place, so "i" is still second in the text below, now with 7
  // instead of -3.
  d.Set("i", 7);  // replaced in place
  EXPECT_EQ(ZKPJson::Serialize(d), R"({"s":"a\"b","i":7,"f":2.5,"b":true,"whole":100})");
  EXPECT_EQ(ZKPJson::Serialize({}), "{}");
}

TEST_F(ZKPSdkTest, LogEventSendsTargetsNameJsonAndFlags) {
  const ZKPJson::Dictionary params{{"k", 1}};
  ZKPAnalytics::LogEvent(2, "someEvent", params, false, false);
  // Null parameters are sent as an empty object, so the native side still gets valid JSON.
  ZKPAnalytics::LogEvent(2, "noParams", nullptr, false, false);
  EXPECT_EQ(sdk().events, (std::vector<LoggedEvent>{{2, "someEvent", R"({"k":1})", false, false},
                                                    {2, "noParams", "{}", false, false}}));
}

TEST_F(ZKPSdkTest, AdImpressionIsNeverSent) {
  ZKPAnalytics::LogEvent(2, "ad_impression", nullptr, false, false);
  EXPECT_TRUE(sdk().events.empty());
  // Comparing the whole list also proves that the dropped event is reported once and that nothing
  // else warned.
  EXPECT_EQ(world.LogTexts(LogType::Warning),
            std::vector<std::string>{"ZKPAnalytics::LogEvent: eventName is ad_impression. This is a reserved event "
                                     "name and should not be used. It will not be sent."});
}

TEST_F(ZKPSdkTest, RemoteStringsComeFromOverrideThenNativeElseEmpty) {
  sdk().remoteValues["eco_set"] = "3";
  EXPECT_EQ(ZKPAnalytics::GetStringValue("eco_set"), "3");
  EXPECT_EQ(ZKPAnalytics::GetStringValue("missing"), "");
  ZKPAnalytics::SetOverrideValue("eco_set", "5");
  EXPECT_EQ(ZKPAnalytics::GetStringValue("eco_set"), "5");
  // Clearing the overrides uncovers the native value again: the 5 had only hidden the 3, not
  // replaced it.
  ZKPAnalytics::ClearOverrideValues();
  EXPECT_EQ(ZKPAnalytics::GetStringValue("eco_set"), "3");
}

TEST_F(ZKPSdkTest, WithoutNativeSideAnswersAreEmptyUnknownOrFalseAndTheFailureIsLoggedOnce) {
  sdk().nativeAvailable = false;
  // Present in the fake but out of reach, so the empty answers below show that it was not read.
  sdk().remoteValues["eco_set"] = "3";
  EXPECT_EQ(ZKPAnalytics::GetStringValue("eco_set"), "");
  // The repeat is there for the log check: each class warns about its missing native instance
  // once, so two reads leave one warning. The four warnings below stand in the order in which the
  // classes were first used.
  EXPECT_EQ(ZKPAnalytics::GetStringValue("eco_set"), "");
  EXPECT_EQ(ZKPPrivacySettings::CustomConsentGetConsent(), ZKPPrivacySettings::ConsentType::UNKNOWN);
  EXPECT_FALSE(ZKPBanners::Show());
  EXPECT_FALSE(ZKPRewardedAds::IsReady());
  EXPECT_EQ(
      world.LogTexts(LogType::Warning),
      (std::vector<std::string>{"ZKPAnalytics::AndroidImpl: failed to get analytics native instance.",
                                "ZKPPrivacySettings::AndroidImpl: failed to get privacy settings native instance.",
                                "ZKPBanners::AndroidImpl: failed to get banners native instance.",
                                "ZKPRewardedAds::AndroidImpl: failed to get rewarded ads native instance."}));
}

TEST_F(ZKPSdkTest, SetupAddsTheHostServiceOnceStartsTheFetchAndWarnsOnRepeat) {
  ZKPCore::Setup();
  // The host is looked up under the name the native side uses to address its reports, so the
  // object has to carry exactly this name.
  GameObject* host = GameObject::Find(native::Core::HostObjectName());
  ASSERT_NE(host, nullptr);
  EXPECT_EQ(host->GetComponents<ZKPSdkHost>().size(), 1u);
  ZKPCore::Setup();
  EXPECT_EQ(host->GetComponents<ZKPSdkHost>().size(), 1u);
  EXPECT_EQ(world.LogTexts(LogType::Warning),
            std::vector<std::string>{"ZKPCore::Setup:: was called already in this lifecycle."});

  std::vector<bool> fetches;
  // Subscribing after Setup is early enough, because the report arrives only once frames run.
  ZKPAnalytics::OnRemoteFetchCompletedEvent += [&fetches](bool ok) { fetches.push_back(ok); };
  world.Frames(2);
  EXPECT_EQ(fetches, std::vector<bool>{true});
  EXPECT_EQ(
      world.LogTexts(LogType::Log),
      std::vector<std::string>{"ZKPAnalytics::AnalyticsDelegate::onRemoteFetchCompleted: {\"fetchSucceeded\":true}"});
}

// Uses no fixture, because the fixture's SetUp would add the first list and the fallback would not
// be reached. The unknown name comes first in the list to show that skipping it does not stop the
// services after it.
TEST(ZKPCoreSetup, SkipsUnknownServicesAndFallsBackToTheSecondList) {
  eng::testing::World other;  // a run without the first list
  other.AddFile("resources/zkpIncludedServices_gp.asset.json",
                R"({"type": "ZKPIncludedServices", "fields": {"services": ["NoSuchService", "ZKPSdkHost"]}})");
  ZKPCore::Setup();
  GameObject* host = GameObject::Find(native::Core::HostObjectName());
  ASSERT_NE(host, nullptr);
  EXPECT_NE(host->GetComponent<ZKPSdkHost>(), nullptr);
  EXPECT_EQ(
      other.LogTexts(LogType::Warning),
      std::vector<std::string>{"ZKPCore::Setup: included service 'NoSuchService' is not a known component; skipped"});
}

// Again without the fixture, here with no list of either name. The host component has to be added
// all the same, or the native reports would find no receiver.
TEST(ZKPCoreSetup, WithoutAnyListTheCoreServiceStillReceivesTheReports) {
  eng::testing::World world;
  ZKPCore::Setup();
  GameObject* host = GameObject::Find(native::Core::HostObjectName());
  ASSERT_NE(host, nullptr);
  EXPECT_NE(host->GetComponent<ZKPSdkHost>(), nullptr);
  EXPECT_EQ(world.LogTexts(LogType::Warning),
            std::vector<std::string>{"ZKPCore::Setup: no included-services list (zkpIncludedServices) in the "
                                     "resources; starting the core service only"});
}

TEST_F(ZKPSdkTest, AFailedFetchIsRaisedWithFalse) {
  sdk().fetchSucceeded = false;
  ZKPCore::Setup();
  std::vector<bool> fetches;
  ZKPAnalytics::OnRemoteFetchCompletedEvent += [&fetches](bool ok) { fetches.push_back(ok); };
  world.Frames(2);
  // The failure is passed on as a value and not by silence, so code that waits for the fetch can
  // still go on.
  EXPECT_EQ(fetches, std::vector<bool>{false});
}

// ---- ads ----------------------------------------------------------------------

struct RewardedCase {
  // Becomes the suffix of the test's name, so it must be unique and contain only characters that
  // GoogleTest allows there.
  const char* name;
  bool shown;
  // Has no effect unless the ad is shown: the NotShown row sets it to true and still expects
  // false.
  bool earned;
  // Tells whether an ad was shown, not whether a reward was earned; the Skipped row returns true
  // and later reports false.
  bool expectedReturn;
  std::vector<bool> expectedResults;  // after the close
};

class ZKPRewardedTest : public ZKPSdkTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(ZKPRewardedTest, TheHandlerRunsOnceWithTheRewardOrAtOnceWithFalse) {
  const RewardedCase& c = GetParam();
  ZKPCore::Setup();
  sdk().rewardShown = c.shown;
  sdk().rewardEarned = c.earned;
  std::vector<bool> results;
  const bool shown = ZKPRewardedAds::Show("MAIN", [&results](bool r) { results.push_back(r); });
  EXPECT_EQ(shown, c.expectedReturn);
  if (!c.shown) {
    EXPECT_EQ(results, std::vector<bool>{false});  // before Show returned
  }
  // Gives the close time to arrive. For an ad that was not shown, the same frames prove that the
  // handler is not called a second time.
  world.Frames(4);
  EXPECT_EQ(results, c.expectedResults);
  EXPECT_FALSE(ZKPRewardedAds::HasPendingHandler());
  // The call reaches the native side in all three cases, including the one where it answers that
  // nothing was shown.
  EXPECT_EQ(sdk().calls.back(), "getRewardedAds.show(\"MAIN\")");
}

INSTANTIATE_TEST_SUITE_P(Cases, ZKPRewardedTest,
                         ::testing::Values(RewardedCase{"NotShown", false, true, false, {false}},
                                           RewardedCase{"Earned", true, true, true, {true}},
                                           RewardedCase{"Skipped", true, false, true, {false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZKPSdkTest, ASecondRewardedVideoCompletesThePendingHandlerWithFalseFirst) {
  ZKPCore::Setup();
  // A negative value keeps the ad open until CloseAdNow, which leaves the first handler pending
  // when the second ad is requested.
  sdk().adCloseAfterFrames = -1;
  std::vector<std::string> results;
  ZKPRewardedAds::Show("FIRST", [&results](bool r) { results.push_back(std::string("first ") + (r ? "1" : "0")); });
  ZKPRewardedAds::Show("SECOND", [&results](bool r) { results.push_back(std::string("second ") + (r ? "1" : "0")); });
  // No frame has run yet, so the first handler was completed inside the second Show. Each handler
  // thus gets an answer exactly once, and the later close can only belong to the second.
  EXPECT_EQ(results, std::vector<std::string>{"first 0"});
  sdk().CloseAdNow(true);
  world.Frames(1);
  EXPECT_EQ(results, (std::vector<std::string>{"first 0", "second 1"}));
}

// An interstitial has no result to hand over, so a displaced continuation is simply run. Dropping
// it would leave the game waiting at the point where it asked for the ad.
TEST_F(ZKPSdkTest, ASecondInterstitialRunsThePendingContinuationFirst) {
  ZKPCore::Setup();
  sdk().adCloseAfterFrames = -1;
  std::vector<std::string> runs;
  EXPECT_TRUE(ZKPInterstitials::Show("A", [&runs] { runs.push_back("A"); }));
  EXPECT_TRUE(ZKPInterstitials::Show("B", [&runs] { runs.push_back("B"); }));
  EXPECT_EQ(runs, std::vector<std::string>{"A"});
  sdk().CloseAdNow(true);
  world.Frames(1);
  EXPECT_EQ(runs, (std::vector<std::string>{"A", "B"}));
}

// Both kinds of ad settle each other's pending handler: showing D runs C, and showing E completes
// D with false. E and F carry no handler, so the close of F adds no run and the count stays at 2.
TEST_F(ZKPSdkTest, AnAdOfTheOtherKindCompletesThePendingHandlerAndEmptyHandlersAreNoOps) {
  ZKPCore::Setup();
  sdk().adCloseAfterFrames = -1;
  std::vector<std::string> runs;
  ZKPInterstitials::Show("C", [&runs] { runs.push_back("C"); });
  ZKPRewardedAds::Show("D", [&runs](bool r) { runs.push_back(r ? "D 1" : "D 0"); });
  EXPECT_EQ(runs, std::vector<std::string>{"C"});
  ZKPInterstitials::Show("E", nullptr);
  EXPECT_EQ(runs, (std::vector<std::string>{"C", "D 0"}));
  EXPECT_TRUE(ZKPRewardedAds::Show("F", nullptr));
  sdk().CloseAdNow(true);
  world.Frames(1);
  EXPECT_FALSE(ZKPInterstitials::HasPendingHandler());
  EXPECT_FALSE(ZKPRewardedAds::HasPendingHandler());
  EXPECT_EQ(runs.size(), 2u);
}

// Setup is not needed here, because the continuation runs inside Show without waiting for a
// report. The frames afterwards check that it does not run again.
TEST_F(ZKPSdkTest, AnInterstitialNotShownContinuesAtOnce) {
  sdk().interstitialShown = false;
  int runs = 0;
  EXPECT_FALSE(ZKPInterstitials::Show("LEVEL", [&runs] { ++runs; }));
  EXPECT_EQ(runs, 1);
  world.Frames(3);
  EXPECT_EQ(runs, 1);
}

TEST_F(ZKPSdkTest, TheCloseLetsTheMusicPlayAgain) {
  ZKPCore::Setup();
  std::vector<bool> music;
  ZKPCore::OnGameMusicPauseEvent += [&music](bool paused) { music.push_back(paused); };
  ZKPRewardedAds::Show("MAIN", [](bool) {});
  world.Frames(3);
  // The flag means paused, so the single false is the permission to play, raised by the close. No
  // true is raised when the ad opens.
  EXPECT_EQ(music, std::vector<bool>{false});
}

// ---- privacy, banners, rate-us, progression ----------------------------------

TEST_F(ZKPSdkTest, ConsentIsReadByNameAndUnknownNamesReadAsUnknown) {
  // The consent crosses to the native side as the name of the enum value, and reading it back
  // turns the name into the value again.
  ZKPPrivacySettings::SetConsent(ZKPPrivacySettings::ConsentType::NPA);
  EXPECT_EQ(sdk().consent, "NPA");
  EXPECT_EQ(ZKPPrivacySettings::CustomConsentGetConsent(), ZKPPrivacySettings::ConsentType::NPA);
  // A name outside the enum reads as UNKNOWN, so callers need no separate error case.
  sdk().consent = "garbage";
  EXPECT_EQ(ZKPPrivacySettings::CustomConsentGetConsent(), ZKPPrivacySettings::ConsentType::UNKNOWN);
  ZKPPrivacySettings::SetAge(12);
  ZKPPrivacySettings::ForgetUser();
  // The callback may be null; the settings are still shown and counted.
  ZKPPrivacySettings::ShowPrivacySettings(nullptr);
  EXPECT_EQ(sdk().age, 12);
  EXPECT_EQ(sdk().forgetUserCalls, 1);
  EXPECT_EQ(sdk().privacySettingsShown, 1);
}

TEST_F(ZKPSdkTest, BannersAnswerTheNativeBoolean) {
  EXPECT_TRUE(ZKPBanners::Show());
  EXPECT_TRUE(sdk().bannerVisible);
  // Show and Hide return what the native side answers, so a refused Hide gives false.
  sdk().bannerAnswer = false;
  EXPECT_FALSE(ZKPBanners::Hide());
}

TEST_F(ZKPSdkTest, RateUsButtonOpensTheStoreOnlineAndRecordsTheEventOffline) {
  ZKPRateUs::Button();
  EXPECT_EQ(sdk().calls.back(), "getRateUs.openStore()");
  eng::testing::device::SetReachability(NetworkReachability::NotReachable);
  ZKPRateUs::Button();
  EXPECT_EQ(sdk().calls.back(), "getRateUs.showNoConnection()");
  // Counted after both presses: together they leave a single event.
  ASSERT_EQ(sdk().events.size(), 1u);
  EXPECT_EQ(sdk().events[0].name, "rateUsButton");
  // The popup depends on this native answer; with true it goes on to showPopup.
  sdk().answers["getRateUs.shouldSuggest"] = native::Value(true);
  ZKPRateUs::Popup();
  EXPECT_EQ(sdk().calls.back(), "getRateUs.showPopup()");
}

// The stored preference decides. While it is unset the mission ID is kept and sent; once it is 1
// the key is removed before sending. The removal happens in the dictionary that was passed in, so
// a caller who reuses it no longer has the ID.
TEST_F(ZKPSdkTest, LogCustomEventDropsMissionIdOnlyWhileAMissionIsActive) {
  ZKPJson::Dictionary params{{"missionID", 4}, {"location", std::string("GATE")}};
  ZKPAnalyticsService::LogCustomEvent("rvWatched", params);
  EXPECT_TRUE(params.ContainsKey("missionID"));
  Prefs::SetInt("IS_MISSION_ACTIVE", 1);
  ZKPAnalyticsService::LogCustomEvent("rvWatched", params);
  EXPECT_FALSE(params.ContainsKey("missionID"));  // the caller's own dictionary
  ASSERT_EQ(sdk().events.size(), 2u);
  EXPECT_EQ(sdk().events[0].parameters, R"({"missionID":4,"location":"GATE"})");
  EXPECT_EQ(sdk().events[1].parameters, R"({"location":"GATE"})");
}

// Follows a mission from start to completion, then a level-up. The same preference that
// LogCustomEvent reads goes to 1 and back to 0, while the SDK's own record keeps the mission 7 and
// the level 8.
TEST_F(ZKPSdkTest, MissionCallsMarkTheMissionActiveAndTheSdkRecordsMissionAndLevel) {
  const ZKPJson::Dictionary extra{{"k", 1}};
  ZKPAnalyticsService::MissionStarted(7, &extra);
  // The fallback is the opposite of the expected value, here and after the completion, so a
  // preference that was not written fails the check.
  EXPECT_EQ(Prefs::GetInt("IS_MISSION_ACTIVE", 0), 1);
  EXPECT_EQ(ZKPGameProgression::CurrentMissionID(), 7);
  ZKPAnalyticsService::MissionCompleted(7, nullptr);
  EXPECT_EQ(Prefs::GetInt("IS_MISSION_ACTIVE", 1), 0);
  ZKPAnalyticsService::LevelUp(8, &extra);
  EXPECT_EQ(ZKPGameProgression::CurrentLevel(), 8);
  ASSERT_EQ(sdk().events.size(), 3u);
  // Extra parameters follow the mission's own two keys, and a null extra adds nothing, as the next
  // event shows. The last flag is true for all three events here, unlike the plain events above.
  EXPECT_EQ(sdk().events[0],
            (LoggedEvent{2, "mission_started", R"({"missionID":7,"missionId":7,"k":1})", false, true}));
  EXPECT_EQ(sdk().events[1], (LoggedEvent{2, "mission_complete", R"({"missionID":7,"missionId":7})", false, true}));
  EXPECT_EQ(sdk().events[2], (LoggedEvent{2, "level_up", R"({"level":8,"k":1})", false, true}));
}

}  // namespace
