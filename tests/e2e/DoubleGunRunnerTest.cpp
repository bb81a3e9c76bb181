// The boss run's double gun through the runner: the example script starts
// the first boss level, taps the DOUBLE GUN button within its countdown and
// watches the video "DoubleGun".
#include <gtest/gtest.h>

#include <string>

#include "engine/storage/PrefsStore.h"
#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(DoubleGunRunnerTest, TheExampleScriptTakesTheDoubleGunForAWatchedVideo) {
  test_support::TempFolder dir;
  {
    auto prefs = eng::PrefsStore::OpenFile(dir / "prefs.sqlite3");
    prefs->SetInt("levelNoPref", 4);  // the first boss level
    prefs->SetInt("levelprogressNo", 4);
  }
  const std::string script = std::string(BOMBRUN_SOURCE_DIR) + "/data/doublegun.input.txt";
  const auto r =
      test_support::RunnerProcess::Run("--seconds 8 --trace --input " + script + " --data-dir " + dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("no button"), std::string::npos) << r.err;
  EXPECT_TRUE(test_support::HasLine(r.lines, "scene-load index=2 name=Boss"));
  EXPECT_TRUE(test_support::HasLine(r.lines, R"(native getRewardedAds.show("DoubleGun") -> true)"));
  EXPECT_TRUE(test_support::HasLine(r.lines, R"("rvWatched", "{\"location\":\"DoubleGun\")"));
}

}  // namespace
