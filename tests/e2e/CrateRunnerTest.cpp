// The star crate through the runner, as a player on the third level meets
// it: the win fills the star bar, the crate opens after the win panel, a tap
// (or DOUBLE with a watched video) deals the first predefined crate's cards
// onto their tiles, the armory's card file is saved with them, and CONTINUE
// goes on. The crate example script of data/ is the doubled run.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/storage/PrefsStore.h"
#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using test_support::LineIndex;
using test_support::RunnerProcess;
using test_support::TempFolder;

// A player on the third level: its win puts the stars into the crate bar,
// which three stars fill.
void SeedThirdLevel(const TempFolder& dir) {
  auto prefs = eng::PrefsStore::OpenFile(dir / "prefs.sqlite3");
  prefs->SetInt("levelNoPref", 2);
  prefs->SetInt("levelprogressNo", 2);
}

// The cards of a crate the trace reports for one item: the amount of its
// "LootBox" card transaction, -1 when there is none.
int CrateAmount(const std::vector<std::string>& lines, const std::string& item) {
  const std::regex amount(R"(amount\\":(\d+))");
  const std::string named = R"(\"item\":\")" + item + R"(\")";
  for (const std::string& line : lines) {
    std::smatch m;
    if (line.find("cardTransaction") != std::string::npos && line.find(named) != std::string::npos &&
        line.find("LootBox") != std::string::npos && std::regex_search(line, m, amount))
      return std::stoi(m[1]);
  }
  return -1;
}

// The saved cards of item 0 of a category in ArmoryCard.json.
int SavedCards(const std::string& file, const std::string& list) {
  const std::regex first("\"" + list + R"(\":\[(\d+))");
  std::smatch m;
  return std::regex_search(file, m, first) ? std::stoi(m[1]) : -1;
}

const std::string kWin =
    "0.0 video ready\n0.0 interstitial none\n1.0 click /HUD/Canvas/Menu/StartButton\n"
    "3.0 down 540 960\n3.1 move 490 960\n3.2 move 440 960\n3.3 move 390 960\n3.4 move 340 960\n3.5 up 340 960\n"
    "51.0 click /HUD/Canvas/WinPanel/Next\n";

}  // namespace

TEST(CrateRunnerTest, TheExampleScriptDoublesTheStarCratesCardsWithAWatchedVideo) {
  TempFolder dir("bombrun-crate-double");
  SeedThirdLevel(dir);
  const std::string data = std::string(BOMBRUN_SOURCE_DIR) + "/data/";
  const auto r = RunnerProcess::Run("--seconds 64 --trace --data-dir " + dir.path() + " --remote " + data +
                                    "crate.remote.json --input " + data + "crate.input.txt");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("no button at"), std::string::npos) << r.err;
  // The star crate stands on the preview stage with its own lid and body.
  EXPECT_EQ(r.err.find("has no look on the stage"), std::string::npos) << r.err;
  const int appeared = LineIndex(r.lines, "\"lootBoxAppeared\"");
  const int watched = LineIndex(r.lines, R"("rvWatched", "{\"location\":\"Double_Cards\")");
  const int dealt = LineIndex(r.lines, "\"cardTransaction\"");
  const int tapped = LineIndex(r.lines, "\"lootBoxTapped\"");
  const int saved = LineIndex(r.lines, "save file=ArmoryCard.json");
  const int left = LineIndex(r.lines, "\"lootBoxContinueTapped\"");
  ASSERT_GE(appeared, 0) << "the win filled the star bar and the crate opened";
  EXPECT_GT(watched, appeared);
  EXPECT_GT(dealt, watched);
  EXPECT_GT(tapped, dealt);
  EXPECT_GT(saved, watched);
  EXPECT_GT(left, tapped);
  // The first predefined crate holds 5, 3 and 2 cards; doubled 10, 6 and 4.
  EXPECT_EQ(CrateAmount(r.lines, "Rocket1_Fire"), 10);
  EXPECT_EQ(CrateAmount(r.lines, "Falcon"), 6);
  EXPECT_EQ(CrateAmount(r.lines, "Single"), 4);
  const std::string cards = test_support::ReadText(dir / "persistent/ArmoryCard.json");
  // Each item held the 2 cards of its first level.
  EXPECT_EQ(SavedCards(cards, "currentRocketCards"), 2 + 10) << cards;
  EXPECT_EQ(SavedCards(cards, "currentPlaneCards"), 2 + 6) << cards;
  EXPECT_EQ(SavedCards(cards, "currentGunCards"), 2 + 4) << cards;
}

TEST(CrateRunnerTest, ATappedCrateDealsOnceAndADeclinedDoubleLeavesItToTheOpenButton) {
  struct Case {
    const char* name;
    bool choice;  // "show_doubleCardsRV" on
    std::string open;
  };
  const Case cases[] = {
      {"tap on the crate", false, "54.0 click /HUD/Canvas/LootCrate/Crate\n"},
      {"double declined, then open", true,
       "53.5 video skipped\n54.0 click /HUD/Canvas/LootCrate/OpenDouble\n55.0 click /HUD/Canvas/LootCrate/Open\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir("bombrun-crate-once");
    SeedThirdLevel(dir);
    const std::string script = kWin + c.open + "61.0 click /HUD/Canvas/LootCrate/Buttons/Continue\n";
    const std::string remote = c.choice ? R"({"show_doubleCardsRV": "1"})" : "{}";
    const auto r = RunnerProcess::Run("--seconds 64 --trace --data-dir " + dir.path() + " --remote " +
                                      dir.Write("remote.json", remote) + " --input " + dir.Write("crate.txt", script));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_GE(LineIndex(r.lines, "\"lootBoxTapped\""), 0);
    EXPECT_GE(LineIndex(r.lines, "\"lootBoxContinueTapped\""), 0);
    EXPECT_EQ(CrateAmount(r.lines, "Rocket1_Fire"), 5);
    EXPECT_EQ(CrateAmount(r.lines, "Falcon"), 3);
    EXPECT_EQ(CrateAmount(r.lines, "Single"), 2);
    const std::string cards = test_support::ReadText(dir / "persistent/ArmoryCard.json");
    EXPECT_EQ(SavedCards(cards, "currentRocketCards"), 7) << cards;
    EXPECT_EQ(SavedCards(cards, "currentGunCards"), 4) << cards;
  }
}
