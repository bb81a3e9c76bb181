// The level scene as shipped dresses the plane from the saved armory: the
// plane's upgrade level picks its variant, the saved skin goes on it and an
// epic skin brings its extra.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Renderer.h"
#include "engine/loop/Application.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/File.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "engine/ui/graphics/Text.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "run/hud/IngameUI.h"
#include "run/plane/planeCntrlr.h"
#include "shop/skins/PlaneSkinTargets.h"
#include "shop/shopmanager.h"
#include "tests/support/ProjectData.h"

using namespace eng;

namespace {

// The names of the plane's variants that are shown.
std::string Shown(eng::testing::World& world) {
  // Names are joined without a separator, so two variants shown together give
  // "PlaneModelPlaneModelT1", which equals no expected name. A missing model gives an empty
  // string. Children without PlaneSkinTargets are skipped, so other parts under Plane0 do not
  // enter the result.
  GameObject* model = world.FindObject("Plane/PlaneModels/Plane0");
  std::string shown;
  for (int i = 0; model && i < model->transform()->childCount(); ++i) {
    GameObject* child = model->transform()->GetChild(i)->gameObject();
    if (child->GetComponent<PlaneSkinTargets>() && child->activeSelf()) shown += child->name();
  }
  return shown;
}

// Reads the texture name from the material actually drawn. A missing object, renderer, material or
// texture yields an empty string, so a wrong path shows up as a failed comparison instead of a
// null access.
std::string Skin(GameObject* object) {
  const MeshRenderer* renderer = object ? object->GetComponent<MeshRenderer>() : nullptr;
  const Material* m = renderer ? renderer->drawnMaterial() : nullptr;
  return m && m->texture ? m->texture->name() : "";
}

}  // namespace

TEST(LevelScenePlaneLookTest, TheSavedPlaneLevelAndSkinDressThePlane) {
  struct Case {
    const char* planeFile;
    const char* skinFile;
    const char* shown;  // the variant shown
    const char* texture;
    bool rotor, blade;  // epic skin 4's extra, the standard blade
  };
  // Saved plane levels 0, 1 and 5 select PlaneModel, PlaneModelT1 and PlaneModelT2. The last two
  // cases are both epic, yet only skin 4 swaps the blade for a rotor; epic skin 0 keeps the
  // standard blade.
  const Case cases[] = {
      {R"({"upgrades":[0]})", R"({"isEpicSkin":false,"selectedSkinNo":1})", "PlaneModel", "Common1", false, true},
      {R"({"upgrades":[1]})", R"({"isEpicSkin":true,"selectedSkinNo":4})", "PlaneModelT1", "Epic4", true, false},
      {R"({"upgrades":[5]})", R"({"isEpicSkin":true,"selectedSkinNo":0})", "PlaneModelT2", "Epic0", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    eng::testing::World world(test_support::ProjectDataConfig());
    const std::string folder = Application::persistentDataPath() + "/";
    // Both save files have to be in place before the boot, so that the level scene comes up with
    // them already stored.
    ASSERT_TRUE(File::WriteAllText(folder + "ArmoryPlane.json", c.planeFile));
    ASSERT_TRUE(File::WriteAllText(folder + "ArmorySkin.json", c.skinFile));
    ASSERT_TRUE(world.BootFromData());
    world.Seconds(1);
    ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
    ASSERT_NE(shopmanager::Instance.get(), nullptr);
    EXPECT_EQ(Shown(world), c.shown) << "exactly one variant";
    // Body and wings are checked separately because the skin has to reach both parts of the shown
    // variant.
    EXPECT_EQ(Skin(world.FindObject(std::string("Plane/PlaneModels/Plane0/") + c.shown + "/Body")), c.texture);
    EXPECT_EQ(Skin(world.FindObject(std::string("Plane/PlaneModels/Plane0/") + c.shown + "/Wings")), c.texture);
    EXPECT_EQ(world.FindObject("Plane/PlaneModels/Plane0/EpicExtras/EpicSkin4/Rotor")->activeSelf(), c.rotor);
    EXPECT_EQ(world.FindObject("Plane/PlaneModels/Plane0/Blade")->activeSelf(), c.blade);
  }
}

// No armory files are written here, so the plane starts as PlaneModel from the default state.
TEST(LevelScenePlaneLookTest, AnArmoryPlaneUpgradeSwapsTheFlyingPlanesLookAtOnce) {
  eng::testing::World world(test_support::ProjectDataConfig());
  ASSERT_TRUE(world.BootFromData());
  world.Seconds(1);
  ASSERT_EQ(SceneManager::GetActiveScene().name(), "Level");
  EXPECT_EQ(Shown(world), "PlaneModel");
  auto* store = world.Find<ArmoryDataSaver>("ArmoryStore");
  ASSERT_NE(store, nullptr);
  // No frame runs between this call and the checks below, so the new look has to be applied within
  // the call itself.
  store->SetArmoryItemLevel(1, 0, 1);
  EXPECT_EQ(Shown(world), "PlaneModelT1");
  // The variant that has just appeared must also wear the default common skin, not only be
  // visible.
  EXPECT_EQ(Skin(world.FindObject("Plane/PlaneModels/Plane0/PlaneModelT1/Body")), "Common0");
}

TEST(LevelScenePlaneLookTest, AFuelTierBoughtOnTheMenuGivesThePlaneItsNextLook) {
  eng::testing::World world(test_support::ProjectDataConfig());
  // The feature switch, the cash and the saved levels are all set before the boot, and the
  // assertion after it confirms that the feature is on.
  world.sdk().remoteValues["upgrade_stats_eb"] = "true";
  Prefs::SetInt("cashPref", 100000);
  Prefs::SetInt("upgradeStatsLevelNoPref", 2);
  // Level 5 still shows the tier 0 look, so a single purchase is enough to reach the next tier.
  Prefs::SetInt("upgradeStatFuelLevel", 5);
  ASSERT_TRUE(world.BootFromData());
  world.Seconds(1);
  ASSERT_TRUE(UpgradeStatsManager::IsFeatureEnabled());
  EXPECT_EQ(Shown(world), "PlaneModel") << "fuel level 5 is still tier 0";
  ASSERT_TRUE(world.Click("/HUD/Canvas/Menu/UpgradeStatsPanel/Cards/FuelCard/Upgrade"));
  // The tier celebration's camera reaches the plane first (1.2 s, then 0.2 s
  // of hold), and then the plane changes its look.
  world.Seconds(1.5f);
  EXPECT_EQ(Shown(world), "PlaneModelT1");
  EXPECT_EQ(Skin(world.FindObject("Plane/PlaneModels/Plane0/PlaneModelT1/Body")), "Common0");
  const IngameUI* hud = IngameUI::Instance.get();
  // Both the HUD and its text are needed by the next line, so this has to stop the test when
  // either is missing.
  ASSERT_TRUE(hud && hud->RocketUpgradeText);
  // The leading and trailing spaces are part of the expected text.
  EXPECT_EQ(hud->RocketUpgradeText->text, " FUEL TANK UPGRADED ");
  world.Seconds(3);
  UpgradeStatsManager::SetHasPlanePhaseInCurrentLevel(true);
}
