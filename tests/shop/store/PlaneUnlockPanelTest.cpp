// The premium-plane announcement of the shipped store: a plane tile shows the
// panel with the plane's name (all planes: "All Planes" and their picture);
// the two larger plane packs grant their plane first and their currencies
// only when the panel is continued, once.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "engine/ui/graphics/Text.h"
#include "progression/armory/ArmoryItem.h"
#include "progression/stores/IapDataSaver.h"
#include "run/hud/IngameUI.h"
#include "shop/store/IapCanvas.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

constexpr const char* kPlaneGrid = "/HUD/Canvas/Store/StoreScreen/Scroll/Grid/";
constexpr const char* kPlanePanel = "/HUD/Canvas/Store/PlaneUnlockPanel";

class PlaneUnlockPanelTest : public ::testing::Test {
 protected:
  // Besides gtest's own call before a test, the loops below call this again to start over with
  // nothing bought. The explicit reset is needed because the assignment alone would build the new
  // world before destroying the old one.
  void SetUp() override {
    world.reset();  // one world at a time
    world = std::make_unique<eng::testing::World>(test_support::ProjectDataConfig());
    world->clock().SetUnixSeconds(1798000000);
    Prefs::SetInt("levelNoPref", 8);
    Prefs::SetInt("cashPref", 20000);
    ASSERT_TRUE(world->BootFromData());
    world->Seconds(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
    // These pointers refer to objects of the current world, so they must be looked up again after
    // each rebuild; a copy kept from before a second SetUp would dangle.
    hud = IngameUI::Instance.get();
    canvas = world->Find<IapCanvas>("/HUD/Canvas/Store");
    store = world->Find<IapDataSaver>("IapStore");
    ASSERT_TRUE(hud && canvas && store);
    ASSERT_TRUE(world->Click("/HUD/Canvas/Menu/StoreMenu/StoreButton"));
    world->Frames(2);
  }
  // A path that finds nothing counts as not shown, the same as an inactive object or one under an
  // inactive parent.
  bool Shown(const std::string& path) const {
    const GameObject* go = world->FindObject(path);
    return go && go->activeInHierarchy();
  }
  std::string Caption() const { return world->Find<Text>(std::string(kPlanePanel) + "/Body/Caption")->text; }
  void Continue() {
    ASSERT_TRUE(world->Click(std::string(kPlanePanel) + "/Body/Continue"));
    world->Seconds(4);  // the bursts land
  }

  std::unique_ptr<eng::testing::World> world;
  IngameUI* hud = nullptr;
  IapCanvas* canvas = nullptr;
  IapDataSaver* store = nullptr;
};

TEST_F(PlaneUnlockPanelTest, OnePlaneShowsItsNameAndAllPlanesTheirPicture) {
  for (bool all : {false, true}) {
    SCOPED_TRACE(all);
    // The second round needs a new world: after the first one every plane is already owned, and
    // the AllPlanes tile would be gone before it could be tapped.
    if (all) SetUp();
    const std::string tile = std::string(kPlaneGrid) + (all ? "AllPlanes" : "PremiumPlane");
    ASSERT_TRUE(Shown(tile));
    ASSERT_TRUE(world->Click(tile + "/Take"));
    world->Seconds(1);
    ASSERT_TRUE(Shown(kPlanePanel));
    EXPECT_EQ(Shown(std::string(kPlanePanel) + "/Body/PlaneImage"), !all);
    EXPECT_EQ(Shown(std::string(kPlanePanel) + "/Body/AllPlanesImage"), all);
    // Read while the panel is still up, so the caption is compared with the plane this purchase
    // chose.
    const ArmoryItem* plane = store->GetCurrentIapItem();
    ASSERT_TRUE(plane);
    EXPECT_EQ(Caption(), all ? std::string("All Planes") : plane->itemName);
    Continue();
    EXPECT_FALSE(Shown(kPlanePanel));
    EXPECT_EQ(hud->cashPref, 20000) << "a plane tile grants no currency";
    EXPECT_TRUE(store->IsAllPlanePurchased());
    if (all) {
      EXPECT_FALSE(Shown(tile)) << "the all-planes group goes once every plane is owned";
    }
  }
}

TEST_F(PlaneUnlockPanelTest, ThePlanePacksGrantTheirCurrenciesOnceWhenThePanelIsContinued) {
  struct Case {
    const char* tile;
    int cash, skips;
    const char* caption;  // "" for the plane's own name
  };
  // The second pack runs in a new world, so its skip count is 8 and not 5 + 8 = 13. Cash goes from
  // 20000 to 28000 for the first pack and to 32000 for the second.
  const Case cases[] = {{"PlaneMegaPack", 8000, 5, ""}, {"UltimatePack", 12000, 8, "All Planes"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tile);
    if (std::string(c.tile) == "UltimatePack") SetUp();
    const int cashBefore = hud->cashPref;
    const int bricksBefore = Prefs::GetInt("brickNoPref", 0);
    ASSERT_TRUE(world->Click(std::string(kPlaneGrid) + c.tile + "/Take"));
    world->Seconds(2);
    ASSERT_TRUE(Shown(kPlanePanel));
    // Two seconds have passed since the tap, so cash granted together with the plane would already
    // show here. The grant is held back until Continue.
    EXPECT_EQ(hud->cashPref, cashBefore) << "the plane comes first";
    EXPECT_EQ(Caption(), *c.caption ? std::string(c.caption) : store->GetCurrentIapItem()->itemName);
    Continue();
    EXPECT_FALSE(Shown(kPlanePanel));
    EXPECT_EQ(hud->cashPref, cashBefore + c.cash);
    EXPECT_EQ(store->GetSkipItsCount(), c.skips);
    // Bricks are checked for growth alone, so the packs' brick amounts can change without touching
    // this test, unlike cash and skips.
    EXPECT_GT(Prefs::GetInt("brickNoPref", 0), bricksBefore);
    // The continuation ran once: closing the panel again grants nothing more.
    canvas->CheckPlaneBundle();
    // As long a wait as in Continue, so that a second grant would have landed before cash is
    // compared.
    world->Seconds(4);
    EXPECT_EQ(hud->cashPref, cashBefore + c.cash);
  }
}

}  // namespace
