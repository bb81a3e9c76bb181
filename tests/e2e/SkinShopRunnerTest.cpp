// The skin shop and the skin reward bar through the runner, as the example
// script of data/ plays them for a new player holding 600 cash whose reward
// bar is nine tenths full: a skin bought with cash, the next one (now too
// dear) with a video, the win filling the bar and its skin claimed with a
// video; the next level's scene loads with what was equipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/PrefsStore.h"
#include "tests/support/ProjectData.h"
#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using test_support::LineIndex;
using test_support::LineIndexAfter;
using test_support::ReadText;

test_support::RunnerProcess::Result RunShopScript(const test_support::TempFolder& dir, int cash, float fill) {
  {
    auto prefs = eng::PrefsStore::OpenFile(dir / "prefs.sqlite3");
    prefs->SetInt("cashPref", cash);
    prefs->SetFloat("rewardLoadFillerPref", fill);
  }
  const std::string script = std::string(BOMBRUN_SOURCE_DIR) + "/data/shop.input.txt";
  return test_support::RunnerProcess::Run("--seconds 62 --trace --input " + script + " --data-dir " + dir.path());
}

}  // namespace

TEST(SkinShopRunnerTest, SkinsAreBoughtWithCashAndAVideoAndAFullRewardBarGivesASkinForAVideo) {
  test_support::TempFolder dir;
  const auto r = RunShopScript(dir, 600, 0.9f);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("no button at"), std::string::npos) << r.err;
  std::vector<std::string> lines;
  for (const std::string& line : r.lines)
    if (line.rfind("native ", 0) != 0) lines.push_back(line);

  // CAMO for 500 of the 600 cash: the balance falls, the skin is saved.
  const int level = LineIndex(lines, "scene-load index=1 name=Level");
  const int paid = LineIndexAfter(lines, "pref cashPref=100", level);
  ASSERT_GT(paid, level);
  EXPECT_EQ(lines[static_cast<std::size_t>(paid - 1)], "save file=ArmorySkin.json bytes=99") << "owned, then paid";
  // DESERT (800) is in video mode with 100 left: the watched video unlocks
  // it without cash.
  EXPECT_TRUE(test_support::HasLine(r.lines, "native getRewardedAds.show(\"Common Skin_common2Shop\") -> true"));
  EXPECT_FALSE(test_support::HasLine(r.lines, "getRewardedAds.show(\"Common Skin_common1Shop\")"))
      << "CAMO was paid in cash";
  const int win = LineIndexAfter(lines, "pref levelwinEventPref=1", paid);
  ASSERT_GT(win, paid);
  for (int i = paid + 1; i < win; ++i)
    EXPECT_NE(lines[static_cast<std::size_t>(i)], "pref cashPref=100") << "the video purchase took no cash";
  EXPECT_EQ(LineIndexAfter(lines, "pref cashPref=-", 0), -1);

  // The win fills the bar: full, completed, its epic skin claimed.
  const int completed = LineIndexAfter(lines, "pref rewardUnlockedNo=1", win);
  ASSERT_GT(completed, win);
  EXPECT_GT(LineIndexAfter(lines, "pref rewardLoadFillerPref=0", completed), completed);
  EXPECT_TRUE(test_support::HasLine(r.lines, "native getRewardedAds.show(\"RewardFill_Epic Skins\") -> true"));
  const int claimed = LineIndexAfter(lines, "pref epicRewardSkinNoPref=0", completed);
  EXPECT_GT(claimed, completed) << "the claimed skin leaves its list";
  EXPECT_GT(LineIndexAfter(lines, "scene-load index=1 name=Level", claimed), claimed) << "the next level loads";

  // Owned: CLASSIC, CAMO, DESERT and the first epic skin, which is worn.
  EXPECT_EQ(
      ReadText(dir / "persistent/ArmorySkin.json"),
      "{\"rareSkinsUnlock\":[1,1,1,0,0],\"epicSkinsUnlock\":[1,0,0,0,0],\"isEpicSkin\":true,\"selectedSkinNo\":0}");
}

TEST(SkinShopRunnerTest, WithTooLittleCashTheCardPlaysAVideoAndTheBarFillsByItsStep) {
  test_support::TempFolder dir;
  // 400 cash: CAMO (500) and DESERT (800) are in video mode, and the watched
  // videos buy both without cash. An empty bar fills by the first bar's
  // step only.
  const auto r = RunShopScript(dir, 400, 0.0f);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  for (const std::string& line : r.lines)
    if (line.rfind("pref cashPref=", 0) == 0) {
      EXPECT_GE(std::stoi(line.substr(14)), 400) << "nothing was paid in the shop: " << line;
    }
  EXPECT_GE(LineIndex(r.lines, "pref rewardLoadFillerPref=0.15"), 0);
  EXPECT_EQ(LineIndex(r.lines, "pref rewardUnlockedNo="), -1);
  const std::string skins = ReadText(dir / "persistent/ArmorySkin.json");
  EXPECT_EQ(
      skins,
      "{\"rareSkinsUnlock\":[1,1,1,0,0],\"epicSkinsUnlock\":[0,0,0,0,0],\"isEpicSkin\":false,\"selectedSkinNo\":2}");
}
