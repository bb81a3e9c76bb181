// The upgrade-stat cards' buy buttons as the player sees them on the menu of
// the shipped level scene: pressable and in their own colour while the cash
// covers the price, faded and answering a tap with a visible pulse and a
// sound while it does not.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/graphics/Image.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

constexpr const char* kFuelBuy = "/HUD/Canvas/Menu/UpgradeStatsPanel/Cards/FuelCard/Upgrade";

int Played(const eng::testing::World& world, const std::string& clip) {
  int n = 0;
  for (const AudioLogEntry& e : world.audio()) n += e.clip == clip ? 1 : 0;
  return n;
}

}  // namespace

TEST(UpgradeCardCashStateTest, TheBuyButtonShowsWhetherTheCashCoversThePriceAndATapItCannotPayPulses) {
  // The first fuel level's price, read from a first boot.
  int price = 0;
  {
    eng::testing::World probe(test_support::ProjectDataConfig());
    probe.sdk().remoteValues["upgrade_stats_eb"] = "true";
    Prefs::SetInt("upgradeStatsLevelNoPref", 2);
    ASSERT_TRUE(probe.BootFromData());
    probe.Seconds(1);
    ASSERT_TRUE(UpgradeStatsManager::Instance);
    price = UpgradeStatsManager::Instance->GetUpgradeCost(UpgradeStatType::Fuel);
  }
  ASSERT_GT(price, 0);
  struct Case {
    int cash;
    bool canPay;
  };
  for (Case c : {Case{price, true}, Case{price - 1, false}, Case{0, false}}) {
    SCOPED_TRACE(c.cash);
    eng::testing::World world(test_support::ProjectDataConfig());
    world.sdk().remoteValues["upgrade_stats_eb"] = "true";
    Prefs::SetInt("upgradeStatsLevelNoPref", 2);
    Prefs::SetInt("cashPref", c.cash);
    ASSERT_TRUE(world.BootFromData());
    world.Seconds(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
    auto* button = world.Find<Button>(kFuelBuy);
    auto* image = world.Find<Image>(kFuelBuy);
    ASSERT_TRUE(button && image && button->gameObject()->activeInHierarchy());
    EXPECT_EQ(button->interactable, c.canPay);
    const Color drawn = image->drawnColor();
    if (c.canPay) {
      EXPECT_EQ(drawn, image->color) << "a button the player can pay is drawn in its own colour";
    } else {
      EXPECT_EQ(drawn, image->color * button->disabledColor) << "a button the player cannot pay is drawn faded";
      EXPECT_LT(drawn.a, 0.75f);
    }
    if (c.canPay) continue;

    // A tap it cannot pay: the button pulses for several frames and the
    // denied sound plays; nothing is bought.
    const Vec3 rest = button->transform()->localScale();
    const int denied = Played(world, "negative_upgrade");
    ASSERT_TRUE(world.Click(kFuelBuy));
    int pulsing = 0;
    for (int frame = 0; frame < 30; ++frame) {
      world.Frames(1);
      if (std::fabs(button->transform()->localScale().x - rest.x) > 0.01f) ++pulsing;
    }
    EXPECT_GE(pulsing, 6) << "a pulse a player can see lasts a tenth of a second at least";
    EXPECT_EQ(button->transform()->localScale(), rest) << "the pulse ends at the button's own size";
    EXPECT_EQ(Played(world, "negative_upgrade") - denied, 1);
    EXPECT_EQ(UpgradeStatsManager::Instance->GetLevel(UpgradeStatType::Fuel), 0);
    EXPECT_EQ(Prefs::GetInt("cashPref", -1), c.cash);
  }
}
