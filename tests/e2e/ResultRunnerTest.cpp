// Whole runs through the runner, from the menu to the next scene: the first
// level won with three, two and one stars by the power the chosen gates give,
// failed without a star, failed when the plane flies into the drone and when
// the second level's big crate takes the last bombs, a revive with a skip
// ticket, and the level scene giving way to the boss scene on the fifth step.
// Each checks the panel (its button answers, another panel's does not), the
// saved level, step, cash and win marker, the mission analytics in order and
// the next scene's build index.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

using test_support::RunnerProcess;
using test_support::TempFolder;

namespace {

constexpr const char* kWinNext = "/HUD/Canvas/WinPanel/Next";
constexpr const char* kFailRetry = "/HUD/Canvas/FailPanel/Retry";
constexpr const char* kPlaneFailRetry = "/HUD/Canvas/PlaneFailPanel/Retry";
constexpr const char* kPlaneFailRevive = "/HUD/Canvas/PlaneFailPanel/Revive";
constexpr const char* kStart = "/HUD/Canvas/Menu/StartButton";

// An input script: the menu's start, then swipes and clicks at their times.
class Script {
 public:
  Script() { text_ = "0.0 video ready\n0.0 interstitial none\n"; }
  Script& Click(double t, const std::string& path) {
    Line(t, "click " + path);
    return *this;
  }
  // A half-second swipe of the finger from the last x to `x` (540 the centre,
  // 340 over the left gates, 740 over the right ones).
  Script& Swipe(double t, int x) {
    Line(t, "down " + std::to_string(x_) + " 960");
    for (int k = 1; k <= 4; ++k) Line(t + 0.1 * k, "move " + std::to_string(x_ + (x - x_) * k / 4) + " 960");
    Line(t + 0.5, "up " + std::to_string(x) + " 960");
    x_ = x;
    return *this;
  }
  // Plays a level from its start at `t`, crossing to each x at its time
  // (seconds after the start).
  Script& Level(double t, const std::vector<std::pair<double, int>>& swipes) {
    x_ = 540;
    Click(t, kStart);
    for (const auto& [at, x] : swipes) Swipe(t + at, x);
    return *this;
  }
  const std::string& text() const { return text_; }

 private:
  void Line(double t, const std::string& what) {
    char at[32];
    std::snprintf(at, sizeof at, "%.1f ", t);
    text_ += at + what + "\n";
  }
  std::string text_;
  int x_ = 540;
};

struct Played {
  RunnerProcess::Result r;
  bool Has(const std::string& text) const {
    for (const auto& l : r.lines)
      if (l.find(text) != std::string::npos) return true;
    return r.err.find(text) != std::string::npos;
  }
  int Count(const std::string& text) const {
    int n = 0;
    for (const auto& l : r.lines) n += l.find(text) != std::string::npos;
    return n;
  }
  // The button at `path` answered (its panel was shown when clicked).
  bool Clicked(const std::string& path) const { return !Has("no button at '" + path + "'"); }
  // The mission events in the order sent.
  std::vector<std::string> Missions() const {
    static const char* kNames[] = {"mission_started",     "mini_level_completed", "mini_level_failed",
                                   "mission_complete",    "mission_failed",       "level_up",
                                   "levelEndScreenShown", "levelEndScreenAction"};
    std::vector<std::string> out;
    for (const auto& l : r.lines) {
      const auto at = l.find("logEvent(");
      if (at == std::string::npos) continue;
      const auto q = l.find('"', at);
      const std::string name = l.substr(q + 1, l.find('"', q + 1) - q - 1);
      for (const char* n : kNames)
        if (name == n) out.push_back(name);
    }
    return out;
  }
  // The values the run wrote to a preference, in order.
  std::vector<std::string> Pref(const std::string& key) const {
    std::vector<std::string> out;
    for (const auto& l : r.lines)
      if (l.rfind("pref " + key + "=", 0) == 0) out.push_back(l.substr(key.size() + 6));
    return out;
  }
};

Played Play(const TempFolder& dir, const Script& script, int seconds) {
  Played run{RunnerProcess::Run("--seconds " + std::to_string(seconds) + " --trace --data-dir " + dir.path() +
                                " --input " + dir.Write("input.txt", script.text()))};
  EXPECT_EQ(run.r.exitCode, 0) << run.r.err;
  return run;
}

using Strings = std::vector<std::string>;

const Strings kWinMissions{"mission_started",      "mini_level_completed", "mini_level_completed",
                           "mini_level_completed", "mission_complete",     "level_up",
                           "levelEndScreenShown",  "levelEndScreenAction"};

// The first level's flight rows pass 5, 8, 11 and 14 s after the start; the
// stack drops and falls through two rows that add bombs wherever it is.
struct Win {
  const char* name;
  std::vector<std::pair<double, int>> swipes;
  int stars;
  const char* cash;  // the level's cash reward, by the power reached
};

class FirstLevelWin : public ::testing::TestWithParam<Win> {};

TEST_P(FirstLevelWin, ShowsItsStarsPaysAndLoadsTheNextLevel) {
  const Win& w = GetParam();
  SCOPED_TRACE(w.name);
  TempFolder dir("bombrun-result-win");
  Script script;
  script.Level(1, w.swipes).Click(46, kFailRetry).Click(48, kWinNext);
  const Played run = Play(dir, script, 52);
  EXPECT_TRUE(run.Has("Win panel stars: " + std::to_string(w.stars)));
  EXPECT_TRUE(run.Clicked(kWinNext)) << "the win panel's next button";
  EXPECT_FALSE(run.Clicked(kFailRetry)) << "no fail panel";
  EXPECT_EQ(run.Missions(), kWinMissions);
  EXPECT_TRUE(run.Has(R"("levelEndScreenAction", "{\"missionID\":1,\"action\":\"next\"})"));
  EXPECT_EQ(run.Pref("levelwinEventPref"), (Strings{"1", "0"})) << "marked won, then cleared by the advance";
  EXPECT_EQ(run.Pref("levelNoPref"), (Strings{"1"}));
  EXPECT_EQ(run.Pref("levelprogressNo"), (Strings{"1"}));
  ASSERT_FALSE(run.Pref("cashPref").empty());
  EXPECT_EQ(run.Pref("cashPref").front(), w.cash);
  EXPECT_TRUE(run.Has(std::string(R"("moneyTransaction", "{\"amount\":)") + w.cash + R"(,\"balance\":)" + w.cash +
                      R"(,\"source\":\"levelEnd rewards\")"));
  EXPECT_EQ(run.Count("scene-load index=1 name=Level"), 2) << "the next level loads in the level scene";
}

INSTANTIATE_TEST_SUITE_P(
    Stars, FirstLevelWin,
    ::testing::Values(Win{"all left: +5 BOMB, +10 POWER, X2 BOMB, +20 POWER", {{2, 340}}, 3, "100"},
                      Win{"left for the first row only", {{2, 340}, {7, 540}}, 2, "87"},
                      Win{"between the gates", {}, 1, "68"}),
    [](const ::testing::TestParamInfo<Win>& info) { return std::to_string(info.param.stars) + "Stars"; });

struct Fail {
  const char* name;
  std::vector<std::pair<double, int>> swipes;
  const char* panelButton;
  const char* otherButton;
  const char* location;
  Strings missions;
};

class FirstLevelFail : public ::testing::TestWithParam<Fail> {};

TEST_P(FirstLevelFail, ShowsItsPanelAndTheRetryLoadsTheSameLevel) {
  const Fail& f = GetParam();
  SCOPED_TRACE(f.name);
  TempFolder dir("bombrun-result-fail");
  Script script;
  script.Level(1, f.swipes).Click(46, f.otherButton).Click(48, f.panelButton);
  const Played run = Play(dir, script, 52);
  EXPECT_TRUE(run.Clicked(f.panelButton));
  EXPECT_FALSE(run.Clicked(f.otherButton));
  EXPECT_TRUE(run.Has(std::string(R"(\"failLocation\":\")") + f.location + R"(\")"));
  EXPECT_EQ(run.Missions(), f.missions);
  EXPECT_TRUE(run.Pref("levelNoPref").empty()) << "the level index stays";
  EXPECT_TRUE(run.Pref("levelprogressNo").empty());
  EXPECT_TRUE(run.Pref("levelwinEventPref").empty());
  EXPECT_FALSE(run.Has("levelEnd rewards")) << "no cash reward";
  EXPECT_FALSE(run.Has("Win panel stars"));
  EXPECT_EQ(run.Count("scene-load index=1 name=Level"), 2) << "the retry loads the level scene again";
}

INSTANTIATE_TEST_SUITE_P(
    Endings, FirstLevelFail,
    ::testing::Values(
        // Right just after the drone of the third row: the divide gate leaves
        // one bomb, too little power for a star.
        Fail{"no star",
             {{10, 740}, {12, 540}},
             kFailRetry,
             kWinNext,
             "levelEnd",
             {"mission_started", "mini_level_completed", "mini_level_completed", "mini_level_failed", "mission_failed",
              "levelEndScreenShown", "levelEndScreenAction"}},
        // Right into the drone before the gun can shoot it down.
        Fail{"plane destroyed",
             {{10.2, 740}},
             kPlaneFailRetry,
             kFailRetry,
             "PlaneDestroyed",
             {"mission_started", "mini_level_failed", "mission_failed", "levelEndScreenAction"}}),
    [](const ::testing::TestParamInfo<Fail>& info) { return info.index == 0 ? "NoStar" : "PlaneDestroyed"; });

TEST(ResultRunnerTest, TheSecondLevelsBigCrateTakesTheLastBombs) {
  TempFolder dir("bombrun-result-bombs");
  Script script;
  script.Level(1, {{2, 340}})
      .Click(48, kWinNext)
      .Level(50, {{2, 340}})
      .Click(68, kFailRetry)
      .Click(70, kPlaneFailRetry);
  const Played run = Play(dir, script, 74);
  EXPECT_TRUE(run.Clicked(kWinNext));
  EXPECT_TRUE(run.Clicked(kPlaneFailRetry)) << "out of bombs shows the plane-fail panel";
  EXPECT_FALSE(run.Clicked(kFailRetry));
  EXPECT_TRUE(run.Has(R"("mission_failed", "{\"missionID\":2)"));
  EXPECT_TRUE(run.Has(R"(\"failLocation\":\"OutOfBombs\")"));
  const Strings missions = run.Missions();
  const Strings second(missions.begin() + static_cast<long>(kWinMissions.size()), missions.end());
  // The stack reports the lost segment; out of bombs has no end-screen event.
  EXPECT_EQ(second, (Strings{"mission_started", "mini_level_failed", "mission_failed", "levelEndScreenAction"}));
  EXPECT_EQ(run.Pref("levelNoPref"), (Strings{"1"}));
  EXPECT_EQ(run.Pref("levelwinEventPref"), (Strings{"1", "0"}));
  EXPECT_EQ(run.Count("scene-load index=1 name=Level"), 3);
}

TEST(ResultRunnerTest, ASkipTicketRevivesTheDestroyedPlaneAndTheRunIsWon) {
  TempFolder dir("bombrun-result-revive");
  std::filesystem::create_directories(dir / "persistent");
  dir.Write("persistent/IapData.json", R"({"skipItsCount":1})");
  Script script;
  script.Level(1, {{10.2, 740}}).Click(13, kPlaneFailRevive).Click(60, kWinNext);
  const Played run = Play(dir, script, 64);
  EXPECT_TRUE(run.Clicked(kPlaneFailRevive));
  EXPECT_TRUE(run.Has(R"(\"failLocation\":\"PlaneDestroyed\")"));
  EXPECT_TRUE(run.Has(R"(\"amount\":-1,\"balance\":0,\"source\":\"PlaneRevive\")")) << "the ticket is spent";
  EXPECT_TRUE(run.Has(R"("levelEndScreenAction", "{\"missionID\":1,\"action\":\"revive\"})"));
  EXPECT_TRUE(run.Clicked(kWinNext)) << "the revived run goes on to the win";
  EXPECT_TRUE(run.Has("Win panel stars: 3")) << "the revive gives the stack back most of the target's power";
  EXPECT_EQ(run.Pref("levelNoPref"), (Strings{"1"}));
  EXPECT_EQ(run.Pref("levelwinEventPref"), (Strings{"1", "0"}));
  EXPECT_EQ(run.Count("scene-load index=1 name=Level"), 2);
}

TEST(ResultRunnerTest, TheFifthStepLoadsTheBossScene) {
  TempFolder dir("bombrun-result-fifth");
  Script script;
  const int sides[] = {340, 740, 340, 340};
  for (int i = 0; i < 4; ++i) {
    const double t = 1 + 60 * i;
    // After the win: next, then the offer (level index 2) and the crate
    // (level index 3) when they open; the crate is tapped open first.
    script.Level(t, {{2, sides[i]}}).Click(t + 50, kWinNext).Click(t + 51, "/HUD/Canvas/OfferPanel/Body/NoThanks");
    script.Click(t + 52, "/HUD/Canvas/LootCrate/Crate");
    script.Click(t + 57, "/HUD/Canvas/LootCrate/Buttons/Continue");
  }
  const Played run = Play(dir, script, 242);
  EXPECT_EQ(run.Pref("levelNoPref"), (Strings{"1", "2", "3", "4"}));
  EXPECT_EQ(run.Pref("levelprogressNo"), (Strings{"1", "2", "3", "4"}));
  EXPECT_EQ(run.Count("scene-load index=1 name=Level"), 4) << "steps 0 to 3 play in the level scene";
  EXPECT_TRUE(run.Has("scene-load index=2 name=Boss")) << "the fifth step is the boss level";
  EXPECT_EQ(run.Count("\"mission_complete\""), 4);
}

}  // namespace
