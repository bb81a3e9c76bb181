// The store and the time-limited offers through the runner: an offer between
// levels shows its amounts and grants them once however often it is tapped;
// the example script buys from the store (a cash tile, the no-ads tile, the
// free crate by video, an extra-card tile), then wins level 8, whose six-hour
// offer stamps its window and after which no interstitial shows; with
// "new_iaps" off the store button is gone; the offers script takes rows of
// the settings' all-offers list; the store's last row takes taps only after a
// drag scrolls it into view; the popups scripts play the one-time offer and
// the no-ads offer with the no-internet notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/storage/File.h"
#include "engine/storage/PrefsStore.h"
#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

using test_support::HasLine;
using test_support::RunnerProcess;
using test_support::TempFolder;

namespace {

// Writes the starting state before the runner opens the same file; the store handle ends with the
// function. levelNo counts from zero, so 7 is level 8. A negative progressNo, the default, means
// that the progress takes the level's number: (7, 100) stores 7 for both, (15, 20000, 1) stores 15
// and 1.
void SeedStoreLevel(const TempFolder& dir, int levelNo, int cash, int progressNo = -1) {
  auto prefs = eng::PrefsStore::OpenFile(dir / "prefs.sqlite3");
  prefs->SetInt("levelNoPref", levelNo);
  prefs->SetInt("levelprogressNo", progressNo < 0 ? levelNo : progressNo);
  prefs->SetInt("cashPref", cash);
}

// Counts the lines that contain the text anywhere; a line with two matches counts once. Tests use
// it where a grant must happen an exact number of times, which finding a line cannot show.
int StoreLineCount(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

TEST(StoreRunnerTest, AnOfferBetweenLevelsShowsAndGrantsItsAmountsOnce) {
  TempFolder dir;
  SeedStoreLevel(dir, 1, 0);  // level 2 is played; after it the offer of level index 2
  // The click starts the run, and the drag then moves the finger 200 units to the right in steps
  // of 50.
  std::string script =
      "0 video ready\n0 interstitial none\n1 click /HUD/Canvas/Menu/StartButton\n"
      "3.5 down 540 960\n3.6 move 590 960\n3.7 move 640 960\n3.8 move 690 960\n3.9 move 740 960\n4.0 up 740 960\n";
  // Next, then the offer's take button tapped again and again while it waits.
  for (double t = 29.5; t < 45; t += 0.5) {
    // The two lines take 81 characters at these times, so they fit with room to spare; snprintf
    // would cut off longer ones.
    char line[160];
    // Both clicks are sent at each half second from 29.5 to 44.5, 31 times in all, because the
    // script cannot wait for a panel. Clicks that come before their panel are harmless here, as
    // the test does not look for missed buttons.
    std::snprintf(line, sizeof line,
                  "%.1f click /HUD/Canvas/WinPanel/Next\n%.1f click /HUD/Canvas/OfferPanel/Body/Take\n", t, t);
    script += line;
  }
  const auto r = RunnerProcess::Run("--seconds 46 --trace --input " + dir.Write("offer.txt", script) + " --data-dir " +
                                    dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(HasLine(r.lines, R"("inAppInfo", "{\"type\":\"StarterPack\")")) << "the showing is reported";
  // The trace prints event parameters with escaped quotes. In the raw string the backslashes are
  // literal and must stay for the text to match.
  EXPECT_EQ(StoreLineCount(r.lines, R"(\"source\":\"IAPOffer\",\"shopItem\":\"NO SHOP\",\"currency\":\"cash\")"), 1)
      << "the cash is credited once";
  EXPECT_EQ(
      StoreLineCount(r.lines, R"(\"source\":\"IAPOffer\",\"shopItem\":\"NO SHOP\",\"currency\":\"videoTickets\")"), 1);
  // The seeded cash is 0, so the total is 155 + 1000 = 1155. A second grant would end at 2155.
  EXPECT_TRUE(HasLine(r.lines, "pref cashPref=1155")) << "the level's 155 and the offer's 1,000";
  EXPECT_TRUE(HasLine(r.lines, "save file=IapData.json"));
  // The tickets are checked in the saved file too, where a repeated grant would leave a count
  // other than 2.
  EXPECT_NE(eng::File::ReadAllText(dir / "persistent/IapData.json").find("\"skipItsCount\":2"), std::string::npos);
  // One load is the level that was played, the other the level after the offer. Repeated clicks on
  // Next must not cause a third.
  EXPECT_EQ(StoreLineCount(r.lines, "scene-load index=1 name=Level"), 2) << "the next level follows";
}

TEST(StoreRunnerTest, TheExampleScriptBuysFromTheStoreAndNoInterstitialFollowsTheNoAdsTile) {
  TempFolder dir;
  // Index 7 is level 8. The 20000 cash and the 1000 bought first make the later 15000 purchase
  // affordable.
  SeedStoreLevel(dir, 7, 20000);
  const std::string script = std::string(BOMBRUN_SOURCE_DIR) + "/data/store.input.txt";
  // The fixed clock makes the offer's time stamp below repeatable; with the real time it would
  // differ in each run.
  const auto r = RunnerProcess::Run("--seconds 70 --trace --clock 2026-12-27T10:00:00 --input " + script +
                                    " --data-dir " + dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // A click that misses is reported on standard error without failing the run, so the exit code
  // alone would not show that the script has lost a button.
  EXPECT_EQ(r.err.find("no button"), std::string::npos) << r.err;
  EXPECT_TRUE(HasLine(r.lines, "pref cashPref=21000")) << "the cash tile's 1,000 landed";
  EXPECT_EQ(StoreLineCount(r.lines, R"(\"amount\":1000,\"balance\":21000,\"source\":\"cash\",\"shopItem\":\"SHOP\")"),
            1);
  EXPECT_TRUE(HasLine(r.lines, "pref noAdsPref=1"));
  EXPECT_TRUE(HasLine(r.lines, "pref RvCrateFirstTime=1")) << "the free crate was claimed";
  // The space before the closing quote belongs to the traced name and must be kept.
  EXPECT_TRUE(HasLine(r.lines, R"(native getRewardedAds.show("extraCrateRV "))"));
  EXPECT_TRUE(HasLine(r.lines, R"("lootBoxAppeared")"));
  // 21000 - 15000 = 6000, so this purchase follows the cash tile's 20000 + 1000.
  EXPECT_TRUE(HasLine(r.lines, R"(\"amount\":-15000,\"balance\":6000,\"source\":\"ExtraCards\")"))
      << "an extra-card tile bought";
  EXPECT_TRUE(HasLine(r.lines, R"("cardTransaction")"));
  EXPECT_TRUE(HasLine(r.lines, "pref IapMainIconID=B-8")) << "level 8's six-hour offer stamps its window";
  // The clock's starting value read as UTC is 1798365600 in Unix seconds, so the stamp lies 58
  // seconds into the 70-second run. It marks the moment of the stamp, not the end of the six
  // hours. A change in the timing of the script or the level moves this number.
  EXPECT_TRUE(HasLine(r.lines, "pref IapMainIcon=1798365658"));
  EXPECT_FALSE(HasLine(r.lines, "getInterstitials.show")) << "no interstitial after the no-ads grant";
  // The message shows that the game came to an interstitial and held it back. The missing show
  // call alone could also mean that none was due.
  EXPECT_NE(r.err.find("no ads granted; interstitial"), std::string::npos);
}

TEST(StoreRunnerTest, TheOffersScriptTakesRowsOfTheAllOffersListFromTheSettings) {
  TempFolder dir;
  SeedStoreLevel(dir, 7, 100);
  const std::string data = std::string(BOMBRUN_SOURCE_DIR) + "/data/";
  // The remote file is what this run has and the next test lacks; script and seeded state are the
  // same in both.
  const auto r = RunnerProcess::Run("--seconds 9 --trace --remote " + data + "offers.remote.json --input " + data +
                                    "offers.input.txt --data-dir " + dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("no button"), std::string::npos) << r.err;
  // The balances follow the order of the taps: 100 + 1 = 101, then 101 + 5 = 106. A second grant
  // of row 5 would give 111.
  EXPECT_TRUE(HasLine(r.lines, "pref cashPref=101")) << "row 1 grants 1";
  EXPECT_TRUE(HasLine(r.lines, "pref cashPref=106")) << "row 5 grants 5";
  EXPECT_FALSE(HasLine(r.lines, "pref cashPref=111")) << "each row once";
}

TEST(StoreRunnerTest, WithTheReviewSwitchOffTheSettingsHaveNoAllOffersButton) {
  TempFolder dir;
  SeedStoreLevel(dir, 7, 100);
  const auto r = RunnerProcess::Run("--seconds 9 --trace --input " + std::string(BOMBRUN_SOURCE_DIR) +
                                    "/data/offers.input.txt --data-dir " + dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // The missed click is the evidence here, since the run itself still ends with 0.
  EXPECT_NE(r.err.find("no button at '/HUD/Canvas/Menu/SettingsPanel/Toggles/AllOffers'"), std::string::npos) << r.err;
  // The script's later clicks must not reach the offer rows by another way: row 1 would have
  // raised 100 to 101.
  EXPECT_FALSE(HasLine(r.lines, "pref cashPref=101"));
}

TEST(StoreRunnerTest, WithNewIapsOffTheStoreButtonIsGone) {
  TempFolder dir;
  SeedStoreLevel(dir, 7, 20000);
  const std::string remote = dir.Write("remote.json", R"({"new_iaps": false})");
  // The click is the script's first line, which is the line number expected in the message below.
  const std::string script = dir.Write("store.txt", "1.0 click /HUD/Canvas/Menu/StoreMenu/StoreButton\n");
  const auto r =
      RunnerProcess::Run("--seconds 2 --trace --remote " + remote + " --input " + script + " --data-dir " + dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("line 1: no button at '/HUD/Canvas/Menu/StoreMenu/StoreButton'"), std::string::npos) << r.err;
}

TEST(StoreRunnerTest, TheStoresLastRowTakesNoTapUntilADragScrollsItIntoView) {
  TempFolder dir;
  SeedStoreLevel(dir, 7, 20000);
  // Has no time in front, so each script can put its own there and both runs click exactly the
  // same button.
  const std::string noAds = "click /HUD/Canvas/Store/StoreScreen/Scroll/Grid/NoAds/Take\n";
  // The drag starts on the PREMIUM OFFER tile's TAKE button.
  const std::string script = dir.Write("scroll.txt", "1.0 click /HUD/Canvas/Menu/StoreMenu/StoreButton\n2.0 " + noAds +
                                                         "3.0 down 415 421\n3.1 move 415 721\n3.2 move 415 1021\n"
                                                         "3.3 up 415 1021\n");
  // The tile is clicked at 2.0, before any scrolling. The drag comes afterwards and tests
  // something else: a press that begins on a button and moves away must not buy.
  const auto before = RunnerProcess::Run("--seconds 4 --trace --input " + script + " --data-dir " + dir.path());
  ASSERT_EQ(before.exitCode, 0) << before.err;
  EXPECT_FALSE(HasLine(before.lines, "pref noAdsPref=1")) << "below the view, the tile takes no tap";
  EXPECT_EQ(StoreLineCount(before.lines, R"(\"shopItem\":\"SHOP\")"), 0) << "the drag over the tiles takes none either";
  // This run drags first, 600 units from 500 to 1100, and clicks the tile after the release. It
  // can reuse the folder because the checks above have shown that the first run bought nothing.
  const auto after = RunnerProcess::Run("--seconds 5 --trace --input " +
                                        dir.Write("scroll2.txt",
                                                  "1.0 click /HUD/Canvas/Menu/StoreMenu/StoreButton\n"
                                                  "2.0 down 540 500\n2.1 move 540 800\n"
                                                  "2.2 move 540 1100\n2.3 up 540 1100\n3.0 " +
                                                      noAds) +
                                        " --data-dir " + dir.path());
  ASSERT_EQ(after.exitCode, 0) << after.err;
  EXPECT_TRUE(HasLine(after.lines, "pref noAdsPref=1")) << "scrolled into view, it does";
}

TEST(StoreRunnerTest, TheOneTimeOfferScriptDeclinesReopensAndTakesTheOffer) {
  TempFolder dir;
  // Progress is given separately here, as 1, instead of following the level index 15.
  SeedStoreLevel(dir, 15, 20000, 1);
  const auto r = RunnerProcess::Run("--seconds 6 --trace --input " + std::string(BOMBRUN_SOURCE_DIR) +
                                    "/data/storepopups.input.txt --data-dir " + dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("no button"), std::string::npos) << r.err;
  // 20000 + 10000 = 30000, traced with the offer's own source and the place it was bought from.
  EXPECT_TRUE(
      HasLine(r.lines, R"(\"amount\":10000,\"balance\":30000,\"source\":\"specialoffer\",\"shopItem\":\"POPUP\")"));
  EXPECT_TRUE(HasLine(r.lines, "pref cashPref=30000"));
  // The count covers both currencies: one line for cash and one for tickets. Taking the offer
  // twice would give four.
  EXPECT_EQ(StoreLineCount(r.lines, R"(\"source\":\"specialoffer\")"), 2) << "its cash and skip tickets, once";
  const std::string saved = eng::File::ReadAllText(dir / "persistent/IapData.json");
  // Shown and purchased are saved as separate flags, so both are checked.
  EXPECT_NE(saved.find("\"isOneTimeShown\":true"), std::string::npos);
  EXPECT_NE(saved.find("\"isOneTimePurchased\":true"), std::string::npos);
  EXPECT_NE(saved.find("\"skipItsCount\":5"), std::string::npos);
}

TEST(StoreRunnerTest, TheNoAdsScriptShowsTheNoInternetPopUpOfflineAndTurnsTheAdsOffOnline) {
  TempFolder dir;
  SeedStoreLevel(dir, 17, 20000, 1);
  const std::string script = std::string(BOMBRUN_SOURCE_DIR) + "/data/noads.input.txt";
  // The same script serves both halves of the test. Ending at 5.4 seconds stops it while the game
  // is still offline; the later run of 7 seconds goes on to the online part.
  const auto offline = RunnerProcess::Run("--seconds 5.4 --trace --input " + script + " --data-dir " + dir.path());
  ASSERT_EQ(offline.exitCode, 0) << offline.err;
  EXPECT_EQ(offline.err.find("no button"), std::string::npos) << offline.err;
  EXPECT_FALSE(HasLine(offline.lines, "pref noAdsPref=1")) << "offline, nothing is granted";
  // The pop-up is saved as shown even though nothing was granted.
  EXPECT_NE(eng::File::ReadAllText(dir / "persistent/IapData.json").find("\"isNoAdsPopUpShown\":true"),
            std::string::npos);
  // A fresh folder is needed because the offline run has already saved the pop-up as shown, and
  // the second run must start from the same state as the first.
  TempFolder again;
  SeedStoreLevel(again, 17, 20000, 1);
  const auto r = RunnerProcess::Run("--seconds 7 --trace --input " + script + " --data-dir " + again.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("no button"), std::string::npos) << r.err;
  EXPECT_EQ(StoreLineCount(r.lines, "pref noAdsPref=1"), 1) << "online again, the tile turns the ads off";
  // No line may carry the pop-up as its shop item, so the no-ads grant counted above did not come
  // from the bundle.
  EXPECT_EQ(StoreLineCount(r.lines, R"(\"shopItem\":\"POPUP\")"), 0) << "the bundle was declined";
}

}  // namespace
