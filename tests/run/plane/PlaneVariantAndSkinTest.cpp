// The player's plane shows the selected plane's upgrade variant (armory level
// with the catalogue's upgrade visuals, plus the Fuel tier with the upgrade
// stats, clamped, the first existing variant for a missing one) and lays the
// equipped skin on it: on the variant's skin targets, else on the plane's
// body renderer and the wings; an epic skin also skins and shows its extra.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/Renderer.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/testing/World.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "run/plane/planeCntrlr.h"
#include "shop/skins/PlaneSkinTargets.h"
#include "shop/shopmanager.h"

using namespace eng;

namespace {

// The field order matters: one test fills the first three by position, and the others name fields,
// which C++ allows in declaration order only. The defaults give plane 0 at level 0 with common
// skin 0 and upgrade visuals on.
struct PlaneSetup {
  bool visuals = true;        // the catalogue's plane-upgrade visuals
  bool upgradeStats = false;  // the global upgrade stats feature
  int planeLevel = 0;         // armory level of plane 0
  int plane = 0;              // the shop's selected plane
  bool epic = false;
  // This is an index into the shop's common list (0 to 1) or, with `epic` set, its epic list (0 to
  // 4).
  int skin = 0;
};

// A renderer object with the shared body material.
std::string Renderer(const std::string& id) {
  // Every renderer built here points at the same Body asset. A skin laid on the shared material
  // itself would therefore show up on all of them, which the checks for bare renderers would
  // catch.
  return R"({"id": ")" + id +
         R"(", "components": [{"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "assets/mat/Body"}]}}]})";
}

// A variant with a body and a wing renderer and its skin targets.
std::string Variant(const std::string& id) {
  // The child names follow from the variant's id: v0 gets v0b for the body and v0w for the wing.
  // The refs in the skin targets and the lookup in Path both depend on those endings.
  return R"({"id": ")" + id + R"(", "components": [{"type": "PlaneSkinTargets", "fields": {
      "_bodyRenderers": [{"ref": ")" +
         id + R"(b#MeshRenderer"}], "_wingRenderers": [{"ref": ")" + id + R"(w#MeshRenderer"}]}}], "children": [)" +
         Renderer(id + "b") + "," + Renderer(id + "w") + "]}";
}

// Plane 0: four variants with skin targets. Plane 1: no variant group, its
// body renderer in `jetSkin`. Plane 2: variants [missing, one without
// targets, missing]. Epic extras: five skins, one extra per plane.
class PlaneVariantAndSkinTest : public ::testing::Test {
 protected:
  // The flag is set on the class and not in the world, so replacing the world does not reset it.
  void TearDown() override { UpgradeStatsManager::SetHasPlanePhaseInCurrentLevel(false); }

  // A new world is made for each call, so tests can load several setups in a loop. The returned
  // plane belongs to that world and must not be used after the next Load.
  planeCntrlr* Load(const PlaneSetup& s) {
    world = std::make_unique<eng::testing::World>();
    world->AddFile("assets/mat/Body.asset.json", R"({"type": "Material", "color": [1, 1, 1, 1]})");
    // Each sprite carries its file name as its label, which lets Skin tell by the drawn texture
    // which skin a renderer wears.
    for (const char* t : {"c0", "c1", "e0", "e1", "e2", "e3", "e4"})
      world->AddFile(std::string("assets/skin/") + t + ".asset.json",
                     std::string(R"({"type": "Sprite", "label": ")") + t + R"("})");
    world->AddFile("assets/toggle.asset.json", R"({"type": "PlaneUpgradeFeatureToggleConfig"})");
    world->AddFile("assets/visuals.asset.json",
                   std::string(R"({"type": "PlaneUpgradeVisualsConfig", "fields": {"_enabled": )") +
                       (s.visuals ? "true" : "false") + "}}");
    world->AddFile("assets/hub.asset.json", R"({"type": "PlaneUpgradeConfigHub", "fields": {
        "_featureToggle": {"asset": "assets/toggle"}, "_visualsConfig": {"asset": "assets/visuals"}}})");
    world->AddFile("assets/catalogue.asset.json",
                   R"({"type": "ArmoryDataStorage", "fields": {"planeUpgradeConfigHub": {"asset": "assets/hub"}}})");
    world->AddFile("assets/stats.asset.json", R"({"type": "UpgradeStatsConfig"})");
    // This is one half of turning the upgrade stats on; the plane-phase flag set after the load is
    // the other. The remote value has to be there before the components that read it are loaded.
    if (s.upgradeStats) world->sdk().remoteValues["upgrade_stats_eb"] = "true";
    std::string extras;
    // The first digit is the skin and the second the plane: Extra21 is the extra of epic skin 2 on
    // plane 1. Path takes the first digit out again to find the parent.
    for (int k = 0; k < 5; ++k) {
      extras += std::string(k ? "," : "") + R"({"id": "skin)" + std::to_string(k) + R"(", "children": [)";
      for (int p = 0; p < 3; ++p)
        extras += std::string(p ? "," : "") + Renderer("Extra" + std::to_string(k) + std::to_string(p));
      extras += "]}";
    }
    // Several gaps here are deliberate parts of the cases: jetSkin stops at plane 1, the group
    // list has null for plane 1, and u0 is a child of m2 that its variant list does not name. The
    // blade and u1 start hidden, so finding them active means that the code turned them on.
    world->Load(R"({"objects": [
      {"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]},
      {"id": "ab", "components": [{"type": "ABmanager"}]},
      {"id": "haptics", "components": [{"type": "VibrationManager"}]},
      {"id": "stats", "components": [{"type": "UpgradeStatsManager", "fields": {"_config": {"asset": "assets/stats"}}}]},
      {"id": "store", "components": [{"type": "ArmoryDataSaver", "fields": {"armoryData": {"asset": "assets/catalogue"},
        "plane": {"upgrades": [)" +
                std::to_string(s.planeLevel) + R"(, 0, 0]}}}]},
      {"id": "shop", "components": [{"type": "shopmanager", "fields": {"armoryData": {"ref": "store#ArmoryDataSaver"},
        "jetCommonMat": [{"asset": "assets/skin/c0"}, {"asset": "assets/skin/c1"}],
        "jetEpicMat": [{"asset": "assets/skin/e0"}, {"asset": "assets/skin/e1"}, {"asset": "assets/skin/e2"},
                       {"asset": "assets/skin/e3"}, {"asset": "assets/skin/e4"}],
        "epicExtraObj": {"ref": "extras"}, "normalBlade": {"ref": "blade"},
        "selectedPlaneNo": )" +
                std::to_string(s.plane) + R"(, "isEpicSkins": )" + (s.epic ? "true" : "false") +
                R"(, "SKinSelectedNo": )" + std::to_string(s.skin) + R"(}}]},
      {"id": "plane", "name": "Plane", "components": [{"type": "planeCntrlr", "fields": {
        "planeParent": {"ref": "models"}, "sM": {"ref": "shop#shopmanager"}, "stopPlane": true,
        "jetSkin": [{"ref": "fallback0#MeshRenderer"}, {"ref": "body1#MeshRenderer"}],
        "wings": [{"ref": "wing1#MeshRenderer"}], "epicExtras": {"ref": "extras"},
        "_planeVariantGroups": [{"ref": "m0#PlaneUpgradeVariantGroup"}, null, {"ref": "m2#PlaneUpgradeVariantGroup"}]}}],
       "children": [
        {"id": "models", "children": [
          {"id": "m0", "components": [{"type": "PlaneUpgradeVariantGroup", "fields": {
              "_variants": [{"ref": "v0"}, {"ref": "v1"}, {"ref": "v2"}, {"ref": "v3"}],
              "_variantTargets": [{"ref": "v0#PlaneSkinTargets"}, {"ref": "v1#PlaneSkinTargets"},
                                  {"ref": "v2#PlaneSkinTargets"}, {"ref": "v3#PlaneSkinTargets"}]}}],
           "children": [)" +
                Variant("v0") + "," + Variant("v1") + "," + Variant("v2") + "," + Variant("v3") + R"(]},
          {"id": "m1", "children": [)" +
                Renderer("body1") + "," + Renderer("wing1") + R"(]},
          {"id": "m2", "components": [{"type": "PlaneUpgradeVariantGroup", "fields": {
              "_variants": [null, {"ref": "u1"}, null], "_variantTargets": []}}],
           "children": [{"id": "u0"}, {"id": "u1", "active": false}]}]},
        )" + Renderer("fallback0") +
                R"(,
        {"id": "blade", "active": false},
        {"id": "extras", "children": [)" +
                extras + R"(]}]}]})");
    // A failure is noted with EXPECT because ASSERT needs a function that returns nothing, and
    // this one returns the plane.
    EXPECT_TRUE(world->lastLoadErrors().empty()) << world->lastLoadErrors().front();
    // The flag is set before the first frame, so it already holds for whatever the components do
    // in that frame.
    UpgradeStatsManager::SetHasPlanePhaseInCurrentLevel(s.upgradeStats);
    world->Frames(1);
    return world->Find<planeCntrlr>("Plane");
  }

  bool Active(const std::string& id) { return world->FindObject(Path(id))->activeSelf(); }
  // The texture `id`'s renderer draws; "" for none.
  std::string Skin(const std::string& id) {
    // This reads the material the renderer draws with, not the shared list it was loaded with. A
    // missing material and one without a texture both give "", and the Body asset has no texture.
    const Material* m = world->FindObject(Path(id))->GetComponent<MeshRenderer>()->drawnMaterial();
    return m && m->texture ? m->texture->label : "";
  }
  // The order of the tests matters: "models" must be caught before the check for a leading m,
  // which would place it inside itself. What is left over is taken as a variant of m0, so v2
  // becomes Plane/models/m0/v2 and v2b becomes Plane/models/m0/v2/v2b.
  std::string Path(const std::string& id) {
    if (id == "blade" || id == "extras" || id == "fallback0" || id == "models") return "Plane/" + id;
    if (id.rfind("Extra", 0) == 0) return "Plane/extras/skin" + id.substr(5, 1) + "/" + id;
    if (id[0] == 'm') return "Plane/models/" + id;
    if (id[0] == 'u') return "Plane/models/m2/" + id;
    if (id == "body1" || id == "wing1") return "Plane/models/m1/" + id;
    return "Plane/models/m0/" + id.substr(0, 2) + (id.size() > 2 ? "/" + id : "");
  }
  UpgradeStatsManager* Stats() { return UpgradeStatsManager::Instance.get(); }

  std::unique_ptr<eng::testing::World> world;
};

TEST_F(PlaneVariantAndSkinTest, TheShownVariantFollowsTheArmoryLevelAndTheFuelTier) {
  struct Case {
    bool visuals, upgradeStats;
    int planeLevel, fuelLevel;
    int shown;
  };
  const Case cases[] = {
      {false, false, 2, 0, 0},  // without upgrade visuals the base look
      {false, true, 2, 13, 0},  // ... whatever the fuel tier
      {true, false, 1, 13, 1},  // the fuel tier counts only with the upgrade stats
      {true, true, 1, 5, 1},    // 5 / 6 = 0
      {true, true, 1, 6, 2},    // a full tier raises the look
      {true, true, 1, 13, 3},   // 1 + 13 / 6
      {true, true, 2, 13, 3},   // 2 + 2 clamped to the last variant
      {true, false, 9, 0, 3},   // clamped
      {true, false, -3, 0, 0},  // a negative level shows the base look
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.visuals << c.upgradeStats << " level " << c.planeLevel << " fuel "
                                      << c.fuelLevel);
    planeCntrlr* plane = Load({c.visuals, c.upgradeStats, c.planeLevel});
    ASSERT_NE(plane, nullptr);
    // Load has already run a frame and shown a variant for the fuel level at start-up. The tier is
    // changed after that, so SetPlane has to work out the variant afresh and hide the earlier one.
    Stats()->FuelLevel = c.fuelLevel;
    plane->SetPlane();
    for (int v = 0; v < 4; ++v) EXPECT_EQ(Active("v" + std::to_string(v)), v == c.shown) << "variant " << v;
    EXPECT_EQ(Skin("v" + std::to_string(c.shown) + "b"), "c0");
    PlaneSkinTargets* targets = nullptr;
    // The second argument is an output. It is compared below with the component on the returned
    // object, so the variant and its targets must belong together.
    Transform* named = plane->GetActivePlaneVariant(0, targets);
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->gameObject()->name(), "v" + std::to_string(c.shown)) << "the skin goes on the shown variant";
    EXPECT_EQ(targets, named->gameObject()->GetComponent<PlaneSkinTargets>());
  }
}

TEST_F(PlaneVariantAndSkinTest, AMissingVariantFallsBackToTheFirstThatExists) {
  // Plane 2 at variant 0 (missing): variant 1 is shown, and without skin
  // targets the skin goes to the wings (there is no body renderer 2).
  planeCntrlr* plane = Load({.plane = 2, .skin = 1});
  ASSERT_NE(plane, nullptr);
  EXPECT_TRUE(Active("m2"));
  EXPECT_FALSE(Active("m0"));
  // u1 is loaded inactive, so it can only be active if the fallback from the missing entry 0 has
  // switched it on.
  EXPECT_TRUE(Active("u1"));
  EXPECT_TRUE(Active("u0")) << "an object that is not in the variant list is left alone";
  EXPECT_EQ(Skin("wing1"), "c1");
  PlaneSkinTargets* targets = nullptr;
  // A variant can be found while its targets stay null, as here. Callers have to look at both
  // results before they decide where a skin goes.
  ASSERT_NE(plane->GetActivePlaneVariant(2, targets), nullptr);
  EXPECT_EQ(targets, nullptr);
  EXPECT_EQ(plane->GetActivePlaneVariant(1, targets), nullptr) << "plane 1 has no variant group";
  EXPECT_EQ(plane->GetActivePlaneVariant(3, targets), nullptr) << "past the models";
}

TEST_F(PlaneVariantAndSkinTest, SkinTargetsWinOverTheBodyAndWingRenderers) {
  struct Case {
    int plane;
    int skin;
    std::vector<std::string> skinned;  // renderers that wear the skin
    std::vector<std::string> bare;     // renderers that keep the shared look
  };
  // For plane 0, fallback0 is its jetSkin entry and would be the body if the variant had no
  // targets; it has to stay bare. Plane 1 has no variant group, so skin 0 lands on its jetSkin
  // entry body1 and on wing1.
  const Case cases[] = {
      {0, 1, {"v0b", "v0w"}, {"fallback0", "wing1", "v1b", "body1"}},
      {1, 0, {"body1", "wing1"}, {"fallback0", "v0b", "v0w"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plane);
    Load({.plane = c.plane, .skin = c.skin});
    const std::string label = "c" + std::to_string(c.skin);
    for (const std::string& r : c.skinned) EXPECT_EQ(Skin(r), label) << r;
    for (const std::string& r : c.bare) EXPECT_EQ(Skin(r), "") << r;
  }
  // The skins went on renderer copies: the shared material is untouched.
  auto* shared = dynamic_cast<Material*>(AssetDatabase::Get().Load("assets/mat/Body"));
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->texture.get(), nullptr);
}

TEST_F(PlaneVariantAndSkinTest, AnEpicSkinShowsAndSkinsItsExtraAndLogsItsName) {
  struct Case {
    int skin;
    bool bladeShown;
  };
  // The blade is loaded hidden. Skin 2 must therefore switch it on, while skin 4 must leave it
  // off.
  for (const Case& c : {Case{2, true}, Case{4, false}}) {
    SCOPED_TRACE(c.skin);
    Load({.plane = 1, .epic = true, .skin = c.skin});
    const std::string extra = "Extra" + std::to_string(c.skin) + "1";
    EXPECT_EQ(Skin("body1"), "e" + std::to_string(c.skin));
    EXPECT_EQ(Skin(extra), "e" + std::to_string(c.skin));
    const std::vector<std::string> logs = world->LogTexts(LogType::Log);
    // The search compares whole strings, so the logged line must be exactly this text; for skin 2
    // it ends in Extra21.
    EXPECT_NE(std::find(logs.begin(), logs.end(), "Plane Name is : " + extra), logs.end());
    // The extras are all loaded active, so this also proves that the fourteen others have been
    // hidden.
    for (int k = 0; k < 5; ++k)
      for (int p = 0; p < 3; ++p) {
        const std::string id = "Extra" + std::to_string(k) + std::to_string(p);
        EXPECT_EQ(Active(id), id == extra) << id;
      }
    EXPECT_EQ(Active("blade"), c.bladeShown) << "the bladeless epic skin hides the standard blade";
  }
}

TEST_F(PlaneVariantAndSkinTest, ASkinChangeIsLaidOnTheShownVariantAndABadIndexKeepsTheOldSkin) {
  planeCntrlr* plane = Load({.planeLevel = 2});
  shopmanager* shop = shopmanager::Instance.get();
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(Skin("v2b"), "c0");
  shop->pC = plane;
  // The first argument chooses between the common and the epic list, the second is the index in
  // it. No frame runs before the checks, so the new skin must be on within the call.
  shop->UnlockJetSkin(false, 1);  // the shop equips a skin
  EXPECT_EQ(Skin("v2b"), "c1");
  EXPECT_EQ(Skin("v2w"), "c1");
  EXPECT_EQ(Skin("v0b"), "") << "hidden variants are not skinned";
  shop->UnlockJetSkin(true, 3);
  EXPECT_EQ(Skin("v2b"), "e3");
  EXPECT_TRUE(Active("Extra30"));
  EXPECT_EQ(Skin("Extra30"), "e3");
  shop->UnlockJetSkin(false, 1);
  EXPECT_FALSE(Active("Extra30")) << "a common skin hides the epic extras";

  // The number is written straight to the field, past UnlockJetSkin, so nothing changes until
  // SetPlaneSkin reads it. The common list has two entries, so 7 is out of range: c1 stays on and
  // the warning names the list.
  shop->SKinSelectedNo = 7;
  plane->SetPlaneSkin();
  EXPECT_EQ(Skin("v2b"), "c1");
  const std::vector<std::string> warnings = world->LogTexts(LogType::Warning);
  EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(),
                          [](const std::string& l) { return l.find("jetCommonMat") != std::string::npos; }));
}

TEST_F(PlaneVariantAndSkinTest, AFuelTierUpgradeSwapsTheVariantAndPunchesThePlane) {
  planeCntrlr* plane = Load({.upgradeStats = true, .planeLevel = 1});
  ASSERT_NE(plane, nullptr);
  EXPECT_TRUE(Active("v1"));
  // The count is taken first, so that haptics played during start-up do not add to the two
  // expected from the upgrade.
  const std::size_t haptics = world->haptics().size();
  // A fuel level of 6 is one full tier, so the look goes from variant 1 to 1 + 6 / 6 = 2. The
  // newly shown variant has not worn the skin before, which is why its body is checked as well.
  Stats()->FuelLevel = 6;
  plane->RefreshPlaneVisualsFromUpgradeTier(true);
  EXPECT_TRUE(Active("v2"));
  EXPECT_FALSE(Active("v1"));
  EXPECT_EQ(Skin("v2b"), "c0");
  Transform* model = world->FindObject("Plane/models/m0")->transform();
  // Six frames of 0.02 s look at the model 0.12 s into the punch, while its scale is still off.
  // The model m0 is scaled and not the variant inside it, and it must end at exactly one so that
  // punches do not build up.
  world->Frames(6, 0.02f);
  EXPECT_NE(model->localScale(), Vec3::one) << "the model is punched";
  world->Seconds(1);
  EXPECT_EQ(model->localScale(), Vec3::one);
  EXPECT_EQ(world->haptics().size() - haptics, 2u) << "two small haptics at the tier interval";

  // Without the upgrade stats nothing changes.
  UpgradeStatsManager::SetHasPlanePhaseInCurrentLevel(false);
  // With the feature on, level 12 would give 1 + 12 / 6 = 3, so variant 2 staying visible shows
  // that the call did nothing.
  Stats()->FuelLevel = 12;
  plane->RefreshPlaneVisualsFromUpgradeTier(true);
  EXPECT_TRUE(Active("v2"));
}

}  // namespace
