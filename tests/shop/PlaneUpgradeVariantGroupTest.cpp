// A plane's variant group and its skin targets: which group belongs to a
// plane, the target lookup at the list's edges, the fallback look of a plane
// without variants, the layer a shown variant takes, and the wing texture
// falling back to the body texture.
#include <gtest/gtest.h>

#include <string>

#include "engine/camera/Renderer.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/testing/World.h"
#include "shop/skins/PlaneSkinTargets.h"
#include "shop/stage/PlaneUpgradeVariantGroup.h"

using namespace eng;

namespace {

std::string Renderer(const std::string& id) {
  return R"({"id": ")" + id +
         R"(", "components": [{"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "assets/Body"}]}}]})";
}

class PlaneUpgradeVariantGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.AddFile("assets/Body.asset.json", R"({"type": "Material"})");
    world.AddFile("assets/tb.asset.json", R"({"type": "Sprite", "label": "body"})");
    world.AddFile("assets/tw.asset.json", R"({"type": "Sprite", "label": "wing"})");
    // Plane a: a group with three variants, the middle one's targets missing.
    // Plane b: a group whose variant list is empty. Plane c: no group, two
    // inactive children, on layer 8.
    world.Load(R"({"objects": [
      {"id": "a", "components": [{"type": "PlaneUpgradeVariantGroup", "fields": {
         "_variants": [{"ref": "a0"}, {"ref": "a1"}, {"ref": "a2"}],
         "_variantTargets": [{"ref": "a0#PlaneSkinTargets"}, null, {"ref": "a2#PlaneSkinTargets"}]}}],
       "children": [
         {"id": "a0", "components": [{"type": "PlaneSkinTargets", "fields": {"_bodyRenderers": [{"ref": "a0b#MeshRenderer"}, null],
            "_wingRenderers": [{"ref": "a0w#MeshRenderer"}]}}], "children": [)" +
               Renderer("a0b") + "," + Renderer("a0w") + R"(]},
         {"id": "a1"},
         {"id": "a2", "components": [{"type": "PlaneSkinTargets"}], "children": [{"id": "a2deep"}]}]},
      {"id": "b", "components": [{"type": "PlaneUpgradeVariantGroup"}]},
      {"id": "c", "layer": 8, "children": [{"id": "c0", "active": false}, {"id": "c1", "active": false}]}]})");
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    a = world.Find<PlaneUpgradeVariantGroup>("a");
    b = world.Find<PlaneUpgradeVariantGroup>("b");
  }
  Transform* T(const char* path) { return world.FindObject(path)->transform(); }
  std::string Skin(const char* path) {
    const Material* m = world.FindObject(path)->GetComponent<MeshRenderer>()->drawnMaterial();
    return m && m->texture ? m->texture->label : "";
  }
  Sprite* Tex(const char* path) { return dynamic_cast<Sprite*>(AssetDatabase::Get().Load(path)); }

  eng::testing::World world;
  PlaneUpgradeVariantGroup* a = nullptr;
  PlaneUpgradeVariantGroup* b = nullptr;
};

TEST_F(PlaneUpgradeVariantGroupTest, TheTargetLookupGivesNoneOutsideTheListAndForAMissingEntry) {
  EXPECT_EQ(a->GetVariantTarget(-1), nullptr);
  EXPECT_EQ(a->GetVariantTarget(3), nullptr);
  EXPECT_EQ(a->GetVariantTarget(1), nullptr);
  EXPECT_EQ(a->GetVariantTarget(2), world.Find<PlaneSkinTargets>("a/a2"));
}

TEST_F(PlaneUpgradeVariantGroupTest, APlanesGroupIsTheListedOneOnItsRootElseTheRootsOwn) {
  struct Case {
    std::vector<Ref<PlaneUpgradeVariantGroup>> listed;
    const char* root;  // nullptr: no root
    bool found;
    PlaneUpgradeVariantGroup* group;
  };
  PlaneUpgradeVariantGroup* none = nullptr;
  const Case cases[] = {
      {{a}, "a", true, a},      // listed and on the root
      {{b}, "a", true, a},      // listed on another object: the root's own group
      {{}, "a", true, a},       // not listed: the root's own group
      {{a}, nullptr, true, a},  // no root: the listed group
      {{b}, "b", false, b},     // a group without variants does not count
      {{}, "c", false, none},   // no group at all
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.root ? c.root : "no root");
    PlaneUpgradeVariantGroup* group = nullptr;
    EXPECT_EQ(PlaneUpgradeVariantGroup::TryGetVariantGroup(c.listed, c.root ? T(c.root) : nullptr, 0, group), c.found);
    EXPECT_EQ(group, c.group);
  }
}

TEST_F(PlaneUpgradeVariantGroupTest, AShownVariantTakesTheRootsLayerAndAPlaneWithoutVariantsKeepsAChild) {
  world.FindObject("a")->set_layer(5);
  PlaneSkinTargets* targets = nullptr;
  EXPECT_EQ(a->ActivateVariant(7, T("a"), targets), T("a/a2")) << "clamped to the last variant";
  EXPECT_EQ(targets, world.Find<PlaneSkinTargets>("a/a2"));
  EXPECT_EQ(world.FindObject("a/a2/a2deep")->layer(), 5);
  EXPECT_FALSE(world.FindObject("a/a0")->activeSelf());
  EXPECT_EQ(PlaneUpgradeVariantGroup::GetActiveVariantIndex(a->Variants()), 2);

  // No group: the first child comes on with the root's layer; an active
  // child is kept instead.
  EXPECT_EQ(PlaneUpgradeVariantGroup::ApplyPlaneUpgradeVariant({}, nullptr, T("c"), 0, targets), T("c"));
  EXPECT_EQ(targets, nullptr);
  EXPECT_TRUE(world.FindObject("c/c0")->activeSelf());
  EXPECT_EQ(world.FindObject("c/c0")->layer(), 8);
  world.FindObject("c/c0")->SetActive(false);
  world.FindObject("c/c1")->SetActive(true);
  PlaneUpgradeVariantGroup::EnsureFallbackPlaneChildVisible(T("c"));
  EXPECT_FALSE(world.FindObject("c/c0")->activeSelf());
  EXPECT_EQ(world.FindObject("c/c1")->layer(), 8);
}

TEST_F(PlaneUpgradeVariantGroupTest, WingsTakeTheBodyTextureWhenTheyHaveNoneOfTheirOwn) {
  auto* targets = world.Find<PlaneSkinTargets>("a/a0");
  targets->Apply(Tex("assets/tb"), Tex("assets/tw"));
  EXPECT_EQ(Skin("a/a0/a0b"), "body");
  EXPECT_EQ(Skin("a/a0/a0w"), "wing");
  targets->Apply(Tex("assets/tw"), nullptr);
  EXPECT_EQ(Skin("a/a0/a0b"), "wing");
  EXPECT_EQ(Skin("a/a0/a0w"), "wing");
  EXPECT_FALSE(PlaneSkinTargets::TryApplyVariantSkin(nullptr, Tex("assets/tb"), nullptr));
}

}  // namespace
