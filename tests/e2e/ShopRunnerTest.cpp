// The hangar through the runner, as a player meets it on the menu: the SHOP
// button opens it, its tabs switch, its close button hides it again, and the
// run starts from the menu that comes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RunnerProcess.h"
#include "tests/support/TempFolder.h"

TEST(ShopRunnerTest, TheMenusShopOpensSwitchesTabsClosesAndTheRunStarts) {
  test_support::TempFolder dir;
  const std::string script = dir.Write("shop.txt",
                                       "0.0 interstitial none\n"
                                       "2.0 click /HUD/Canvas/Menu/ShopButton\n"
                                       "2.5 click /HUD/Canvas/ShopPanel/EpicTab\n"
                                       "3.0 click /HUD/Canvas/ShopPanel/CommonTab\n"
                                       "3.5 click /HUD/Canvas/ShopPanel/Close\n"
                                       "4.0 click /HUD/Canvas/ShopPanel/Close\n"
                                       "4.5 click /HUD/Canvas/Menu/StartButton\n");
  const auto r =
      test_support::RunnerProcess::Run("--seconds 6 --trace --input " + script + " --data-dir " + dir.path());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Every click of the open shop found its button; the second close found the
  // shop hidden already.
  EXPECT_EQ(r.err.find("line 2: no button"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("line 3: no button"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("line 4: no button"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("line 5: no button"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("line 6: no button at '/HUD/Canvas/ShopPanel/Close'"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("line 7: no button"), std::string::npos) << r.err;
  bool started = false;
  for (const std::string& line : r.lines) started = started || line.find("\"mission_started\"") != std::string::npos;
  EXPECT_TRUE(started) << "the menu's start button starts the run after the shop";
}
