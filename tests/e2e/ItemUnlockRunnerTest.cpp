// Item unlocks and the reward meter played through the runner: with level
// locks on, the win whose advance reaches an item's unlock level shows the
// level-unlock panel with the item's title, gives the item video access,
// and its Equip button equips it for the next run; and the win panel's
// meter multiplies the level's cash once by a watched video.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/JsonValue.h"
#include "engine/storage/PrefsStore.h"
#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

using test_support::HasLine;
using test_support::LineIndex;
using test_support::ReadText;
using test_support::RunnerProcess;
using test_support::TempFolder;

namespace {

int CountLines(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  for (const std::string& l : lines) n += l.find(text) != std::string::npos ? 1 : 0;
  return n;
}

// The sixth level (index 5) flown onto the right, left, right and left
// gates; its win panel's next button is pressed from 34 s on.
std::string SixthLevelWin() {
  std::string s = "0.0 video ready\n0.0 interstitial none\n1.0 click /HUD/Canvas/Menu/StartButton\n";
  const double at[] = {3.5, 6.5, 9.5, 12.5};
  const int to[] = {740, 340, 740, 340};
  int x = 540;
  for (int i = 0; i < 4; ++i) {
    s += std::to_string(at[i]) + " down " + std::to_string(x) + " 960\n";
    for (int k = 1; k <= 4; ++k)
      s += std::to_string(at[i] + 0.1 * k) + " move " + std::to_string(x + (to[i] - x) * k / 4) + " 960\n";
    s += std::to_string(at[i] + 0.5) + " up " + std::to_string(to[i]) + " 960\n";
    x = to[i];
  }
  s += "34.5 click /HUD/Canvas/WinPanel/Next\n";
  return s;
}

void SeedLevel(const TempFolder& dir, int levelNo) {
  auto prefs = eng::PrefsStore::OpenFile(dir / "prefs.sqlite3");
  prefs->SetInt("levelNoPref", levelNo);
  prefs->SetInt("levelprogressNo", 0);
}

const char* kLevelLocks = R"({"equip_lock_levels_eb": "true"})";

}  // namespace

TEST(ItemUnlockRunnerTest, TheWinThatUnlocksABombShowsItAndEquipPutsItInTheNextRun) {
  TempFolder dir("bombrun-item-unlock");
  SeedLevel(dir, 5);
  // The player base, which unlocks on the next level's menu, was unlocked before.
  std::filesystem::create_directories(dir / "persistent");
  std::ofstream(dir / "persistent/PlayerData.json") << R"({"baseUnlocked": true})";
  std::string script = SixthLevelWin();
  script +=
      "37.0 click /HUD/Canvas/ItemUnlockedPanel/Equip\n"
      "39.0 click /HUD/Canvas/OfferPanel/Body/NoThanks\n"
      "40.0 click /HUD/Canvas/LootCrate/Crate\n"
      "45.0 click /HUD/Canvas/LootCrate/Buttons/Continue\n"
      "50.0 click /HUD/Canvas/Menu/StartButton\n";
  const auto r =
      RunnerProcess::Run("--seconds 52 --trace --data-dir " + dir.path() + " --remote " +
                         dir.Write("remote.json", kLevelLocks) + " --input " + dir.Write("unlock.txt", script));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const int advance = LineIndex(r.lines, "pref levelNoPref=6");
  ASSERT_GE(advance, 0) << "the level was won and advanced";
  const int shown = LineIndex(r.lines, R"(\"Name\":\"Cluster\",\"Category\":\"Bombs\")");
  ASSERT_GT(shown, advance) << "the panel announced the bomb that level 6 unlocks";
  // The panel gave the bomb its video access as it opened.
  const std::vector<std::string> fromPanel(r.lines.begin() + shown, r.lines.end());
  EXPECT_TRUE(HasLine(fromPanel, "save file=ArmoryRVAcessCards.json"));
  const int equipped = LineIndex(r.lines, R"("itemEquipped", "{\"item\":\"Cluster\")");
  ASSERT_GT(equipped, shown) << "Equip equipped it";
  EXPECT_TRUE(HasLine(r.lines, "save file=ArmoryRocket.json"));
  const std::string rocket = ReadText(dir / "persistent/ArmoryRocket.json");
  EXPECT_NE(rocket.find(R"("currentRocketNo":2)"), std::string::npos) << rocket;
  const auto access = eng::JsonValue::parse(ReadText(dir / "persistent/ArmoryRVAcessCards.json"));
  EXPECT_TRUE(access.at("rocketsUnlocked").at(2).get<bool>()) << access.dump();
  const auto cardFile = eng::JsonValue::parse(ReadText(dir / "persistent/ArmoryCard.json"));
  bool listed = false;
  for (const auto& e : cardFile.at("NewlyUnlockedCards")) listed = listed || (e.at("x") == 0 && e.at("y") == 2);
  EXPECT_TRUE(listed) << "the bomb is listed as newly unlocked: " << cardFile.dump();
  // The next level's run starts with the bomb.
  const int next = LineIndex(r.lines, "scene-load index=1 name=Level");
  std::vector<std::string> after(r.lines.begin() + equipped, r.lines.end());
  EXPECT_GE(next, 0);
  EXPECT_TRUE(HasLine(after, R"("missionStartedItems", "{\"bomb\":\"Cluster\")")) << "the next run flies the bomb";
}

TEST(ItemUnlockRunnerTest, TheMeterPaysTheMultipliedCashOnceAndAdvancesTheLevel) {
  TempFolder dir("bombrun-meter");
  // The first level onto the left gates; at 46 s the needle stands on a
  // segment and the multiply button is pressed with a watched video.
  const std::string script =
      "0.0 video ready\n0.0 interstitial none\n1.0 click /HUD/Canvas/Menu/StartButton\n"
      "3.0 down 540 960\n3.1 move 500 960\n3.2 move 440 960\n3.3 move 380 960\n3.4 move 340 960\n3.5 up 340 960\n"
      "46.0 video watched\n46.2 click /HUD/Canvas/WinPanel/Meter/Multiply\n"
      "46.6 click /HUD/Canvas/WinPanel/Meter/Multiply\n";
  const auto r = RunnerProcess::Run("--seconds 56 --trace --data-dir " + dir.path() + " --input " +
                                    dir.Write("meter.txt", script));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const int watched = LineIndex(r.lines, R"("rvWatched", "{\"location\":\"Mutiplier_Money\")");
  ASSERT_GE(watched, 0);
  EXPECT_EQ(CountLines(r.lines, "\"moneyTransaction\""), 1) << "one payment, no level-end cash besides it";
  const int paid = LineIndex(r.lines, R"(\"source\":\"DynamicRewardedBar\")");
  ASSERT_GT(paid, watched);
  // The level's cash is 100 on the first level; the needle's segment is a
  // multiple of it, stored before the advance.
  const int stored = LineIndex(r.lines, "pref cashPref=");
  ASSERT_GT(stored, watched);
  const int cash = std::stoi(r.lines[static_cast<std::size_t>(stored)].substr(std::string("pref cashPref=").size()));
  EXPECT_GT(cash, 100);
  EXPECT_EQ(cash % 100, 0);
  EXPECT_EQ(CountLines(r.lines, "rvClicked"), 1) << "a second press asks for no second video";
  const int advance = LineIndex(r.lines, "pref levelNoPref=1");
  EXPECT_GT(advance, stored) << "the level advances after the grant";
  EXPECT_GE(LineIndex(r.lines, "scene-load index=1 name=Level"), 0);
}

// The README's example script does what the README says.
TEST(ItemUnlockRunnerTest, TheExampleScriptUnlocksAndEquipsAGunAndABombAndMultipliesTheCash) {
  TempFolder dir("bombrun-unlock-example");
  const std::string data = std::string(BOMBRUN_SOURCE_DIR) + "/data/";
  const auto r = RunnerProcess::Run("--seconds 383 --trace --data-dir " + dir.path() + " --remote " + data +
                                    "unlock.remote.json --input " + data + "unlock.input.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const int gun = LineIndex(r.lines, R"(\"Name\":\"Double\",\"Category\":\"Guns\")");
  const int gunEquipped = LineIndex(r.lines, R"("itemEquipped", "{\"item\":\"Double\")");
  const int meter = LineIndex(r.lines, R"(\"source\":\"DynamicRewardedBar\")");
  const int bomb = LineIndex(r.lines, R"(\"Name\":\"Cluster\",\"Category\":\"Bombs\")");
  const int bombEquipped = LineIndex(r.lines, R"("itemEquipped", "{\"item\":\"Cluster\")");
  ASSERT_GE(gun, 0);
  EXPECT_GT(gunEquipped, gun);
  EXPECT_GT(meter, gunEquipped);
  EXPECT_GT(bomb, meter);
  EXPECT_GT(bombEquipped, bomb);
  const std::vector<std::string> after(r.lines.begin() + std::max(bombEquipped, 0), r.lines.end());
  EXPECT_TRUE(HasLine(after, R"("missionStartedItems", "{\"bomb\":\"Cluster\",\"gun\":\"Double\")"));
}

namespace {

// The amount of the first "moneyTransaction" at or after `from` whose line
// holds `source`; -1 when there is none.
int TransactionAmount(const std::vector<std::string>& lines, int from, const std::string& source) {
  const std::string key = R"(\"amount\":)";
  for (std::size_t i = static_cast<std::size_t>(std::max(from, 0)); i < lines.size(); ++i) {
    const std::string& l = lines[i];
    if (l.find("\"moneyTransaction\"") == std::string::npos || l.find(source) == std::string::npos) continue;
    const auto at = l.find(key);
    if (at != std::string::npos) return std::stoi(l.substr(at + key.size()));
  }
  return -1;
}

int PrefValue(const std::string& line, const std::string& key) {
  return std::stoi(line.substr(std::string("pref " + key + "=").size()));
}

}  // namespace

TEST(ItemUnlockRunnerTest, TheBrickMeterStoresTheMultipliedBricksBeforeTheLevelAdvance) {
  TempFolder dir("bombrun-brick-meter");
  // Level 8 with the player base unlocked, so its win pays bricks too.
  {
    auto prefs = eng::PrefsStore::OpenFile(dir / "prefs.sqlite3");
    prefs->SetInt("levelNoPref", 7);
    prefs->SetInt("levelprogressNo", 2);
    prefs->SetInt("baseUnlockedcheckPref", 1);
  }
  std::filesystem::create_directories(dir / "persistent");
  std::ofstream(dir / "persistent/PlayerData.json") << R"({"baseUnlocked": true})";
  // Flown onto the left, right, left, left and right gates, then the drop
  // rows on the left; the win panel stands from about 50 s.
  std::string script = "0.0 video ready\n0.0 interstitial none\n1.0 click /HUD/Canvas/Menu/StartButton\n";
  const double at[] = {3.5, 6.5, 9.5, 15.5, 18.5};
  const int to[] = {340, 740, 340, 740, 340};
  int x = 540;
  for (int i = 0; i < 5; ++i) {
    script += std::to_string(at[i]) + " down " + std::to_string(x) + " 960\n";
    for (int k = 1; k <= 4; ++k)
      script += std::to_string(at[i] + 0.1 * k) + " move " + std::to_string(x + (to[i] - x) * k / 4) + " 960\n";
    script += std::to_string(at[i] + 0.5) + " up " + std::to_string(to[i]) + " 960\n";
    x = to[i];
  }
  script +=
      "55.0 video watched\n55.2 click /HUD/Canvas/WinPanel/Bricks/MultiplyBricks\n"
      "55.6 click /HUD/Canvas/WinPanel/Bricks/MultiplyBricks\n";
  const auto r = RunnerProcess::Run("--seconds 64 --trace --data-dir " + dir.path() + " --input " +
                                    dir.Write("brickmeter.txt", script));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const int watched = LineIndex(r.lines, R"("rvWatched", "{\"location\":\"Mutiplier_Brick\")");
  ASSERT_GE(watched, 0) << "the brick meter's video";
  EXPECT_EQ(CountLines(r.lines, "rvClicked"), 1) << "a second press asks for no second video";
  EXPECT_EQ(CountLines(r.lines, "Mutiplier_Money"), 0) << "the cash meter shares the needle and pays nothing";
  // b = the level's bricks a times the needle's multiplier, reported once.
  const int b = TransactionAmount(r.lines, watched, "DynamicBrickRewardedBar");
  const int advance = LineIndex(r.lines, "pref levelNoPref=8");
  ASSERT_GT(advance, watched);
  const int a =
      TransactionAmount(r.lines, advance, R"(\"levelEnd rewards\",\"shopItem\":\"NO SHOP\",\"currency\":\"bricks\")");
  ASSERT_GT(a, 0);
  EXPECT_GT(b, a);
  EXPECT_EQ(b % a, 0) << a << " bricks multiplied";
  EXPECT_EQ(CountLines(r.lines, "DynamicBrickRewardedBar"), 1);
  // Stored before the level advances: 0 - a + b, then the advance pays a.
  const std::vector<std::string> granted(r.lines.begin() + watched, r.lines.begin() + advance);
  const int stored = LineIndex(granted, "pref brickNoPref=");
  ASSERT_GE(stored, 0) << "the bricks are written before the level advance";
  EXPECT_EQ(PrefValue(granted[static_cast<std::size_t>(stored)], "brickNoPref"), b - a);
  int last = -1;
  for (int i = advance; i < static_cast<int>(r.lines.size()); ++i)
    if (r.lines[static_cast<std::size_t>(i)].rfind("pref brickNoPref=", 0) == 0) last = i;
  ASSERT_GT(last, advance);
  EXPECT_EQ(PrefValue(r.lines[static_cast<std::size_t>(last)], "brickNoPref"), b) << "the old 0 plus b";
  auto prefs = eng::PrefsStore::OpenFile(dir / "prefs.sqlite3");
  EXPECT_EQ(prefs->GetInt("brickNoPref", -1), b);
}
