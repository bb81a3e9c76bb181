// A video gate with a video ready, on the shipped level scene: the falling
// stack meets it with both its colliders, yet the gate asks for one video,
// game time stands still while it plays, and the video's result takes the
// gate: watched, the gate applies; skipped, the row is taken without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/physics/Collider.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"
#include "run/level/ringmanager.h"
#include "run/level/rings.h"
#include "run/level/ringsParent.h"
#include "run/stack/newrocketContrlr.h"
#include "tests/support/ProjectData.h"
#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

namespace {

// A level that begins falling: a video gate of +500 POWER (+5 without a
// video), then a plain row. Three bombs of power 600 make 1800, two stars
// of 2000; without the gate 300 makes none.
constexpr const char* kVideoGateLevel = R"({"type": "levelmanager", "fields": {"minPower": 50, "maxPower": 2000,
  "bgNo": 0, "BombDropNo": 0, "StartRocket": true, "rings": [
    {"name": "Video", "spawnDistance": 0, "yDistance": 25, "upRing": true,
     "count": [{"Action": "add", "variations": "Levels", "Value": 500, "NoAdsValue": 5, "isRV": true}]},
    {"name": "Plain", "spawnDistance": 0, "yDistance": 25, "upRing": true,
     "count": [{"Action": "add", "variations": "Levels", "Value": 0}]}]}})";

int CountEvents(eng::testing::World& world, const std::string& name) {
  const auto& events = world.sdk().events;
  return static_cast<int>(std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.name == name; }));
}

int CountCalls(eng::testing::World& world, const std::string& text) {
  const auto& calls = world.sdk().calls;
  return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                        [&](const std::string& c) { return c.find(text) != std::string::npos; }));
}

int CountLines(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

}  // namespace

TEST(VideoGateRequestTest, OneVideoPerGateWithTimeStoppedAndItsResultTakesTheGate) {
  struct Case {
    bool watched;
    int levelAfter;  // the stack's power level once the row is behind it
  };
  for (const Case c : {Case{true, 600}, Case{false, 100}}) {
    SCOPED_TRACE(c.watched ? "watched" : "skipped");
    eng::testing::World world(test_support::ProjectDataConfig());
    world.AddFile("assets/run/levels/Level01.asset.json", kVideoGateLevel);
    world.sdk().rewardedReady = true;
    world.sdk().rewardEarned = c.watched;
    world.sdk().adCloseAfterFrames = 30;  // the video plays for half a second
    ASSERT_TRUE(world.BootFromData());
    world.Seconds(1);
    auto* stack = world.Find<newrocketContrlr>("Player");
    auto* layout = world.Find<ringmanager>("RingManager");
    ASSERT_TRUE(stack && layout && layout->rings.size() == 2u);
    ringsParent* row = layout->rings[0].get();
    rings* gate = row->ringsC[0].get();
    ASSERT_TRUE(gate->IsRV && gate->AdsIsReady);
    ASSERT_TRUE(world.Click("/HUD/Canvas/Menu/StartButton"));

    for (int f = 0; f < 60 * 8 && CountEvents(world, "rvClicked") == 0; ++f) world.Frames(1);
    ASSERT_EQ(CountEvents(world, "rvClicked"), 1) << "the falling stack reached the gate";
    // While the video plays the game stands still.
    const float y = stack->transform()->position().y;
    for (int f = 0; f < 20; ++f) {
      world.Frames(1);
      EXPECT_EQ(eng::Time::timeScale(), 0.f) << "frame " << f;
    }
    EXPECT_EQ(stack->transform()->position().y, y) << "the stack waits for the video";
    EXPECT_FALSE(row->isCollected) << "the row waits for the result";
    EXPECT_EQ(stack->currentLevel, 100);

    world.Seconds(2);
    EXPECT_EQ(eng::Time::timeScale(), 1.f) << "time runs again after the video";
    EXPECT_EQ(CountEvents(world, "rvClicked"), 1) << "one request for the gate";
    EXPECT_EQ(CountCalls(world, "getRewardedAds.show("), 1) << "one video shown";
    EXPECT_EQ(CountEvents(world, "rvWatched"), c.watched ? 1 : 0);
    EXPECT_TRUE(row->isCollected);
    EXPECT_TRUE(gate->isHitted);
    EXPECT_EQ(stack->currentLevelNo, c.levelAfter) << "the gate applies only with the video watched";
  }
}

// The video ready at set-up is gone when the stack arrives: no request, no
// result, and the gate stays open for a later contact.
TEST(VideoGateRequestTest, WithoutAVideoAtTheContactTheGateStaysOpen) {
  eng::testing::World world(test_support::ProjectDataConfig());
  world.AddFile("assets/run/levels/Level01.asset.json", kVideoGateLevel);
  world.sdk().rewardedReady = true;
  ASSERT_TRUE(world.BootFromData());
  world.Seconds(1);
  auto* layout = world.Find<ringmanager>("RingManager");
  ASSERT_TRUE(layout && layout->rings.size() == 2u);
  ringsParent* row = layout->rings[0].get();
  rings* gate = row->ringsC[0].get();
  ASSERT_TRUE(gate->AdsIsReady);
  world.sdk().rewardedReady = false;
  ASSERT_TRUE(world.Click("/HUD/Canvas/Menu/StartButton"));
  for (int f = 0; f < 60 * 8 && !row->isDone; ++f) world.Frames(1);
  ASSERT_TRUE(row->isDone) << "the stack passed the row";
  EXPECT_EQ(CountEvents(world, "rvClicked"), 0);
  EXPECT_EQ(CountCalls(world, "getRewardedAds.show("), 0);
  EXPECT_FALSE(row->isCollected);
  EXPECT_FALSE(gate->isHitted);
  EXPECT_EQ(eng::Time::timeScale(), 1.f);

  // Contacts with the video back ask for it, once.
  world.sdk().rewardedReady = true;
  eng::Collider* finger = world.FindObject("MoveParent")->GetComponent<eng::Collider>();
  gate->OnTriggerEnter(finger);
  gate->OnTriggerEnter(finger);
  EXPECT_EQ(CountEvents(world, "rvClicked"), 1);
  world.Frames(5);
  EXPECT_TRUE(row->isCollected);
  EXPECT_TRUE(gate->isHitted);
}

// The same through the runner, as a tester drives it: a copy of the data
// folder whose first level is the video gate, and the script's device lines.
TEST(VideoGateRequestTest, TheRunnerAsksForOneVideoAndTheWatchedVideoWinsTheLevel) {
  test_support::TempFolder dir("video-gate");
  const std::filesystem::path data = dir / "data";
  std::filesystem::copy(std::string(BOMBRUN_SOURCE_DIR) + "/data", data, std::filesystem::copy_options::recursive);
  dir.Write("data/assets/run/levels/Level01.asset.json", kVideoGateLevel);
  struct Case {
    const char* video;
    const char* outcome;  // the level's end
    int watched;
  };
  for (const Case c : {Case{"watched", "\"mission_complete\"", 1}, Case{"skipped", "\"mission_failed\"", 0}}) {
    SCOPED_TRACE(c.video);
    const std::string player = dir / (std::string("player-") + c.video);
    std::filesystem::create_directories(player);
    const std::string script = dir.Write(std::string("video-") + c.video + ".txt",
                                         std::string("0.0 video ready\n0.0 video ") + c.video +
                                             "\n0.0 interstitial none\n1.0 click /HUD/Canvas/Menu/StartButton\n");
    const auto r = test_support::RunnerProcess::Run("--assets " + data.string() + " --data-dir " + player +
                                                    " --seconds 25 --trace --input " + script);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(CountLines(r.lines, "\"rvClicked\""), 1) << r.out;
    EXPECT_EQ(CountLines(r.lines, "getRewardedAds.show(\"Level_Gate\")"), 1);
    EXPECT_EQ(CountLines(r.lines, "\"rvWatched\""), c.watched);
    EXPECT_EQ(CountLines(r.lines, c.outcome), 1) << "the gate decides the level";
  }
}
