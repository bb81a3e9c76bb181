// Whole runs of two levels on extreme stored and remote values: every level,
// balance and counter in the preferences, the armory's save files and the
// remote values at INT_MIN, INT_MAX, -1, +-3.4e38, NaN and 1e999. No run
// crashes, no negative balance is saved, every run gets as far in game time
// as a run on a fresh folder (the same levels started, the same scenes
// loaded), and each stored level beyond what the game can mean is fitted,
// logged and kept as found.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/PrefsStore.h"
#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

namespace extreme_values_e2e_test {
namespace {

using test_support::RunnerProcess;
using test_support::TempFolder;

struct Extreme {
  const char* name;
  const char* json;  // the value as a save file or the remote values hold it
  bool whole;        // stored as an int preference (else as a float one)
  int i;
  float f;
};

const Extreme kExtremes[] = {
    {"IntMin", "-2147483648", true, INT_MIN, 0},
    {"IntMax", "2147483647", true, INT_MAX, 0},
    {"MinusOne", "-1", true, -1, 0},
    {"FloatMax", "3.4e38", false, 0, 3.4e38f},
    {"FloatMin", "-3.4e38", false, 0, -3.4e38f},
    {"NaN", "NaN", false, 0, std::nanf("")},
    {"Overflow", "1e999", false, 0, INFINITY},
};

// Preferences of balances, levels and counters the two levels read and add to.
const char* const kPrefKeys[] = {"cashPref",
                                 "levelNoPref",
                                 "brickNoPref",
                                 "levelprogressNo",
                                 "upgradeStatFuelLevel",
                                 "upgradeStatDamageLevel",
                                 "upgradeStatIncomeLevel",
                                 "HighscoreBoardNoPref",
                                 "showbaseinterval",
                                 "PlayerBaseHealthPref",
                                 "skipItsCount"};

// Remote values that scale what the levels compute.
const char* const kRemoteKeys[] = {"boss_hp_mult_eb",
                                   "boss_hp_base_eb",
                                   "base_start_power_base_eb",
                                   "base_start_power_step_eb",
                                   "base_gate_power_mult_base_eb",
                                   "2_simple_stats_fast",
                                   "3_simple_stats_slow",
                                   "4_simple_stats_rich",
                                   "5_simple_stats_pour",
                                   "eco_set",
                                   "inter_levels_played_eb"};

// The switches that bring the upgrade stats and the scaled start power into
// play, in both the normal and the extreme runs.
constexpr const char* kSwitches = R"({"upgrade_stats_eb": "true", "base_start_power_eb": "true")";

std::string Script() {
  // Level one from the menu; its next button (and an offer or crate when one
  // opens) and level two's start, tried every 8 s, as a player who waits for
  // the win panel does: a bigger stack takes longer to land its bombs.
  std::string text = "0.0 video ready\n0.0 interstitial none\n";
  const auto level = [&](double t) {
    char line[160];
    std::snprintf(line, sizeof line, "%.1f click /HUD/Canvas/Menu/UpgradeStatsPanel/StartButton\n", t);
    text += line;
    for (int k = 0; k <= 4; ++k) {
      std::snprintf(line, sizeof line, "%.1f %s %d 960\n", t + 2 + 0.1 * k, k == 0 ? "down" : "move", 540 - 50 * k);
      text += line;
    }
    std::snprintf(line, sizeof line, "%.1f up 340 960\n", t + 2.5);
    text += line;
  };
  level(1);
  for (double t = 48; t <= 72; t += 8) {
    char line[400];
    std::snprintf(line, sizeof line,
                  "%.1f click /HUD/Canvas/WinPanel/Next\n%.1f click /HUD/Canvas/OfferPanel/Body/NoThanks\n"
                  "%.1f click /HUD/Canvas/LootCrate/Buttons/Continue\n"
                  "%.1f click PlayerBaseCanvas/InfoPanel/Continue\n%.1f click PlayerBaseCanvas/BasePanel/PlayButton\n",
                  t, t + 0.5, t + 1, t + 1.2, t + 1.4);
    text += line;
    level(t + 2);
  }
  return text;
}

void Fill(const TempFolder& dir, const Extreme& v) {
  {
    auto prefs = eng::PrefsStore::OpenFile(dir / "prefs.sqlite3");
    for (const char* key : kPrefKeys) {
      if (v.whole)
        prefs->SetInt(key, v.i);
      else
        prefs->SetFloat(key, v.f);
    }
  }
  std::filesystem::create_directories(dir / "persistent");
  const std::string x = v.json;
  dir.Write("persistent/ArmoryGun.json", R"({"currentGunNo":)" + x + R"(,"upgrades":[)" + x + "]}");
  dir.Write("persistent/ArmoryPlane.json", R"({"currentPlaneNo":)" + x + R"(,"upgrades":[)" + x + "]}");
  dir.Write("persistent/ArmoryRocket.json", R"({"currentRocketNo":)" + x + R"(,"upgrades":[)" + x + "]}");
  dir.Write("persistent/ArmoryLoot.json", R"({"StarsLevel":)" + x + R"(,"currentStars":)" + x + "}");
  std::string remote = kSwitches;
  for (const char* key : kRemoteKeys) remote += std::string(", \"") + key + "\": \"" + x + "\"";
  dir.Write("remote.json", remote + "}");
}

struct Played {
  RunnerProcess::Result r;
  int Count(const std::string& text) const {
    int n = 0;
    for (const auto& l : r.lines) n += l.find(text) != std::string::npos;
    return n;
  }
  // The values the run saved to a preference.
  std::vector<long long> Saved(const std::string& key) const {
    std::vector<long long> out;
    for (const auto& l : r.lines)
      if (l.rfind("pref " + key + "=", 0) == 0) out.push_back(std::stoll(l.substr(key.size() + 6)));
    return out;
  }
};

Played Play(const TempFolder& dir) {
  const std::string remote = " --remote " + dir / "remote.json";
  return {RunnerProcess::Run("--seconds 110 --trace --data-dir " + dir.path() + remote + " --input " +
                             dir.Write("input.txt", Script()))};
}

class ExtremeValues : public ::testing::TestWithParam<Extreme> {};

TEST_P(ExtremeValues, TwoLevelsPlayWithoutACrashOrANegativeBalance) {
  TempFolder fresh("bombrun-extreme-fresh");
  fresh.Write("remote.json", std::string(kSwitches) + "}");
  const Played normal = Play(fresh);
  ASSERT_EQ(normal.r.exitCode, 0) << normal.r.err;

  TempFolder dir("bombrun-extreme");
  Fill(dir, GetParam());
  const Played run = Play(dir);
  ASSERT_EQ(run.r.exitCode, 0) << run.r.err;
  for (const char* balance : {"cashPref", "brickNoPref"})
    for (long long v : run.Saved(balance)) EXPECT_GE(v, 0) << balance;
  // As far in game time as a normal run: both levels start, the same scenes
  // load.
  EXPECT_EQ(normal.Count("\"mission_started\""), 2);
  EXPECT_EQ(run.Count("\"mission_started\""), 2) << "both levels start";
  // A visit of the player base that the balances make due comes in between
  // and leads on to the same level.
  EXPECT_EQ(run.Count("scene-load") - run.Count("name=Base"), normal.Count("scene-load"));
  // Every stored level beyond what the game can mean is fitted and kept as found.
  for (const char* file : {"ArmoryGun.json", "ArmoryPlane.json", "ArmoryRocket.json"}) {
    const std::string found = dir / ("persistent/" + std::string(file));
    EXPECT_TRUE(std::filesystem::exists(found + ".original") || std::filesystem::exists(found + ".corrupt"))
        << file << " keeps its values as found";
  }
}

INSTANTIATE_TEST_SUITE_P(Table, ExtremeValues, ::testing::ValuesIn(kExtremes),
                         [](const ::testing::TestParamInfo<Extreme>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace extreme_values_e2e_test
