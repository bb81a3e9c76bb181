// The preview stage shows a plane with its upgrade variant and the equipped
// skin, by the same rules as the flying plane: the variant's skin targets
// when it has them, else the stage's body renderer of that plane and its
// wings.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Renderer.h"
#include "engine/testing/World.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "shop/skins/PlaneSkinTargets.h"
#include "shop/stage/shopObj.h"

using namespace eng;

namespace {

std::string BodyRenderer(const std::string& id) {
  return R"({"id": ")" + id +
         R"(", "components": [{"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "assets/Body"}]}}]})";
}

std::string Variant(const std::string& id) {
  return R"({"id": ")" + id +
         R"(", "components": [{"type": "PlaneSkinTargets", "fields": {"_bodyRenderers": [{"ref": ")" + id +
         R"(b#MeshRenderer"}]}}], "children": [)" + BodyRenderer(id + "b") + "]}";
}

class ShopObjPlaneViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.AddFile("assets/Body.asset.json", R"({"type": "Material"})");
    world.AddFile("assets/c0.asset.json", R"({"type": "Sprite", "label": "c0"})");
    world.AddFile("assets/c1.asset.json", R"({"type": "Sprite", "label": "c1"})");
    world.AddFile("assets/toggle.asset.json", R"({"type": "PlaneUpgradeFeatureToggleConfig"})");
    world.AddFile("assets/visuals.asset.json", R"({"type": "PlaneUpgradeVisualsConfig"})");
    world.AddFile("assets/hub.asset.json", R"({"type": "PlaneUpgradeConfigHub", "fields": {
        "_featureToggle": {"asset": "assets/toggle"}, "_visualsConfig": {"asset": "assets/visuals"}}})");
    world.AddFile("assets/catalogue.asset.json",
                  R"({"type": "ArmoryDataStorage", "fields": {"planeUpgradeConfigHub": {"asset": "assets/hub"}}})");
    // Stage plane 0 has three variants and the store holds it at level 1;
    // stage plane 1 has none.
    world.Load(R"({"objects": [
      {"id": "ab", "components": [{"type": "ABmanager"}]},
      {"id": "store", "components": [{"type": "ArmoryDataSaver", "fields": {"armoryData": {"asset": "assets/catalogue"},
        "plane": {"upgrades": [1, 0]}}}]},
      {"id": "shop", "components": [{"type": "shopmanager", "fields": {"armoryData": {"ref": "store#ArmoryDataSaver"},
        "jetCommonMat": [{"asset": "assets/c0"}, {"asset": "assets/c1"}], "SKinSelectedNo": 1}}]},
      {"id": "stage", "components": [{"type": "shopObj", "fields": {"planeParent": {"ref": "planes"},
        "sM": {"ref": "shop#shopmanager"}, "jetSkin": [null, {"ref": "b1#MeshRenderer"}], "wings": [{"ref": "w1#MeshRenderer"}],
        "_planeVariantGroups": [{"ref": "plane0#PlaneUpgradeVariantGroup"}]}}],
       "children": [{"id": "planes", "children": [
         {"id": "plane0", "active": false, "components": [{"type": "PlaneUpgradeVariantGroup", "fields": {
            "_variants": [{"ref": "v0"}, {"ref": "v1"}, {"ref": "v2"}],
            "_variantTargets": [{"ref": "v0#PlaneSkinTargets"}, {"ref": "v1#PlaneSkinTargets"}, {"ref": "v2#PlaneSkinTargets"}]}}],
          "children": [)" +
               Variant("v0") + "," + Variant("v1") + "," + Variant("v2") + R"(]},
         {"id": "plane1", "active": false, "children": [)" +
               BodyRenderer("b1") + "," + BodyRenderer("w1") + R"(]}]},
         {"id": "extras", "children": [{"id": "skin0", "children": [{"id": "skin0plane0", "active": false}]}]}]}]})");
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    stage = world.Find<shopObj>("stage");
  }
  bool Active(const std::string& path) { return world.FindObject("stage/planes/" + path)->activeSelf(); }
  std::string Skin(const std::string& path) {
    const Material* m = world.FindObject("stage/planes/" + path)->GetComponent<MeshRenderer>()->drawnMaterial();
    return m && m->texture ? m->texture->label : "";
  }

  eng::testing::World world;
  shopObj* stage = nullptr;
};

TEST_F(ShopObjPlaneViewTest, AShownPlaneWearsItsUpgradeVariantAndTheEquippedSkin) {
  stage->setObj(0, true);
  EXPECT_TRUE(Active("plane0"));
  EXPECT_FALSE(Active("plane1"));
  EXPECT_FALSE(Active("plane0/v0"));
  EXPECT_TRUE(Active("plane0/v1")) << "armory level 1";
  EXPECT_FALSE(Active("plane0/v2"));
  EXPECT_EQ(Skin("plane0/v1/v1b"), "c1");
  EXPECT_EQ(Skin("plane1/w1"), "") << "a plane with skin targets leaves the stage's wings alone";
  PlaneSkinTargets* targets = nullptr;
  ASSERT_NE(stage->GetActivePlaneVariant(0, targets), nullptr);
  EXPECT_EQ(targets, world.Find<PlaneSkinTargets>("stage/planes/plane0/v1"));

  stage->setObj(1, true);
  EXPECT_TRUE(Active("plane1"));
  EXPECT_FALSE(Active("plane0"));
  EXPECT_EQ(Skin("plane1/b1"), "c1");
  EXPECT_EQ(Skin("plane1/w1"), "c1");
}

// The lift-and-swap: with the stage shown and a new tier, the plane parent
// rises, the new variant comes in after the swap delay and the parent sets
// down where it was; a hidden stage or an unchanged tier swaps at once.
TEST_F(ShopObjPlaneViewTest, AnUpgradeLiftsThePlaneSwapsItsVariantAndSetsItDown) {
  struct Case {
    const char* name;
    bool stageShown;
    int newLevel;
    bool lifts;
    const char* shownAfter;  // the variant active when the swap is over
  };
  for (const Case& c :
       {Case{"new tier on a shown stage", true, 2, true, "plane0/v2"},
        Case{"hidden stage", false, 2, false, "plane0/v2"}, Case{"same tier", true, 1, false, "plane0/v1"},
        Case{"past the last variant", true, 7, true, "plane0/v2"}}) {
    SCOPED_TRACE(c.name);
    auto* store = world.Find<ArmoryDataSaver>("store");
    store->plane.upgrades[0] = 1;
    stage->setObj(0, true);
    Transform* planes = world.FindObject("stage/planes")->transform();
    planes->set_localPosition(Vec3(0, 0.5f, 0));
    planes->gameObject()->SetActive(c.stageShown);
    store->plane.upgrades[0] = c.newLevel;
    stage->PlayPlaneUpgradeVisualSwap(0);
    if (c.lifts) {
      world.Seconds(0.4f);  // past the rise
      EXPECT_NEAR(planes->localPosition().y, 3.5f, 1e-3f);
      EXPECT_TRUE(Active("plane0/v1")) << "the old look until the swap";
      world.Seconds(0.8f);  // the swap delay
      EXPECT_TRUE(Active(c.shownAfter));
      world.Seconds(0.5f);  // the way down
    } else {
      EXPECT_TRUE(Active(c.shownAfter)) << "at once";
    }
    EXPECT_NEAR(planes->localPosition().y, 0.5f, 1e-3f) << "back at its rest height";
    for (const char* v : {"plane0/v0", "plane0/v1", "plane0/v2"})
      EXPECT_EQ(Active(v), std::string(v) == c.shownAfter) << v;
    EXPECT_EQ(Skin(std::string(c.shownAfter) + "/" + std::string(c.shownAfter).substr(7) + "b"), "c1")
        << "the new look wears the equipped skin";
    planes->gameObject()->SetActive(true);
  }
}

// The epic extra sits on the plane: an extras root beside the lift root rises
// and comes down with it by the same height, from its own rest height; one
// that the lift root carries is not moved on its own.
TEST_F(ShopObjPlaneViewTest, TheEpicExtrasRiseAndComeDownWithTheLiftedPlane) {
  struct Case {
    const char* name;
    bool liftTheWholeStage;  // the lift root is the stage, which holds the extras
    float extrasAtTop;       // the extras root's local height at the top of the rise
  };
  for (const Case& c :
       {Case{"extras beside the plane parent", false, 0.2f + 3.0f}, Case{"extras under the lift root", true, 0.2f}}) {
    SCOPED_TRACE(c.name);
    auto* store = world.Find<ArmoryDataSaver>("store");
    store->plane.upgrades[0] = 1;
    Transform* planes = world.FindObject("stage/planes")->transform();
    Transform* extras = world.FindObject("stage/extras")->transform();
    Transform* lift = c.liftTheWholeStage ? world.FindObject("stage")->transform() : planes;
    stage->epicJetObj = extras;
    stage->_upgradeLiftRoot = c.liftTheWholeStage ? lift : nullptr;
    stage->setObj(0, true);
    lift->set_localPosition(Vec3(0, 0.5f, 0));
    extras->set_localPosition(Vec3(0, 0.2f, 0));
    store->plane.upgrades[0] = 2;
    stage->PlayPlaneUpgradeVisualSwap(0);
    world.Seconds(0.4f);  // past the rise
    EXPECT_NEAR(lift->localPosition().y, 3.5f, 1e-3f);
    EXPECT_NEAR(extras->localPosition().y, c.extrasAtTop, 1e-3f);
    world.Seconds(1.4f);  // the swap delay and the way down
    EXPECT_NEAR(lift->localPosition().y, 0.5f, 1e-3f);
    EXPECT_NEAR(extras->localPosition().y, 0.2f, 1e-3f) << "back at its own rest height";
    lift->set_localPosition(Vec3(0, 0, 0));
  }
}

TEST_F(ShopObjPlaneViewTest, AStagePlaneThatIsNotThereIsLoggedAndNothingMoves) {
  for (int index : {-1, 2}) {
    SCOPED_TRACE(index);
    world.ClearLogs();
    stage->PlayPlaneUpgradeVisualSwap(index);
    bool logged = false;
    for (const std::string& line : world.LogTexts(LogType::Warning))
      logged = logged || line.find("no stage plane " + std::to_string(index)) != std::string::npos;
    EXPECT_TRUE(logged);
  }
}

TEST(StageDrag, APointerMovingRightTurnsTheStageByANegativeAngle) {
  struct Case {
    float motion;
    int speed;
    float dt, degrees;
  };
  for (const Case& c :
       {Case{1, 1000, 0.5f, -500}, Case{-0.2f, 1000, 0.1f, 20}, Case{0, 1000, 0.1f, 0}, Case{1, 0, 0.1f, 0}}) {
    EXPECT_FLOAT_EQ(shopObj::DragTurnDegrees(c.motion, c.speed, c.dt), c.degrees);
  }
}

}  // namespace
