// The small feedback pieces that the shipped scenes place, met as a player
// meets them in the example runs: the red flash of a damaging collision, the
// explosion of the jackpot boss, the rays behind the win panel's stars, the
// SHOP button's haptic, the late wave of the boss level, the watchtower the
// falling boss crushes and the no-internet alert of the popup manager; and
// the pieces that the game adds itself while a run goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "combat/boss/enemies/enemyManager.h"
#include "combat/boss/fight/Boss.h"
#include "combat/skill/SkillLayerRuntimeTracker.h"
#include "combat/skill/SkillObstacleMarker.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/ui/PopupManager.h"
#include "progression/upgradestats/ui/DisabledButtonClickCatcher.h"
#include "tests/support/ProjectData.h"
#include "tests/support/ScriptedWorld.h"

using test_support::ScriptedWorld;

namespace {

int Plays(const eng::testing::World& world, const std::string& clip) {
  return static_cast<int>(std::count_if(world.audio().begin(), world.audio().end(), [&](const eng::AudioLogEntry& e) {
    return e.command == eng::AudioCommand::Play && e.clip == clip;
  }));
}

}  // namespace

TEST(PlacedEffectsRunnerTest, ADamagingCollisionFlashesTheScreenRedAndTheFlashFades) {
  ScriptedWorld run("hit.input.txt");
  ASSERT_TRUE(run.Boot());
  float peak = 0;
  double peakAt = -1;
  eng::Image* overlay = nullptr;
  run.PlayUntil(80, [&] {
    overlay = run.world().Find<eng::Image>("HUD/Canvas/DamageFlash");
    if (overlay && overlay->color.a > peak) {
      peak = overlay->color.a;
      peakAt = run.now();
    }
  });
  ASSERT_NE(overlay, nullptr) << "the level's HUD holds the flash";
  EXPECT_FALSE(overlay->raycastTarget) << "the flash never swallows a touch";
  EXPECT_NEAR(peak, 0.45f, 0.01f) << "the crate hit flashes to the configured red";
  EXPECT_GT(peakAt, 61) << "in the second level";
  EXPECT_FLOAT_EQ(overlay->color.r, 1);
  EXPECT_FLOAT_EQ(overlay->color.g, 0);
  EXPECT_FLOAT_EQ(overlay->color.a, 0) << "and it fades out again";
}

TEST(PlacedEffectsRunnerTest, TheFirstLevelWithoutAHitNeverFlashes) {
  ScriptedWorld run("flight.input.txt");
  ASSERT_TRUE(run.Boot());
  float peak = 0;
  run.PlayUntil(30, [&] {
    if (auto* overlay = run.world().Find<eng::Image>("HUD/Canvas/DamageFlash")) peak = std::max(peak, overlay->color.a);
  });
  EXPECT_EQ(peak, 0);
}

// (The explosion also shakes the camera where it bursts, but the boss's
// death shakes it at the same spot, so the sound is what tells it apart.)
TEST(PlacedEffectsRunnerTest, TheJackpotBossDiesInAnExplosionThatBooms) {
  ScriptedWorld run("bossdeath.input.txt", "bossdeath.remote.json");
  ASSERT_TRUE(run.Boot());
  run.PlayUntil(47);
  ASSERT_NE(run.world().FindObject("BossExplosion(Clone)"), nullptr) << "the dissolving boss leaves its explosion";
  EXPECT_EQ(Plays(run.world(), "Basemissile"), 1) << "the explosion booms once";
}

TEST(PlacedEffectsRunnerTest, TheRaysBehindTheWinPanelsStarsTurn) {
  ScriptedWorld run("flight.input.txt");
  ASSERT_TRUE(run.Boot());
  run.PlayUntil(46);
  eng::GameObject* rays = run.world().FindObject("HUD/Canvas/WinPanel/Stars/Rays");
  ASSERT_NE(rays, nullptr);
  ASSERT_TRUE(rays->activeInHierarchy()) << "the win panel is up";
  const float before = rays->transform()->localEulerAngles().z;
  run.PlayUntil(47);
  const float after = rays->transform()->localEulerAngles().z;
  float turned = after - before;
  if (turned < 0) turned += 360;
  EXPECT_NEAR(turned, 30, 0.6f) << "30 degrees a second";
}

TEST(PlacedEffectsRunnerTest, TheShopButtonBuzzesOnce) {
  ScriptedWorld run("shop.input.txt");
  ASSERT_TRUE(run.Boot());
  run.PlayUntil(0.9);
  const auto before = run.world().haptics().size();
  run.PlayUntil(1.2);
  const auto& haptics = run.world().haptics();
  ASSERT_EQ(haptics.size(), before + 1) << "the SHOP tap";
  EXPECT_EQ(haptics.back().kind, eng::HapticKind::Medium);
}

TEST(PlacedEffectsRunnerTest, TheBossLevelsLateWaveComesAfterTheStarBoundsAreSet) {
  eng::testing::World world(test_support::ProjectDataConfig());
  eng::Prefs::SetInt("levelNoPref", 4);
  eng::Prefs::SetInt("levelprogressNo", 4);
  ASSERT_TRUE(world.BootFromData());
  enemyManager* manager = nullptr;
  for (int f = 0; f < 600 && !manager; ++f) {
    world.Frames(1);
    if (eng::SceneManager::GetActiveScene().name() == "Boss") manager = world.Find<enemyManager>("EnemyManager");
  }
  ASSERT_NE(manager, nullptr);
  eng::GameObject* wave = world.FindObject("EnemyGroups/Group0/LateWave/Wave");
  eng::GameObject* gate = world.FindObject("EnemyGroups/Group0/LateWave/Gate");
  ASSERT_NE(wave, nullptr);
  EXPECT_FALSE(wave->activeSelf()) << "held back at the start";
  world.Seconds(0.25f);
  const int counted = manager->totalEnemies;
  const float threeStars = manager->threeStarVal;
  EXPECT_FALSE(wave->activeSelf());
  world.Seconds(0.2f);
  EXPECT_TRUE(wave->activeSelf()) << "0.3 s after the group shows, the wave comes";
  EXPECT_FALSE(gate->activeSelf()) << "and the gate steps aside";
  EXPECT_EQ(manager->totalEnemies, counted + 2) << "two more soldiers";
  EXPECT_EQ(manager->threeStarVal, threeStars) << "that the star bounds do not count";
}

TEST(PlacedEffectsRunnerTest, TheNoInternetAlertOpensByItsKeyAndOkClosesIt) {
  eng::testing::World world(test_support::ProjectDataConfig());
  ASSERT_TRUE(world.BootFromData());
  world.Seconds(1);
  ASSERT_EQ(eng::SceneManager::GetActiveScene().name(), "Level");
  PopupManager* popups = PopupManager::Instance();
  ASSERT_NE(popups, nullptr);
  popups->Alert(PopupManager::PopupType::PopupNoInternet);
  eng::GameObject* alert = world.FindObject("PopupManager/TopPopups/PopupNoInternet");
  ASSERT_NE(alert, nullptr);
  EXPECT_TRUE(alert->activeSelf());
  auto* ok = world.Find<eng::Button>("PopupManager/TopPopups/PopupNoInternet/Ok");
  ASSERT_NE(ok, nullptr);
  EXPECT_FALSE(ok->interactable) << "OK waits for the pop-in";
  world.Seconds(0.4f);
  EXPECT_TRUE(ok->interactable);
  ASSERT_TRUE(world.Click("PopupManager/TopPopups/PopupNoInternet/Ok"));
  world.Frames(2);
  EXPECT_FALSE(alert->activeSelf());
}

TEST(PlacedEffectsRunnerTest, TheFallingBossCrushesTheWatchtowerBesideItIntoDebris) {
  ScriptedWorld run("boss.input.txt");
  ASSERT_TRUE(run.Boot());
  double fellAt = -1, crushedAt = -1;
  run.PlayUntil(282, [&] {
    eng::GameObject* intact = run.world().FindObject("Watchtower/Intact");
    if (!intact) return;
    if (Boss* boss = eng::Object::FindObjectOfType<Boss>();
        fellAt < 0 && boss && boss->transform()->localScale().y < 0.99f)
      fellAt = run.now();
    if (crushedAt < 0 && !intact->activeSelf()) crushedAt = run.now();
  });
  ASSERT_GT(fellAt, 0) << "the boss falls";
  ASSERT_GT(crushedAt, 0) << "and the tower goes";
  // The fall's event comes 1.2 s into it, in game time, which the slow
  // motion of the death stretches.
  EXPECT_GT(crushedAt - fellAt, 1.1) << "not before the falling boss reaches it";
  EXPECT_LT(crushedAt - fellAt, 2.0);
  int shown = 0;
  for (int i = 0; i < 4; ++i) {
    eng::GameObject* piece = run.world().FindObject("Watchtower/Pieces/Heap/Piece" + std::to_string(i));
    ASSERT_NE(piece, nullptr);
    shown += piece->activeSelf();
    auto* body = piece->GetComponent<eng::Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->isKinematic) << "no stars are counted yet, so the heap stays where it lies";
  }
  EXPECT_EQ(shown, 4);
}

// The pieces that no scene places because the game adds them where they are
// needed: the skill tracker on the ring manager, a marker on every obstacle
// the tracker follows, and the click catcher on each upgrade-stat button.
TEST(PlacedEffectsRunnerTest, TheRunAddsTheSkillTrackerItsObstacleMarkersAndTheDisabledClickCatchers) {
  {
    ScriptedWorld run("hit.input.txt");
    run.world().sdk().remoteValues["6_firemode"] = "true";
    ASSERT_TRUE(run.Boot());
    run.PlayUntil(2);
    EXPECT_NE(eng::Object::FindObjectOfType<SkillLayerRuntimeTracker>(), nullptr) << "the level's ring manager adds it";
    EXPECT_FALSE(eng::Object::FindObjectsOfType<SkillObstacleMarker>(true).empty())
        << "the drone of the first level is registered with its marker";
  }
  // A player in the second chapter of the upgrade stats, whose menu shows
  // the stat cards.
  ScriptedWorld run("bossdeath.input.txt", "bossdeath.remote.json");
  eng::Prefs::SetInt("upgradeStatsLevelNoPref", 2);
  ASSERT_TRUE(run.Boot());
  run.PlayUntil(0.9);
  const auto catchers = eng::Object::FindObjectsOfType<DisabledButtonClickCatcher>(true);
  EXPECT_EQ(catchers.size(), 3u) << "one on each stat card's upgrade button";
}
