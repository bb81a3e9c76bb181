// The preview stage's crate view in the shipped level scene: the crate screen
// shows the stage camera's picture; a crate of each kind stands on the stage
// with its own lid and body, filmed from the crate pose; the tap opens the
// lid, the crate shrinks away and the camera goes back to the upgrade pose;
// the next crate of the scene comes back whole and closed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "engine/ui/graphics/RawImage.h"
#include "progression/loot/LootManager.h"
#include "run/hud/IngameUI.h"
#include "shop/shopmanager.h"
#include "shop/stage/shopObj.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ProjectData.h"
#include "tests/support/VecNear.h"

using namespace eng;
using test_support::VecNear;

namespace {

const std::array<const char*, 6> kCrateKinds = {"Default", "LootBox", "BadAss", "Super", "Ultimate", "Half"};
constexpr const char* kCrate = "ShopStage/CrateSet/CrateSpot/Crate";

class StageCrateView : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(world.BootFromData());
    world.Seconds(1);
    hud = world.Find<IngameUI>("HUD");
    shop = world.Find<shopmanager>("ShopManager");
    ASSERT_TRUE(hud && shop && shop->sO);
    stage = shop->sO.get();
    ASSERT_TRUE(stage->cam && stage->crateCamPos && stage->upgradeCamPos && stage->crateObj && stage->crateAnim);
  }
  bool Shown(const std::string& path) const {
    const GameObject* go = world.FindObject(path);
    return go && go->activeInHierarchy();
  }
  // The lids and bodies shown, as two strings of 0 and 1 by crate kind.
  std::string Parts(const char* part) const {
    std::string out;
    for (const char* kind : kCrateKinds) out += Shown(std::string(kCrate) + "/" + part + "/" + part + kind) ? '1' : '0';
    return out;
  }
  // How far the lid's front edge stands above its hinge, as a share of the
  // lid's depth: 0 closed, 1 straight up.
  float LidRise() const {
    const Transform* lid = world.FindObject(std::string(kCrate) + "/Lid")->transform();
    return (lid->localRotation() * Vec3(0, 0, -1)).y;
  }
  bool CameraAt(const Transform* pose) const {
    return stage->cam->localPosition() == pose->localPosition() && stage->cam->localRotation() == pose->localRotation();
  }

  eng::testing::World world{test_support::ProjectDataConfig()};
  IngameUI* hud = nullptr;
  shopmanager* shop = nullptr;
  shopObj* stage = nullptr;
};

TEST_F(StageCrateView, TheCrateScreenShowsTheStageCamerasPicture) {
  const auto* picture = world.Find<RawImage>("HUD/Canvas/LootCrate/CratePicture");
  const auto* camera = stage->cam->GetComponent<Camera>();
  ASSERT_TRUE(picture && camera);
  ASSERT_TRUE(camera->targetTexture);
  EXPECT_EQ(picture->texture.get(), camera->targetTexture.get());
  EXPECT_FALSE(picture->raycastTarget) << "the tap on the crate reaches the crate button";
  const auto* tap = world.FindObject("HUD/Canvas/LootCrate/Crate")->GetComponent<RectTransform>();
  const auto* area = world.FindObject("HUD/Canvas/LootCrate/CratePicture")->GetComponent<RectTransform>();
  EXPECT_EQ(tap->sizeDelta(), area->sizeDelta()) << "the whole picture opens the crate";
}

// Every kind, and one past each end: a kind without a look shows the crate
// set without lid and body, and says so.
TEST_F(StageCrateView, EachKindStandsOnTheStageWithItsLidAndBody) {
  struct Case {
    int kind;
    const char* shown;
  };
  const Case cases[] = {{0, "100000"}, {1, "010000"}, {2, "001000"},  {3, "000100"},
                        {4, "000010"}, {5, "000001"}, {-1, "000000"}, {6, "000000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    test_support::LogCapture log;
    stage->ShowCrate(c.kind);
    world.Frames(1);
    EXPECT_TRUE(Shown("ShopStage")) << "the stage is up";
    EXPECT_TRUE(Shown(kCrate));
    EXPECT_EQ(Parts("Lid"), c.shown);
    EXPECT_EQ(Parts("Body"), c.shown);
    EXPECT_TRUE(CameraAt(stage->crateCamPos.get())) << "the camera films the crate";
    EXPECT_FALSE(Shown("ShopStage/Turntable/Planes"));
    const bool warned = !log.lines.empty() && log.lines.back().find("has no look on the stage") != std::string::npos;
    EXPECT_EQ(warned, c.kind < 0 || c.kind > 5);
  }
}

// The crate screen's tap: the lid swings open on its hinge, the crate shrinks
// to nothing and the camera goes back to the upgrade pose; the scene's next
// crate stands whole and closed again.
TEST_F(StageCrateView, OpeningSwingsTheLidThenTheCrateShrinksAndTheNextOneComesBackClosed) {
  hud->OpenLootBox(3, false);
  world.Seconds(1);
  EXPECT_EQ(Parts("Lid"), "000100");
  EXPECT_THAT(stage->crateObj->transform()->localScale(), VecNear({1, 1, 1}));
  EXPECT_NEAR(LidRise(), 0, 1e-3f) << "closed while it waits for the tap";
  ASSERT_TRUE(world.Click("HUD/Canvas/LootCrate/Crate"));
  world.Seconds(0.9f);
  EXPECT_GT(LidRise(), 0.9f) << "the lid stands open, tipped back past upright";
  EXPECT_THAT(stage->crateObj->transform()->localScale(), VecNear({1, 1, 1}));
  world.Seconds(1.2f);  // shrinking from 1.5 s, for 0.5 s
  EXPECT_THAT(stage->crateObj->transform()->localScale(), VecNear({0, 0, 0}, 1e-4f));
  EXPECT_TRUE(CameraAt(stage->upgradeCamPos.get()));
  world.Seconds(3);

  // The scene's next crate (the store's, say) resets the stage's crate.
  hud->OpenLootBox(1, true);
  world.Frames(2);
  EXPECT_THAT(stage->crateObj->transform()->localScale(), VecNear(stage->crateScale));
  EXPECT_NEAR(LidRise(), 0, 1e-3f) << "closed again";
  EXPECT_EQ(Parts("Body"), "010000");
  EXPECT_TRUE(CameraAt(stage->crateCamPos.get()));
}

// A crate shown over a bomb view, then the saved state restored: the bomb
// view comes back and nothing else.
TEST_F(StageCrateView, TheViewsShownBeforeTheCrateComeBack) {
  stage->ChangeRockets(2, true);
  world.Frames(1);
  stage->ShowCrate(0);
  world.Frames(1);
  EXPECT_FALSE(Shown("ShopStage/Turntable/Bomb"));
  stage->SetLastState();
  world.Frames(1);
  EXPECT_TRUE(Shown("ShopStage/Turntable/Bomb"));
  EXPECT_FALSE(Shown("ShopStage/Turntable/Planes"));
  EXPECT_FALSE(Shown("ShopStage/Turntable/Guns"));
}

// An epic skin's extra previewed on the stage plane goes with the plane: the
// crate view shows nothing of it, from the crate pose or, once the crate has
// closed, from the upgrade pose.
TEST_F(StageCrateView, TheCrateViewTurnsTheEpicExtrasOff) {
  stage->ChangeJet(0, true);
  stage->ChangeJetSkin(1, 0);
  world.Frames(1);
  ASSERT_TRUE(Shown("ShopStage/Turntable/EpicExtras/Skin0/Plane0")) << "the extra of the previewed epic skin";
  hud->OpenLootBox(0, false);
  world.Frames(1);
  EXPECT_FALSE(Shown("ShopStage/Turntable/EpicExtras/Skin0/Plane0"));
  world.Seconds(1);
  ASSERT_TRUE(world.Click("HUD/Canvas/LootCrate/Crate"));
  world.Seconds(3);
  EXPECT_TRUE(CameraAt(stage->upgradeCamPos.get()));
  EXPECT_FALSE(Shown("ShopStage/Turntable/EpicExtras/Skin0/Plane0"));
  EXPECT_FALSE(Shown("ShopStage/Unlocked")) << "the tap on the crate put the unlock marker away";
}

// The boss scene has no hangar; its crate screen films the crate of its own
// small crate stage, and nothing of the stage reaches the boss camera.
TEST(StageCrateBoss, TheBossScenesCrateStandsOnItsCrateStage) {
  eng::testing::World world(test_support::ProjectDataConfig());
  Prefs::SetInt("levelNoPref", 4);
  Prefs::SetInt("levelprogressNo", 4);
  ASSERT_TRUE(world.BootFromData());
  world.Seconds(1);
  ASSERT_EQ(SceneManager::GetActiveScene().name(), "Boss");
  auto* hud = world.Find<IngameUI>("HUD");
  auto* shop = world.Find<shopmanager>("ShopManager");
  ASSERT_TRUE(hud && shop && shop->sO);
  const auto* picture = world.Find<RawImage>("HUD/Canvas/LootCrate/CratePicture");
  const auto* camera = shop->sO->cam ? shop->sO->cam->GetComponent<Camera>() : nullptr;
  ASSERT_TRUE(picture && camera);
  EXPECT_EQ(picture->texture.get(), camera->targetTexture.get());
  hud->OpenLootBox(4, false);
  world.Seconds(1);
  EXPECT_TRUE(world.FindObject("CrateStage/CrateSet/CrateSpot/Crate/Lid/LidUltimate")->activeInHierarchy());
  EXPECT_TRUE(camera->isActiveAndEnabled());
  const Camera* main = Camera::main();
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(main->SeesLayer(camera->gameObject()->layer())) << "the boss camera leaves the stage to its own";
  ASSERT_TRUE(world.Click("HUD/Canvas/LootCrate/Crate"));
  world.Seconds(2.2f);
  EXPECT_THAT(shop->sO->crateObj->transform()->localScale(), VecNear({0, 0, 0}, 1e-4f));
}

}  // namespace
