// The calendar's looks that move: the tile to claim (and, once claimed, the
// next one) draws attention with its pulse while claimed and locked tiles
// stand still; and x2 pressed with no video ready shows the no-video notice,
// which goes away by itself and comes back on the next press.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "shop/daily/DailyRewardClaimWindowController.h"
#include "shop/shopmanager.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

class DailyTilesAndNotice : public ::testing::Test {
 protected:
  static std::string Tile(int day) { return "/HUD/Canvas/DailyRewardPanel/Content/Tiles/Day" + std::to_string(day); }

  // The stamp equals the current clock and no day is claimed, so day 1 is available through the
  // first-day rule and not through time passed. The helper returns void because the ASSERT macros
  // need that.
  void Boot(bool featureSet) {
    world->clock().SetLocal(2026, 12, 27, 10, 0, 0);
    world->sdk().remoteValues["3_reward_timer_rv"] = featureSet ? "true" : "false";
    Prefs::SetInt("levelNoPref", 0);
    Prefs::SetInt("dayNoPref", 0);
    Prefs::SetInt("isDailyLockTimerPref", 1);
    Prefs::SetString("LastTimeClicked", std::to_string(world->clock().LocalTicks()));
    ASSERT_TRUE(world->BootFromData());
    world->Seconds(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
    shop = world->Find<shopmanager>("ShopManager");
    ASSERT_TRUE(shop);
    shop->openDailyReward();
    world->Seconds(1);
  }
  Animator* Pulse(int day) const { return world->Find<Animator>(Tile(day)); }
  // Looks at the state name as well as the enabled flag, so an animator running some other state
  // does not count as pulsing. A tile without an animator counts as not pulsing.
  bool Pulsing(int day) const {
    const Animator* a = Pulse(day);
    return a && a->enabled() && a->currentStateName() == "Attention";
  }
  // Gives 0 for a notice that is missing or inactive as well as for one scaled down to nothing, so
  // the tests can compare one number for "not visible".
  float NoticeScale() const {
    const GameObject* notice = world->FindObject("/NoVideoNotice/Notice");
    return notice && notice->activeInHierarchy() ? notice->transform()->localScale().x : 0.f;
  }

  // Built together with the fixture, which gtest creates anew for each test, so Boot can set the
  // clock, remote values and prefs before the scene is loaded.
  std::unique_ptr<eng::testing::World> world = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
  shopmanager* shop = nullptr;
};

TEST_F(DailyTilesAndNotice, TheTileToClaimPulsesAndOnceClaimedTheNextOneDoes) {
  Boot(false);
  EXPECT_TRUE(Pulsing(1)) << "day 1, available";
  for (int day = 2; day <= 9; ++day) EXPECT_FALSE(Pulse(day)->enabled()) << "locked day " << day;
  ASSERT_TRUE(world->Click("/HUD/Canvas/DailyRewardPanel/Claim"));
  world->Seconds(1);
  ASSERT_EQ(Prefs::GetInt("dayNoPref"), 1);
  EXPECT_FALSE(Pulse(1)->enabled()) << "a claimed tile stands still";
  // Switching an animator off in mid-pulse can leave the tile at an in-between size, so the scale
  // must be back at exactly 1.
  EXPECT_EQ(world->FindObject(Tile(1))->transform()->localScale().x, 1.f) << "at its own size";
  EXPECT_TRUE(Pulsing(2)) << "the next day, offered for a video";
  world->Seconds(0.5f);
  // The pulse passes through its rest size, so this sample depends on the waits above; retiming
  // the clip or the waits can move it to a moment where the scale is 1.
  EXPECT_NE(world->FindObject(Tile(2))->transform()->localScale().x, 1.f) << "it moves";
}

TEST_F(DailyTilesAndNotice, DoublingWithNoVideoShowsTheNoVideoNoticeEachTime) {
  Boot(true);
  ASSERT_TRUE(world->Click("/HUD/Canvas/DailyRewardPanel/Claim"));
  world->Seconds(1.5f);
  // Set after the claim, so the claim window is reached normally and just the press on Multiply
  // meets the lack of a video.
  world->sdk().rewardedReady = false;
  EXPECT_EQ(NoticeScale(), 0.f);
  ASSERT_TRUE(world->Click("/HUD/Canvas/DailyRewardPanel/daily_reward_claim_window/Multiply"));
  world->Seconds(0.5f);
  EXPECT_GT(NoticeScale(), 0.9f) << "the notice stands";
  world->Seconds(2);
  EXPECT_EQ(NoticeScale(), 0.f) << "and goes away by itself";
  ASSERT_TRUE(world->Click("/HUD/Canvas/DailyRewardPanel/daily_reward_claim_window/Multiply"));
  world->Seconds(0.5f);
  EXPECT_GT(NoticeScale(), 0.9f) << "a second press shows it again";
  // The total is still zero after two presses, so neither plain nor doubled cash was paid while
  // the claim window stayed open.
  EXPECT_EQ(Prefs::GetInt("cashPref"), 0) << "nothing paid without the video";
}

}  // namespace
