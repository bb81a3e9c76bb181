// The shop's hooks in the shipped level scene: the menu's way into the skin
// shop (now, or when the next level scene starts), closing it, the plane-
// upgrade view of the preview stage, and the boss level's skin reward.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/plane/planeCntrlr.h"
#include "shop/stage/shopObj.h"
#include "shop/shopmanager.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

// Boots the shipped level for each fixture test, drives the shop through hud calls and button
// clicks, and reads back which objects are active. SetUp boots, lets a second pass and calls Bind,
// which stores non-owning pointers to the scene's components for the test to use. A shop request
// crosses scenes in two statics, openShop and openUnlockNo, so they are reset on both sides of a
// test. After a scene change the pointers must be bound again, which is why tests restart through
// NextScene. The boss reward test at the end builds its own world instead.
class ShopScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reset has to come before the boot, because a level scene that starts with openShop set
    // opens the shop by itself.
    IngameUI::openShop = false;
    shopmanager::openUnlockNo = 0;
    ASSERT_TRUE(world.BootFromData());
    world.Seconds(1);
    Bind();
  }
  void TearDown() override {
    IngameUI::openShop = false;
    shopmanager::openUnlockNo = 0;
  }
  // The ASSERT macros return without a value, so this must be a void function. A failure during
  // SetUp also keeps the test body from running.
  void Bind() {
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
    hud = world.Find<IngameUI>("HUD");
    gm = world.Find<gamemanager>("GameManager");
    shop = world.Find<shopmanager>("ShopManager");
    // Without a gm the plane stays null, so the next assert reports the failure instead of a null
    // pointer being followed.
    plane = gm ? gm->pC.get() : nullptr;
    ASSERT_TRUE(hud && gm && shop && plane);
    // The static must name the shop of the scene just bound, after a replay as well as after the
    // boot.
    ASSERT_EQ(shopmanager::Instance.get(), shop);
  }
  // A path that finds nothing counts as not shown. An object that is found also needs its parents
  // active, so tests about an object's own switch read activeSelf instead.
  bool Shown(const std::string& path) const {
    const GameObject* go = world.FindObject(path);
    return go && go->activeInHierarchy();
  }
  // The stage planes shown, as a string of 0 and 1 by plane index.
  std::string StagePlanes() const {
    std::string out;
    // Plane 0 is written first, so "010" means that plane 1 alone is shown among the three read
    // here.
    for (int i = 0; i < 3; ++i) out += Shown("ShopStage/Turntable/Planes/Plane" + std::to_string(i)) ? '1' : '0';
    return out;
  }
  // Half a second lets the replayed scene load and start. Bind comes last, since until then the
  // pointers still belong to the scene being left.
  void NextScene() {
    hud->ReplayLevel();
    world.Seconds(0.5f);
    Bind();
  }

  eng::testing::World world{test_support::ProjectDataConfig()};
  IngameUI* hud = nullptr;
  gamemanager* gm = nullptr;
  shopmanager* shop = nullptr;
  planeCntrlr* plane = nullptr;
};

// Each case makes a full circle: ask, see the shop open in the next scene, close it, and see it
// stay shut in the scene after. The first check of the second case therefore relies on the first
// case having closed the shop.
TEST_F(ShopScreen, GotoShopOpensTheShopOnThatPlaneAtTheNextSceneStartAndClosingClearsIt) {
  struct Case {
    int no;
    const char* planes;  // the stage shows plane no + 1
  };
  for (Case c : {Case{0, "010"}, Case{1, "001"}}) {
    SCOPED_TRACE(c.no);
    EXPECT_FALSE(Shown("HUD/Canvas/ShopPanel"));
    // The log is compared as a whole list below, so lines from the boot or the previous case must
    // go first.
    world.ClearLogs();
    hud->GotoShop(c.no);
    EXPECT_TRUE(IngameUI::openShop);
    // The number is stored one higher than asked, which keeps 0 free for "no plane asked for".
    // GotoShop(0) stores 1 and the stage then shows plane 1, "010".
    EXPECT_EQ(shopmanager::openUnlockNo, c.no + 1);
    EXPECT_EQ(world.LogTexts(), std::vector<std::string>{"openShopNo is : " + std::to_string(c.no + 1)});
    EXPECT_FALSE(Shown("HUD/Canvas/ShopPanel")) << "the shop waits for the next level scene";

    NextScene();
    EXPECT_TRUE(Shown("HUD/Canvas/ShopPanel"));
    EXPECT_TRUE(Shown("ShopStage"));
    EXPECT_EQ(StagePlanes(), c.planes);
    EXPECT_TRUE(Shown("ShopStage/Unlocked")) << "the plane is shown unlocked";
    EXPECT_TRUE(Shown("HUD/Canvas/ShopPanel/CommonSkins"));
    EXPECT_FALSE(Shown("HUD/Canvas/ShopPanel/EpicSkins"));
    EXPECT_TRUE(plane->stopPlane);
    EXPECT_FALSE(plane->planeParent->activeSelf()) << "the player's plane is hidden behind the shop";

    ASSERT_TRUE(world.Click("/HUD/Canvas/ShopPanel/Close"));
    world.Frames(1);
    EXPECT_FALSE(Shown("HUD/Canvas/ShopPanel"));
    // This flag must drop on closing, or the scene started below would open the shop again.
    EXPECT_FALSE(IngameUI::openShop);
    EXPECT_FALSE(plane->stopPlane);
    EXPECT_TRUE(plane->planeParent->activeSelf());

    NextScene();
    EXPECT_FALSE(Shown("HUD/Canvas/ShopPanel")) << "a closed shop does not open again";
  }
}

TEST_F(ShopScreen, TheMenuButtonOpensTheShopNowAndItsTabsSwitch) {
  ASSERT_TRUE(world.Click("/HUD/Canvas/Menu/ShopButton"));
  world.Frames(1);
  EXPECT_TRUE(Shown("HUD/Canvas/ShopPanel"));
  EXPECT_EQ(StagePlanes(), "100") << "no plane was asked for: plane 0";
  ASSERT_TRUE(world.Click("/HUD/Canvas/ShopPanel/EpicTab"));
  world.Frames(1);
  EXPECT_EQ(shop->shopClickNo, 1);
  EXPECT_FALSE(Shown("HUD/Canvas/ShopPanel/CommonSkins"));
  EXPECT_TRUE(Shown("HUD/Canvas/ShopPanel/EpicSkins"));
  // Cleared so that the count of one warning below belongs to ShopClick(5) alone.
  world.ClearLogs();
  shop->ShopClick(5);
  EXPECT_EQ(shop->shopClickNo, 1) << "a tab the shop does not have leaves the open one";
  EXPECT_EQ(world.LogTexts(LogType::Warning).size(), 1u);
  ASSERT_TRUE(world.Click("/HUD/Canvas/ShopPanel/Close"));
  world.Frames(1);
  EXPECT_FALSE(Shown("HUD/Canvas/ShopPanel"));
  EXPECT_TRUE(Shown("HUD/Canvas/Menu")) << "the menu is there to start the run";
}

// Where the main camera shows a world point, in 0..1 of the screen; z is the
// depth in front of the camera.
Vec3 OnScreen(Vec3 world) {
  const Camera* cam = Camera::main();
  // Minus one fails the range checks in InView, so a missing camera reads as a point out of view.
  if (!cam) return Vec3(-1, -1, -1);
  const Vec3 s = cam->WorldToScreenPoint(world);
  return Vec3(s.x / static_cast<float>(Screen::width()), s.y / static_cast<float>(Screen::height()), s.z);
}

bool InView(Vec3 world) {
  const Vec3 v = OnScreen(world);
  // Depth is tested as well because a point behind the camera can still project to x and y between
  // 0 and 1.
  return v.z > 0 && v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
}

TEST_F(ShopScreen, ThePlaneStaysOnTheMenuAndFliesTheNextRunAfterTheShopCloses) {
  // Taken before the shop opens, so the later comparisons show that neither the shop nor the run
  // shifted the plane within its parent.
  const Vec3 home = plane->transform()->localPosition();
  ASSERT_TRUE(InView(plane->transform()->position())) << "the menu shows the plane";
  ASSERT_TRUE(world.Click("/HUD/Canvas/Menu/ShopButton"));
  world.Seconds(1);
  ASSERT_TRUE(world.Click("/HUD/Canvas/ShopPanel/Close"));
  // The menu waits a while before the player starts the run.
  world.Seconds(3);
  EXPECT_TRUE(plane->gameObject()->activeInHierarchy());
  EXPECT_TRUE(plane->planeParent->activeInHierarchy());
  EXPECT_EQ(plane->transform()->localPosition(), home) << "the plane keeps its place on the stack";
  EXPECT_TRUE(InView(plane->transform()->position())) << "the menu shows the plane again";

  ASSERT_TRUE(world.Click("/HUD/Canvas/Menu/StartButton"));
  // The checks are repeated once a second because the plane could vanish or drift only after the
  // run is under way. Its local position must stay equal to home while its world position moves
  // with the parent.
  for (int second = 0; second < 6; ++second) {
    SCOPED_TRACE(second);
    world.Seconds(1);
    EXPECT_TRUE(plane->planeParent->activeInHierarchy());
    EXPECT_EQ(plane->transform()->localPosition(), home) << "the stack carries the plane";
    EXPECT_TRUE(InView(plane->transform()->position())) << "the run shows the plane";
  }
}

TEST_F(ShopScreen, APlaneTheStageDoesNotHaveShowsNoPlaneAndIsLogged) {
  hud->GotoShop(9);  // the stage holds planes 0 to 8
  // GotoShop writes its own line, so clearing here leaves only what the next scene logs. The
  // request stored is 9 + 1 = 10, beyond the last stage plane, 8.
  world.ClearLogs();
  NextScene();
  EXPECT_TRUE(Shown("HUD/Canvas/ShopPanel"));
  EXPECT_EQ(StagePlanes(), "000");
  bool logged = false;
  for (const std::string& line : world.LogTexts(LogType::Warning))
    logged = logged || line.find("plane 10 is not on the stage") != std::string::npos;
  EXPECT_TRUE(logged);
}

TEST_F(ShopScreen, ThePlaneUpgradeTutorialShowsTheUpgradedPlaneOnTheStage) {
  shopObj* stage = shop->sO.get();
  ASSERT_TRUE(stage && stage->cam && stage->upgradeCamPos);
  hud->EnablePlaneUpgrade();
  EXPECT_TRUE(Shown("ShopStage"));
  EXPECT_EQ(StagePlanes(), "100");
  EXPECT_TRUE(Shown("ShopStage/Turntable/Gun"));
  EXPECT_EQ(stage->cam->localPosition(), stage->upgradeCamPos->localPosition());
  EXPECT_TRUE(stage->planeanim->GetBool("upgrade"));

  hud->DisablePlaneUpgrade();
  EXPECT_FALSE(Shown("ShopStage"));
  // With the stage off nothing under it is shown anyway. Reading activeSelf proves that the plane
  // and the gun were switched off themselves and will not come back when the stage is next shown.
  EXPECT_FALSE(world.FindObject("ShopStage/Turntable/Planes/Plane0")->activeSelf());
  EXPECT_FALSE(world.FindObject("ShopStage/Turntable/Gun")->activeSelf());
}

TEST(ShopSkinReward, BothAnswersOfTheBossSkinRewardWinTheLevel) {
  for (bool isRv : {true, false}) {
    SCOPED_TRACE(isRv ? "watched" : "declined");
    // A new world for each answer, because the first answer ends the level and would leave its win
    // state to the second.
    eng::testing::World world{test_support::ProjectDataConfig()};
    ASSERT_TRUE(world.BootFromData());
    world.Seconds(1);
    auto* gm = world.Find<gamemanager>("GameManager");
    auto* hud = world.Find<IngameUI>("HUD");
    auto* shop = world.Find<shopmanager>("ShopManager");
    ASSERT_TRUE(gm && hud && shop);
    // These flags make the win count as a boss-level one, which lastScene reports as 3 below.
    gm->isRocketGame = false;
    gm->isBaseLevel = true;
    auto* chest = new GameObject("Chest");
    auto* gun = new GameObject("Gun");
    auto* panel = new GameObject("SkinPanel");
    gm->ChestObj = chest;
    gm->gunObj = gun;
    gm->EpicSkinUnlockPanel = panel;
    shop->RvBaseSkinReward(isRv);
    EXPECT_FALSE(chest->activeSelf());
    EXPECT_FALSE(gun->activeSelf());
    EXPECT_TRUE(hud->isEnd);
    EXPECT_TRUE(hud->isLastWin);
    EXPECT_EQ(hud->lastScene, 3) << "a boss-level win";
    world.Seconds(1.5f);
    // The check reads the field of gm, since the local pointer would keep its old address after
    // the panel is destroyed.
    EXPECT_FALSE(gm->EpicSkinUnlockPanel) << "the skin reward panel is gone";
    EXPECT_TRUE(world.FindObject("HUD/Canvas/WinPanel")->activeInHierarchy());
  }
}

}  // namespace
