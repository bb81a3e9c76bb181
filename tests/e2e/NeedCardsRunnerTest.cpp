// The need-cards popup through the runner, as the example script of data/
// plays it for a player at the third level: the item page's cards button
// opens the popup (its "outOfCurrencyPopup" report), the watched video grants
// one card to the bomb ("Get1CardRV", a card transaction and the card file
// saved), PLAY A LEVEL closes the armory, the card pack opens a crate in shop
// mode whose continue returns to the armory, and the run starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/PrefsStore.h"
#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using test_support::LineIndex;

int NeedCardsLineAfter(const std::vector<std::string>& lines, const std::string& text, int after) {
  for (int i = after + 1; i < static_cast<int>(lines.size()); ++i)
    if (lines[static_cast<std::size_t>(i)].find(text) != std::string::npos) return i;
  return -1;
}

int NeedCardsCount(const std::vector<std::string>& lines, const std::string& text) {
  int n = 0;
  for (const std::string& line : lines)
    if (line.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace

TEST(NeedCardsRunnerTest, TheExampleScriptReachesTheVideoTheCardPackAndPlayALevel) {
  test_support::TempFolder dir;
  {
    auto prefs = eng::PrefsStore::OpenFile(dir / "prefs.sqlite3");
    prefs->SetInt("levelNoPref", 2);
    prefs->SetInt("levelprogressNo", 2);
    prefs->SetInt("baseLevelNopref", 2);
    prefs->SetInt("cashPref", 150);
  }
  const std::string script = std::string(BOMBRUN_SOURCE_DIR) + "/data/needcards.input.txt";
  const auto r =
      test_support::RunnerProcess::Run("--seconds 28 --trace --input " + script + " --data-dir " + dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("no button at"), std::string::npos) << "every click of the script lands\n" << r.err;

  const int level = LineIndex(r.lines, "scene-load index=1 name=Level");
  ASSERT_GE(level, 0);
  // Opened three times, each reported as a card shortage.
  EXPECT_EQ(NeedCardsCount(r.lines, "\"outOfCurrencyPopup\""), 3) << r.out;
  const int popup = NeedCardsLineAfter(r.lines, "\"outOfCurrencyPopup\"", level);
  ASSERT_GT(popup, level);
  EXPECT_NE(r.lines[static_cast<std::size_t>(popup)].find("card"), std::string::npos);
  // The video grants one card to the bomb, saved with the card file.
  const int video = NeedCardsLineAfter(r.lines, "Get1CardRV", popup);
  ASSERT_GT(video, popup) << r.out;
  const int oneCard = NeedCardsLineAfter(r.lines, "cardTransaction", video);
  ASSERT_GT(oneCard, video);
  EXPECT_NE(r.lines[static_cast<std::size_t>(oneCard)].find(R"(amount\":1)"), std::string::npos)
      << r.lines[static_cast<std::size_t>(oneCard)];
  EXPECT_GT(NeedCardsLineAfter(r.lines, "save file=ArmoryCard.json", video), video);
  // The card pack's crate appears, is tapped and continued from the shop side.
  const int crate = NeedCardsLineAfter(r.lines, "lootBoxAppeared", oneCard);
  ASSERT_GT(crate, oneCard) << r.out;
  EXPECT_GT(NeedCardsLineAfter(r.lines, "lootBoxTapped", crate), crate);
  // Back in the armory after the crate, which then closes: the run starts.
  EXPECT_GT(NeedCardsLineAfter(r.lines, "\"mission_started\"", crate), crate);
}
