/*
 * Loads scenes made of the ad manager and the services around it, asks for interstitials and
 * rewarded videos, and checks the fake SDK's records together with time scale, volume, tickets and
 * notices. Scene turns a SceneSpec into JSON, Load brings it up and returns the manager, and
 * Events and Calls read back what reached the SDK. An opened ad normally stays up until Close, so
 * a test can look at the paused state first. Tables cover the interstitial counter, the video
 * outcomes and the ticket badges.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonValue.h"
#include "engine/storage/File.h"
#include "engine/storage/Prefs.h"
#include "engine/storage/json/Json.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"
#include "foundation/ads/admanager.h"
#include "gameui/PopupNeedBricksPanel.h"
#include "gameui/PopupNeedCardsPanel.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/stores/IapDataSaver.h"
#include "run/hud/IngameUI.h"

using namespace eng;

namespace {

// Which services the scene holds.
struct SceneSpec {
  bool zkp = true;
  bool hud = true;
  bool gameManager = true;
  bool haptics = false;  // the player base's store-state link
  bool shop = true;
  int tickets = 0;
  // Pasted into the object list as it stands: several objects need commas between them, but none
  // before the first or after the last.
  std::string extra;  // further objects, JSON
};

// Each entry is the text of one JSON object, and the optional ones are added after the fixed ones.
// The refs in the optional objects point to Store, Badge, CamBadge and Notice, which are in every
// scene, so leaving a service out breaks no link.
std::string Scene(const SceneSpec& s) {
  // The store is marked as belonging to the player base only with haptics on and the game manager
  // off. Both badges and the notice root start inactive, so a test can tell that one was switched
  // on.
  std::vector<std::string> objects = {
      R"({"id": "Remote", "components": [{"type": "OV_RemoteConfigHelper"}]})",
      R"({"id": "AB", "components": [{"type": "ABmanager"}]})",
      R"({"id": "Ads", "components": [{"type": "admanager"}]})",
      R"({"id": "Plugins", "components": [{"type": "pluginScript"}]})",
      R"({"id": "Audio", "components": [{"type": "AudioManager"}]})",
      R"({"id": "Store", "components": [{"type": "IapDataSaver", "fields": {"saveData": {"asset": "assets/SaveNames"},
          "isPlayerbase": )" +
          std::string(s.haptics && !s.gameManager ? "true" : "false") + R"(, "iapData": {"skipItsCount": )" +
          std::to_string(s.tickets) + "}}}]}",
      R"({"id": "Badge", "active": false, "rect": {"size": [10, 10]},
          "children": [{"id": "BadgeRise", "rect": {"size": [5, 5]}}]})",
      R"({"id": "CamBadge", "active": false, "rect": {"size": [10, 10]},
          "children": [{"id": "CamBadgeRise", "rect": {"size": [5, 5]}}]})",
      R"({"id": "Button", "transform": {"p": [3, 4, 0]}})",
      R"({"id": "NoticeRoot", "active": false, "children": [{"id": "Notice", "components": [{"type": "Animator"}]}]})",
  };
  if (s.zkp) objects.push_back(R"({"id": "ZKP", "components": [{"type": "ZKPManager"}]})");
  if (s.hud) objects.push_back(R"({"id": "Hud", "components": [{"type": "IngameUI"}]})");
  if (s.gameManager)
    objects.push_back(R"({"id": "Game", "components": [{"type": "gamemanager", "fields": {"iapData": {"ref": "Store"},
        "IAPSpentObj": {"ref": "Badge"}, "IAPCameraSpentObj": {"ref": "CamBadge"}}}]})");
  // This manager links one badge and has no camera variant, which decides the badge shown in the
  // player base.
  if (s.haptics)
    objects.push_back(R"({"id": "Haptics", "components": [{"type": "VibrationManager", "fields": {
        "iapData": {"ref": "Store"}, "IAPSpentObj": {"ref": "Badge"}}}]})");
  if (s.shop)
    objects.push_back(
        R"({"id": "Shop", "components": [{"type": "shopmanager", "fields": {"menuNoAds": {"ref": "Notice"}}}]})");
  if (!s.extra.empty()) objects.push_back(s.extra);
  std::string text = R"({"objects": [)";
  // The comma goes before each object but the first, which keeps the array valid.
  for (std::size_t i = 0; i < objects.size(); ++i) text += (i ? "," : "") + objects[i];
  return text + "]}";
}

struct Sent {
  std::string name;
  eng::JsonValue params;
};

class admanagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The files are added before a scene is loaded because its components refer to them. The scene
    // names an asset without its suffix: "assets/SaveNames" is the file
    // assets/SaveNames.asset.json.
    world.AddFile("resources/zkpIncludedServices.asset.json",
                  R"({"type": "ZKPIncludedServices", "fields": {"services": ["ZKPSdkHost"]}})");
    world.AddFile("assets/SaveNames.asset.json", R"({"type": "SavingNameSO", "fields": {"IapSaveName": "IapData"}})");
    world.sdk().adCloseAfterFrames = -1;  // each ad closes when the test says so
  }
  admanager* Load(const SceneSpec& spec) {
    world.Load(Scene(spec));
    // EXPECT is used because gtest's ASSERT macros need a function that returns void; a failed
    // load is reported and the function still returns.
    EXPECT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    world.Frames(1);
    // This can be null when no manager came up, so some callers assert on it first.
    return admanager::Instance.get();
  }
  // Returns the matching events in the order they were sent, with the parameter text parsed so
  // that comparisons don't depend on key order or spacing.
  std::vector<Sent> Events(const std::string& name) {
    std::vector<Sent> out;
    for (const auto& e : world.sdk().events)
      if (e.name == name) out.push_back({e.name, eng::JsonValue::parse(e.parameters)});
    return out;
  }
  // Counts exact matches of the whole call text, so the placement and its quotes must be written
  // just as the SDK records them.
  int Calls(const std::string& call) {
    const auto& calls = world.sdk().calls;
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
  // Time and sound must both be off; a half-applied pause counts as neither paused nor running.
  bool Paused() const { return Time::timeScale() == 0 && AudioListener::volume == 0; }
  bool Running() const { return Time::timeScale() == 1 && AudioListener::volume == 1; }
  void Close(bool reward) {
    // Fails when no ad is open. A fatal failure leaves only this helper, so the calling test
    // carries on.
    ASSERT_TRUE(world.sdk().CloseAdNow(reward));
    world.Frames(1);
  }
  // The shop links to the child Notice, but the inactive object is its parent, so the parent's own
  // flag shows whether the notice was opened.
  bool NoticeShown() { return world.FindObject("NoticeRoot")->activeSelf(); }

  eng::testing::World world;
};

// ---- interstitial gates --------------------------------------------------------

struct GateStep {
  char gate;       // 'L' level end, 'C' crate after a win
  bool adShown;    // an interstitial plays
  int countAfter;  // adIntervalCount once the step is done
};

struct GateCase {
  const char* name;
  const char* interval;  // remote "inter_levels_played_eb"; empty: absent
  int level;
  std::vector<GateStep> steps;
};

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class admanagerGateTest : public admanagerTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(admanagerGateTest, TheCountDecidesEachInterstitialAndEveryCloseRestoresTimeAndSound) {
  const GateCase& c = GetParam();
  // An empty interval leaves the key out of the remote values altogether, which is a different
  // case from an empty value.
  if (*c.interval) world.sdk().remoteValues["inter_levels_played_eb"] = c.interval;
  Prefs::SetInt("levelNoPref", c.level);
  admanager* ads = Load({});
  ASSERT_NE(ads, nullptr);
  int continued = 0, crates = 0, shownLevel = 0, shownCrate = 0;
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    const GateStep& step = c.steps[i];
    SCOPED_TRACE(::testing::Message() << "step " << i << " " << step.gate);
    // Only the level gate has a continuation, so the count is remembered here and must rise by
    // exactly one per level step, with or without an ad.
    const int before = continued;
    if (step.gate == 'L')
      ads->ShowLevelInterstitialAds([&continued] { ++continued; });
    else
      ads->ShowLootBoxInterstitialAds("LootBox Win");
    EXPECT_EQ(ads->adIntervalCount, step.countAfter);
    if (step.adShown) {
      // Counts the shown ads for each gate, to compare with the SDK's calls per placement after
      // the loop.
      step.gate == 'L' ? ++shownLevel : ++shownCrate;
      EXPECT_TRUE(Paused());
      EXPECT_EQ(continued, before);  // the level waits for the close
      Close(false);
    } else {
      EXPECT_FALSE(world.sdk().adShowing());
    }
    EXPECT_TRUE(Running());
    if (step.gate == 'L') {
      EXPECT_EQ(continued, before + 1);
    } else {
      // The crate must appear once for each crate step, whether it waited for an ad to close or
      // came straight away.
      EXPECT_EQ(static_cast<int>(Events("lootBoxAppeared").size()), ++crates);
    }
  }
  EXPECT_EQ(Calls(R"(getInterstitials.show("Level Win"))"), shownLevel);
  EXPECT_EQ(Calls(R"(getInterstitials.show("LootBox Win"))"), shownCrate);
  const auto warnings = world.LogTexts(LogType::Warning);
  // The warning is logged once for each crate interstitial shown, and not for a crate that was
  // skipped by the count.
  EXPECT_EQ(std::count(warnings.begin(), warnings.end(), "这里是 loot box win 的 interstitial 广告"), shownCrate);
}

// With interval 2 the count goes 0 to 1 to 2 without an ad, and the request that finds it at 2
// shows one and resets it to 0. Both gates feed the same count: crate 1, level 2, then the next
// crate shows the ad. With no interval each request shows one. On level 5 the ads show too,
// although the interval is 2 and the count is still 0.
INSTANTIATE_TEST_SUITE_P(
    admanagerCases, admanagerGateTest,
    ::testing::Values(
        GateCase{"AbsentIntervalShowsEveryTime", "", 2, {{'L', true, 0}, {'C', true, 0}, {'L', true, 0}}},
        GateCase{"IntervalTwoCountsBothGates",
                 "2",
                 3,
                 {{'L', false, 1}, {'L', false, 2}, {'L', true, 0}, {'C', false, 1}, {'L', false, 2}, {'C', true, 0}}},
        GateCase{"LevelFiveAlwaysShows", "2", 5, {{'L', true, 0}, {'C', true, 0}, {'L', true, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(admanagerTest, TheCrateOpensAfterItsInterstitialAndAnAdShownOverAPendingOneKeepsThePause) {
  admanager* ads = Load({});
  ads->ShowLootBoxInterstitialAds("LootBox Win");
  // The crate waits for the interstitial, which is still up at this point.
  EXPECT_TRUE(Events("lootBoxAppeared").empty());
  // A rewarded video asked for while the interstitial is up: the interstitial
  // is closed first, the crate opens, and the pause holds for the video.
  Prefs::SetInt("levelNoPref", 9);
  std::vector<bool> results;
  world.sdk().rewardedReady = true;
  EXPECT_TRUE(ads->PlayRVReward(true, "Double_Cards", [&results](bool r) { results.push_back(r); }))
      << "the video was asked for";
  // The test hasn't closed the interstitial; asking for the video did, and that ran its
  // continuation once.
  EXPECT_EQ(Events("lootBoxAppeared").size(), 1u);
  EXPECT_TRUE(IngameUI::Instance->isLootBoxOpened);
  EXPECT_TRUE(Paused());
  // This closes the video, the second ad, and only now do time and sound come back.
  Close(true);
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_TRUE(Running());
}

TEST_F(admanagerTest, AnInterstitialTheSdkCannotShowContinuesAtOnceWithTimeAndSoundBack) {
  // The fake SDK refuses to show the ad. The continuation has then run by the time the call
  // returns, with no Close, so a failed ad can't leave the player stuck in a pause.
  world.sdk().interstitialShown = false;
  admanager* ads = Load({});
  int continued = 0;
  ads->ShowLevelInterstitialAds([&continued] { ++continued; });
  EXPECT_EQ(continued, 1);
  EXPECT_TRUE(Running());
  // An interstitial without a continuation still restores on close.
  world.sdk().interstitialShown = true;
  ads->ShowInterstitialAds("Level Win", nullptr);
  EXPECT_TRUE(Paused());
  Close(false);
  EXPECT_TRUE(Running());
}

// ---- rewarded videos -----------------------------------------------------------

struct VideoCase {
  const char* name;
  bool zkp;       // the SDK facade exists
  bool ready;     // the native side has a video
  bool earned;    // closed with the reward
  bool soundOff;  // the player turned sound off
};

class admanagerVideoTest : public admanagerTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(admanagerVideoTest, AVideoPausesReportsAndGrantsOnlyWhenEarned) {
  const VideoCase& c = GetParam();
  world.sdk().rewardedReady = c.ready;
  world.sdk().rewardEarned = c.earned;
  // A stored 1 means that sound is off, as the expected volume of 0 after the close shows.
  if (c.soundOff) Prefs::SetInt("sound", 1);
  Prefs::SetInt("levelNoPref", 12);
  SceneSpec spec;
  spec.zkp = c.zkp;
  admanager* ads = Load(spec);
  std::vector<bool> results;
  // The call returns false even when a video starts, so the outcome has to be taken from the
  // callback.
  EXPECT_FALSE(ads->OnRewardButtonClicked(
      "PlaneRevive", [&results](bool r) { results.push_back(r); }, world.FindObject("Button"), false));
  const bool plays = c.zkp && c.ready;
  // With no facade or no video ready, the callback isn't called at all, not even with false. The
  // player gets the notice, time keeps running, and no click is reported.
  if (!plays) {
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(NoticeShown());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Events("rvClicked").empty());
    EXPECT_EQ(Calls(R"(getRewardedAds.show("PlaneRevive"))"), 0);
    return;
  }
  EXPECT_FALSE(NoticeShown());
  const auto clicked = Events("rvClicked");
  ASSERT_EQ(clicked.size(), 1u);
  // The mission number is the stored levelNoPref, 12, and the event is sent when the video is
  // asked for, before its outcome is known.
  EXPECT_EQ(clicked[0].params, eng::JsonValue::parse(R"({"location":"PlaneRevive","adReady":1,"lastMissionID":12})"));
  EXPECT_TRUE(Paused());
  EXPECT_TRUE(results.empty());
  Close(c.earned);
  EXPECT_EQ(results, std::vector<bool>{c.earned});
  EXPECT_EQ(Time::timeScale(), 1);
  // The volume returns to the player's own setting, so it stays 0 with sound off. Running() would
  // demand 1 and can't be used in this test.
  EXPECT_EQ(static_cast<float>(AudioListener::volume), c.soundOff ? 0.f : 1.f);
  const auto logs = world.LogTexts(LogType::Log);
  EXPECT_NE(std::find(logs.begin(), logs.end(), c.earned ? "Rewarded Ad: True" : "Rewarded Ad: False"), logs.end());
  const auto watched = Events("rvWatched");
  // A video closed early still counts as clicked but never as watched.
  if (c.earned) {
    ASSERT_EQ(watched.size(), 1u);
    EXPECT_EQ(watched[0].params, eng::JsonValue::parse(R"({"location":"PlaneRevive","lastMissionID":12})"));
  } else {
    EXPECT_TRUE(watched.empty());
  }
  // That event belongs to ticket spending, so a video must not send it.
  EXPECT_TRUE(Events("moneyTransaction").empty());
}

INSTANTIATE_TEST_SUITE_P(admanagerCases, admanagerVideoTest,
                         ::testing::Values(VideoCase{"Earned", true, true, true, false},
                                           VideoCase{"ClosedWithoutReward", true, true, false, false},
                                           VideoCase{"EarnedWithSoundOff", true, true, true, true},
                                           VideoCase{"NoVideoReady", true, false, true, false},
                                           VideoCase{"NoSdkFacade", false, true, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(admanagerTest, WithoutAShopTheMissingVideoShowsNoNoticeAndGrantsNothing) {
  world.sdk().rewardedReady = false;
  SceneSpec spec;
  spec.shop = false;
  admanager* ads = Load(spec);
  // A scale other than 0 and 1 shows that the refused request itself sets time back to 1, even
  // with no shop to show the notice.
  Time::set_timeScale(0.5f);
  bool called = false;
  // The return value differs from the button call's: here false means that no video was asked for.
  EXPECT_FALSE(ads->PlayRingRV(true, "Level_Gate", [&called](bool) { called = true; })) << "no video was asked for";
  EXPECT_FALSE(called);
  EXPECT_FALSE(NoticeShown());
  EXPECT_EQ(Time::timeScale(), 1);
}

// ---- skip tickets --------------------------------------------------------------

IapDataSaver::IapData StoredState(IapDataSaver* store) {
  // Reads the save file and not the store's memory, so a ticket that was taken but never saved
  // would show up as a wrong count.
  std::string text;
  IapDataSaver::IapData saved;
  EXPECT_TRUE(File::TryReadAllText(store->SavePath(), text));
  EXPECT_TRUE(json::FromJson(text, saved));
  return saved;
}

struct TicketCase {
  const char* name;
  bool gameManager;  // a level scene, else the player base
  bool isCamera;
  const char* badge;  // the badge that plays
};

class admanagerTicketTest : public admanagerTest, public ::testing::WithParamInterface<TicketCase> {};

TEST_P(admanagerTicketTest, AHeldTicketReplacesTheVideoAndIsSpentSavedAndReported) {
  const TicketCase& c = GetParam();
  SceneSpec spec;
  // A level scene has the game manager and the HUD; the player base has the haptics manager in
  // their place. Each of the two managers links the store and a badge, so either can serve the
  // ticket.
  spec.gameManager = c.gameManager;
  spec.hud = c.gameManager;
  spec.haptics = !c.gameManager;
  spec.tickets = 3;
  admanager* ads = Load(spec);
  IapDataSaver* store = world.Find<IapDataSaver>("Store");
  Time::set_timeScale(0);  // the caller's pause does not outlast the grant
  std::vector<bool> results;
  EXPECT_FALSE(ads->OnRewardButtonClicked(
      "PlaneRevive", [&results](bool r) { results.push_back(r); }, world.FindObject("Button"), c.isCamera));
  // No ad was closed: the ticket grants the reward inside the call.
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(store->GetSkipItsCount(), 2);
  // 3 tickets become 2 both in memory and on disk, so quitting right after the reward can't bring
  // the ticket back.
  EXPECT_EQ(StoredState(store).skipItsCount, 2);
  const auto money = Events("moneyTransaction");
  ASSERT_EQ(money.size(), 1u);
  // The amount is signed, -1 for one ticket spent, and the balance is the count after spending.
  EXPECT_EQ(money[0].params["amount"], -1);
  EXPECT_EQ(money[0].params["balance"], 2);
  EXPECT_EQ(money[0].params["source"], "PlaneRevive");
  EXPECT_EQ(money[0].params["currency"], "videoTickets");
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(Calls(R"(getRewardedAds.show("PlaneRevive"))"), 0);
  EXPECT_FALSE(world.sdk().adShowing());
  EXPECT_TRUE(Events("rvClicked").empty());
  EXPECT_TRUE(Events("rvWatched").empty());
  GameObject* badge = world.FindObject(c.badge);
  EXPECT_TRUE(badge->activeSelf());
  // The badge is moved to the button that was pressed, at (3, 4, 0).
  EXPECT_EQ(badge->transform()->position(), world.FindObject("Button")->transform()->position());
  // The temporary string serves the comparison only; the pointer itself refers to a literal.
  const char* other = std::string(c.badge) == "Badge" ? "CamBadge" : "Badge";
  EXPECT_FALSE(world.FindObject(other)->activeSelf());
  // The badge hides itself once its child has risen.
  world.Seconds(1.f);
  EXPECT_FALSE(badge->activeSelf());
}

// The last case asks for the camera badge and still gets the plain one, because the haptics
// manager has no other linked.
INSTANTIATE_TEST_SUITE_P(admanagerCases, admanagerTicketTest,
                         ::testing::Values(TicketCase{"LevelScene", true, false, "Badge"},
                                           TicketCase{"LevelSceneCameraBadge", true, true, "CamBadge"},
                                           TicketCase{"PlayerBaseIgnoresTheCameraVariant", false, true, "Badge"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(admanagerTest, ThePlayerBaseWithoutTicketsPlaysTheVideoAndReportsTheStoredLevel) {
  Prefs::SetInt("levelNoPref", 7);
  SceneSpec spec;
  spec.gameManager = false;
  spec.hud = false;
  spec.haptics = true;
  admanager* ads = Load(spec);
  bool granted = false;
  // A null marker is accepted, as no badge plays when a video pays.
  ads->OnRewardButtonClicked(
      "FreeRestore", [&granted](bool r) { granted = r; }, nullptr, false);
  const auto clicked = Events("rvClicked");
  ASSERT_EQ(clicked.size(), 1u);
  // There is no game manager in this scene, so the level comes from the preference set at the top.
  EXPECT_EQ(clicked[0].params["lastMissionID"], 7);
  Close(true);
  EXPECT_TRUE(granted);
  // at(0) throws when the event is absent, which fails the test cleanly instead of reading past
  // the end.
  EXPECT_EQ(Events("rvWatched").at(0).params["lastMissionID"], 7);
}

TEST_F(admanagerTest, ARequestHearsWhatPaidForItsRewardFromTheScenesTicketsAndVideo) {
  SceneSpec spec;
  spec.tickets = 1;
  admanager* ads = Load(spec);
  std::vector<RewardPayment::Means> earned;
  int declined = 0;
  // Builds a new request for each payment, all of them writing to the same two records.
  auto request = [&] {
    RewardPayment::Request r;
    r.placement = "UpgradeStatFreeRV_Fuel";
    r.onEarned = [&earned](RewardPayment::Means m) { earned.push_back(m); };
    r.onDeclined = [&declined] { ++declined; };
    return r;
  };
  EXPECT_EQ(ads->PayForReward(request()), RewardPayment::Route::Ticket);
  EXPECT_EQ(world.Find<IapDataSaver>("Store")->GetSkipItsCount(), 0);
  // The single ticket went to the first request, so this one opens a video. It has to be closed
  // before the next request, since a pending ad would be closed by it.
  EXPECT_EQ(ads->PayForReward(request()), RewardPayment::Route::Video);
  EXPECT_EQ(Calls(R"(getRewardedAds.show("UpgradeStatFreeRV_Fuel"))"), 1);
  Close(true);
  EXPECT_EQ(ads->PayForReward(request()), RewardPayment::Route::Video);
  Close(false);
  // The ticket and the first video each grant once, in that order; the second video, closed
  // without its reward, adds one decline and no grant.
  EXPECT_EQ(earned, (std::vector<RewardPayment::Means>{RewardPayment::Means::Ticket, RewardPayment::Means::Video}));
  EXPECT_EQ(declined, 1);
  EXPECT_TRUE(Running());
}

TEST_F(admanagerTest, WithoutGameManagerOrHapticsManagerTheButtonDoesNothing) {
  SceneSpec spec;
  // Haptics is off by default, so neither manager that links tickets is present. The button then
  // stops before the video as well, and the 3 tickets stay.
  spec.gameManager = false;
  spec.tickets = 3;
  admanager* ads = Load(spec);
  bool called = false;
  EXPECT_FALSE(ads->OnRewardButtonClicked(
      "PlaneRevive", [&called](bool) { called = true; }, nullptr, false));
  EXPECT_FALSE(called);
  EXPECT_FALSE(world.sdk().adShowing());
  EXPECT_EQ(world.Find<IapDataSaver>("Store")->GetSkipItsCount(), 3);
}

// ---- the manager and its callers -----------------------------------------------

TEST_F(admanagerTest, ASecondManagerRemovesItselfAndTheFirstKeepsItsCount) {
  // An interval of 3 keeps the first request from showing an ad, so the count is left at 1, a
  // value that a fresh manager would not have.
  world.sdk().remoteValues["inter_levels_played_eb"] = "3";
  admanager* ads = Load({});
  ads->ShowLevelInterstitialAds(nullptr);
  ASSERT_EQ(ads->adIntervalCount, 1);
  // The first manager outlives this load, and its pointer is used again below.
  world.Load(R"({"objects": [{"id": "Ads2", "components": [{"type": "admanager"}]}]})");
  world.Frames(1);
  // The frame before this gives the duplicate time to go, and its whole object is removed, not
  // just the component.
  EXPECT_EQ(world.FindObject("Ads2"), nullptr);
  EXPECT_EQ(admanager::Instance.get(), ads);
  EXPECT_EQ(ads->adIntervalCount, 1);
}

TEST_F(admanagerTest, ThePopupVideoButtonsAskForTheirPlacements) {
  SceneSpec spec;
  // Two objects in one string, separated by a comma. The panels start inactive, and their methods
  // are called directly without opening them.
  spec.extra = R"({"id": "Bricks", "active": false, "components": [{"type": "PopupNeedBricksPanel"}]},
                  {"id": "Cards", "active": false, "components": [{"type": "PopupNeedCardsPanel"}]})";
  ASSERT_NE(Load(spec), nullptr);
  auto* bricks = world.Find<PopupNeedBricksPanel>("Bricks");
  auto* cards = world.Find<PopupNeedCardsPanel>("Cards");
  ASSERT_TRUE(bricks && cards);
  bricks->GetSomeBricksByRv();
  EXPECT_EQ(Calls(R"(getRewardedAds.show("Get50BrickRV"))"), 1);
  // The first video must be closed before the second panel asks, so that each request stands
  // alone.
  Close(true);
  EXPECT_TRUE(IngameUI::Instance->skipAds);  // the bricks panel's grant ran
  cards->RvExtraMoney();
  EXPECT_EQ(Calls(R"(getRewardedAds.show("Get1CardRV"))"), 1);
  Close(false);
  EXPECT_TRUE(Running());

  // Without the ad manager the buttons do nothing.
  Object::DestroyImmediate(world.FindObject("Ads"));
  bricks->GetSomeBricksByRv();
  cards->RvExtraMoney();
  // The total of 2 is one call for each placement from before the manager was destroyed; the last
  // two presses added none.
  EXPECT_EQ(Calls(R"(getRewardedAds.show("Get50BrickRV"))") + Calls(R"(getRewardedAds.show("Get1CardRV"))"), 2);
}

}  // namespace
