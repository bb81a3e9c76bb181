// The skins of a plane from its armory page, through the runner: the example
// script opens the Falcon's page, its SKINS button opens the skin shop, a
// skin is taken with a watched video and saved, CLOSE leads back onto the
// page, whose arrow pages on to the next plane, and the armory closes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/PrefsStore.h"
#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

namespace {

int LineAfter(const std::vector<std::string>& lines, const std::string& text, int after) {
  for (int i = after + 1; i < static_cast<int>(lines.size()); ++i)
    if (lines[static_cast<std::size_t>(i)].find(text) != std::string::npos) return i;
  return -1;
}

}  // namespace

TEST(ArmorySkinsRunnerTest, ThePlanePageOpensTheSkinShopAndItsCloseLeadsBackToThePage) {
  test_support::TempFolder dir("bombrun-armory-skins");
  {
    auto prefs = eng::PrefsStore::OpenFile(dir / "prefs.sqlite3");
    prefs->SetInt("levelNoPref", 2);
    prefs->SetInt("levelprogressNo", 2);
    prefs->SetInt("baseLevelNopref", 2);
    prefs->SetInt("cashPref", 150);
  }
  const std::string script = std::string(BOMBRUN_SOURCE_DIR) + "/data/armory-skins.input.txt";
  const auto r =
      test_support::RunnerProcess::Run("--seconds 10 --trace --input " + script + " --data-dir " + dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Every click of the script found its button live: SKINS on the page, the
  // shop's card, its buy button and close, then the page's arrow and back.
  EXPECT_EQ(r.err.find("no button at"), std::string::npos) << r.err;

  const int page = LineAfter(r.lines, R"("itemPageOpened")", -1);
  ASSERT_GE(page, 0) << "the Falcon's page opened";
  const int video = LineAfter(r.lines, R"(getRewardedAds.show("Common Skin)", page);
  ASSERT_GT(video, page) << "the skin card's video, from the shop over the page";
  const int saved = LineAfter(r.lines, "save file=ArmorySkin.json", video);
  EXPECT_GT(saved, video) << "the skin is owned and worn";
  for (const std::string& line : r.lines)
    if (line.rfind("pref cashPref=", 0) == 0) {
      EXPECT_EQ(line, "pref cashPref=150") << "the video purchase took no cash";
    }
  const int paged = LineAfter(r.lines, R"("itemPageOpened")", saved);
  ASSERT_GT(paged, saved) << "back on the page, its arrow opened the next plane's page";
  EXPECT_NE(r.lines[static_cast<std::size_t>(paged)].find("Hawk"), std::string::npos)
      << r.lines[static_cast<std::size_t>(paged)];
  EXPECT_GE(LineAfter(r.lines, R"("mission_started")", paged), 0) << "the run starts from the menu";
  const std::string skins = test_support::ReadText(dir / "persistent/ArmorySkin.json");
  EXPECT_NE(skins.find(R"("selectedSkinNo":1)"), std::string::npos) << skins;
}
