// Twelve levels won in a row through the runner, as a player meets them: every
// won level leads on to the next one, in the level scene, and every fifth to
// the boss scene; from level 7 on the player base unlocks, and every visit
// of it that falls due comes in between and its play button leads on to the
// level the step calls for, so the player is never stranded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

using test_support::RunnerProcess;
using test_support::TempFolder;

namespace {

// Each level has its own slot of the script; its start button is clicked at
// the slot's start and the result panels' buttons are answered through the
// rest of it.
constexpr double kLevelSlot = 75;
constexpr int kLevelsInARow = 12;

// Where the finger takes the stack, per level: (seconds after the start, x).
// The rows of an ordinary level pass 5, 8, 11 ... seconds after the start,
// so a swipe at 2.5, 5.5, 8.5 ... puts the stack over a gate of the next row
// (340 the left gates, 740 the right ones). A boss level has no swipes.
struct LevelPlan {
  int level;  // as displayed
  std::vector<std::pair<double, int>> swipes;
  bool boss = false;
};

const LevelPlan kPlans[] = {
    {1, {{2.5, 340}}},
    {2, {{2.5, 740}}},
    {3, {{2.5, 740}, {8.5, 340}, {11.5, 740}}},
    {4, {{2.5, 740}, {5.5, 340}, {8.5, 740}, {14.5, 340}}},
    {5, {}, true},
    {6, {{2.5, 740}, {5.5, 340}, {8.5, 740}, {11.5, 340}}},
    {7, {{2.5, 340}, {5.5, 740}}},
    {8, {{2.5, 340}, {5.5, 740}, {8.5, 340}, {14.5, 740}}},
    {9, {{2.5, 340}, {8.5, 740}, {14.5, 340}, {17.5, 740}}},
    {10, {}, true},
    {11, {{2.5, 740}, {5.5, 340}, {8.5, 740}, {17.5, 340}}},
    {12, {{2.5, 740}, {5.5, 340}, {17.5, 740}}},
};

class LevelRunScript {
 public:
  LevelRunScript() {
    Line(0, "video ready");
    Line(0, "interstitial none");
  }
  void Level(double t, const LevelPlan& plan) {
    Line(t, "click /HUD/Canvas/Menu/StartButton");
    if (plan.boss) {
      BossFight(t);
    } else {
      int x = 540;
      for (const auto& [at, to] : plan.swipes) {
        Line(t + at, "down " + std::to_string(x));
        for (int k = 1; k <= 4; ++k) Line(t + at + 0.1 * k, "move " + std::to_string(x + (to - x) * k / 4));
        Line(t + at + 0.5, "up " + std::to_string(to));
        x = to;
      }
    }
    // The win panel's next button, then whatever the advance opens: the
    // item-unlock panel, the offer, the loot crate, the player base (its
    // tutorial on the first visit, then its play button).
    for (double s = t + 28.5; s < t + kLevelSlot - 2; s += 1) {
      Line(s, "click /HUD/Canvas/WinPanel/Next");
      Line(s, "click /HUD/Canvas/OfferPanel/Body/NoThanks");
      Line(s, "click /HUD/Canvas/LootCrate/Crate");
      Line(s, "click /HUD/Canvas/LootCrate/Buttons/Continue");
      Line(s, "click /HUD/Canvas/ItemUnlockedPanel/Continue");
      Line(s, "click PlayerBaseCanvas/InfoPanel/Continue");
      Line(s, "click PlayerBaseCanvas/BasePanel/PlayButton");
    }
  }
  // The lines in the order of their times (a boss fight's finger is lifted
  // after the first clicks of the result panels).
  std::string text() const {
    std::vector<std::pair<double, std::string>> sorted = lines_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string out;
    for (const auto& [t, what] : sorted) {
      char at[32];
      std::snprintf(at, sizeof at, "%.4f ", t);
      out += at + what + "\n";
    }
    return out;
  }

 private:
  // The finger held from the start fires the gun; a drag right onto the
  // barrel and back onto the boss, the free fight start, then the finger
  // stays down until the boss has fallen.
  void BossFight(double start) {
    Line(start + 1, "down 540");
    int x = 540;
    double t = start + 3;
    auto drag = [&](int pixels) {
      const int dir = pixels > 0 ? 1 : -1;
      auto move = [&](int dx) {
        x += dx;
        Line(t, "move " + std::to_string(x));
        t += 1.0 / 30;
      };
      for (int moved = 0; moved + 10 <= std::abs(pixels) - 30; moved += 10) move(10 * dir);
      for (int i = 0; i < 30; ++i) move(dir);
      for (int i = 0; i < 30; ++i) move(i % 2 == 0 ? -dir : dir);
    };
    drag(200);
    t = start + 7;
    drag(-200);
    Line(start + 17, "click /HUD/Canvas/StartGate/Buttons/NoRV");
    Line(start + 34, "up " + std::to_string(x));
  }
  void Line(double t, const std::string& what) {
    // Touch lines take the height of the screen's middle.
    const bool touch = what.rfind("down", 0) == 0 || what.rfind("move", 0) == 0 || what.rfind("up", 0) == 0;
    lines_.emplace_back(t, touch ? what + " 960" : what);
  }
  std::vector<std::pair<double, std::string>> lines_;
};

std::vector<std::string> LinesStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& l : lines)
    if (l.rfind(prefix, 0) == 0) out.push_back(l);
  return out;
}

TEST(LevelAdvanceRunnerTest, TwelveLevelsWonInARowEachLeadOnToTheNextWithTheBaseVisitsBetween) {
  TempFolder dir("bombrun-twelve-levels");
  LevelRunScript script;
  for (int i = 0; i < kLevelsInARow; ++i) script.Level(1 + kLevelSlot * i, kPlans[i]);
  const auto r = RunnerProcess::Run("--seconds " + std::to_string(static_cast<int>(kLevelSlot * kLevelsInARow + 5)) +
                                    " --trace --data-dir " + dir.path() + " --remote " +
                                    dir.Write("remote.json", R"({"5b_free_boss": "true"})") + " --input " +
                                    dir.Write("twelve.txt", script.text()));
  ASSERT_EQ(r.exitCode, 0) << r.err;

  std::vector<std::string> advanced;
  for (int level = 1; level <= kLevelsInARow; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    EXPECT_TRUE(test_support::HasLine(r.lines, R"("mission_complete", "{\"missionID\":)" + std::to_string(level) + ","))
        << "won";
    advanced.push_back("pref levelNoPref=" + std::to_string(level));
  }
  EXPECT_EQ(LinesStartingWith(r.lines, "pref levelNoPref="), advanced);

  // The first level's scene, then one scene per won level: the boss scene
  // for levels 5 and 10, the level scene for every other. The menu of level
  // 7 unlocks the base and enters it; its play button loads level 7 again.
  const std::string kBase = "scene-load index=3 name=Base";
  std::vector<std::string> expected{"scene-load index=0 name=Boot", "scene-load index=5 name=MainMenu"};
  for (int level = 1; level <= kLevelsInARow + 1; ++level) {
    expected.push_back(level % 5 == 0 ? "scene-load index=2 name=Boss" : "scene-load index=1 name=Level");
    if (level == 7) expected.push_back("scene-load index=1 name=Level");
  }
  const std::vector<std::string> loads = LinesStartingWith(r.lines, "scene-load");
  std::vector<std::string> withoutBase;
  int baseVisits = 0;
  for (std::size_t i = 0; i < loads.size(); ++i) {
    if (loads[i] != kBase) {
      withoutBase.push_back(loads[i]);
      continue;
    }
    ++baseVisits;
    // Every visit leads on to a level: never the last scene, never the base again.
    ASSERT_LT(i + 1, loads.size()) << "stranded on the base";
    EXPECT_NE(loads[i + 1], kBase);
  }
  EXPECT_EQ(withoutBase, expected);
  // The unlock's visit, then the visits due by the bricks held from level 7 on.
  EXPECT_GE(baseVisits, 2);
  EXPECT_EQ(r.err.find("Base visit skipped"), std::string::npos);
}

}  // namespace
