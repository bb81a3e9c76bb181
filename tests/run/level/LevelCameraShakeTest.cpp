// The level scenes shake their cameras: a collision of the stack and an
// explosion both raise impulses that the virtual cameras feel.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/CameraTesting.h"
#include "engine/testing/World.h"
#include "foundation/switches/EnhancedFeedbacks.h"
#include "run/gamemanager.h"
#include "run/stack/newrocketContrlr.h"
#include "tests/support/ProjectData.h"

using namespace eng;
using eng::testing::camera::MainCameraPosition;

namespace {
// The largest distance of the main camera from where it stood, over the
// frames after `hit`.
float CameraMoveAfter(eng::testing::World& world, const std::function<void()>& hit) {
  world.Frames(2);
  const Vec3 rest = MainCameraPosition();
  hit();
  float most = 0;
  for (int i = 0; i < 20; ++i) {
    world.Frames(1);
    most = std::max(most, (MainCameraPosition() - rest).magnitude());
  }
  return most;
}
}  // namespace

TEST(LevelCameraShakeTest, ACollisionAndAnExplosionShakeTheLevelCamera) {
  EnhancedFeedbacks::SetForceEnabled(true);
  eng::testing::World world(test_support::ProjectDataConfig());
  ASSERT_TRUE(world.BootFromData());
  world.Seconds(1);
  ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
  auto* stack = world.Find<newrocketContrlr>("Player");
  ASSERT_TRUE(stack && gamemanager::Instance);
  world.ClearLogs();

  auto* obstacle = new GameObject("Obstacle");  // owned by the scene
  obstacle->set_tag("obs");
  obstacle->transform()->set_position(stack->transform()->position() + Vec3(0, 0, 1));
  auto* box = obstacle->AddComponent<BoxCollider>();
  EXPECT_GT(CameraMoveAfter(world, [&] { stack->OnTriggerEnter(box); }), 0.01f) << "the stack's collision";
  EXPECT_GT(CameraMoveAfter(world, [&] { gamemanager::Instance->Shake(stack->transform()->position()); }), 0.01f)
      << "an explosion's shake";
  EXPECT_GT(CameraMoveAfter(world, [&] { gamemanager::Instance->BulletShake(stack->transform()->position()); }), 0.001f)
      << "a bullet's shake";
  for (const auto& line : world.logs()) EXPECT_EQ(line.text.find("is not assigned"), std::string::npos) << line.text;
  EnhancedFeedbacks::SetForceEnabled(std::nullopt);
}

// The boss level's fight camera feels the same impulses: a thrown object's
// or a barrel's blast shakes the aim, and the zoomed view shakes too.
TEST(LevelCameraShakeTest, TheBossLevelsFightCameraShakes) {
  EnhancedFeedbacks::SetForceEnabled(true);
  eng::testing::World world(test_support::ProjectDataConfig());
  Prefs::SetInt("levelNoPref", 4);
  Prefs::SetInt("levelprogressNo", 4);
  ASSERT_TRUE(world.BootFromData());
  world.Seconds(1);
  ASSERT_EQ(SceneManager::GetActiveScene().name(), "Boss");
  ASSERT_TRUE(gamemanager::Instance);
  const Vec3 at = MainCameraPosition() + Vec3(0, 0, 20);
  EXPECT_GT(CameraMoveAfter(world, [&] { gamemanager::Instance->Shake(at); }), 0.01f) << "a blast's shake";
  GameObject* zoom = world.FindObject("ZoomCamera");
  ASSERT_NE(zoom, nullptr);
  zoom->SetActive(true);
  world.Seconds(1);
  EXPECT_GT(CameraMoveAfter(world, [&] { gamemanager::Instance->BulletShake(at); }), 0.001f) << "zoomed in";
  for (const auto& line : world.logs()) EXPECT_EQ(line.text.find("is not assigned"), std::string::npos) << line.text;
  EnhancedFeedbacks::SetForceEnabled(std::nullopt);
}
