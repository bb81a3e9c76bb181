// The shop manager's skin tables: the equipped skin's texture, the epic
// extra shown on the equipped plane, and the standard blade that the
// bladeless epic skin hides.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/World.h"
#include "shop/shopmanager.h"

using namespace eng;

namespace {

// Builds a small world from JSON, asks the shop for skins, and compares the returned texture's
// label and the extras left active. SetJetSkin works from the shop's equipped fields on the extras
// and blade wired into it, while ShopObjSetJetSkin takes skin, root, plane and blade as arguments.
// A second tree, which the shop has no reference to, shows that the two do not disturb each other.
// Active states carry over from call to call, so the order of calls within a test matters.
class ShopmanagerSkinTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string common, epic, extras, stage;
    for (int k = 0; k < 5; ++k) {
      const std::string e = "e" + std::to_string(k);
      world.AddFile("assets/" + e + ".asset.json", R"({"type": "Sprite", "label": ")" + e + R"("})");
      // The comma goes before every entry but the first, which keeps the joined list valid JSON.
      epic += std::string(k ? "," : "") + R"({"asset": "assets/)" + e + R"("})";
      // The child's position under a skin is the plane number: s4 holds x40 for plane 0 and x41
      // for plane 1. With two children per skin, plane 5 has no extra to show.
      extras += std::string(k ? "," : "") + R"({"id": "s)" + std::to_string(k) + R"(", "children": [{"id": "x)" +
                std::to_string(k) + R"(0"}, {"id": "x)" + std::to_string(k) + R"(1"}]})";
      // The same shape under other letters, so that ids stay unique and a result such as "y41"
      // tells which tree it came from.
      stage += std::string(k ? "," : "") + R"({"id": "t)" + std::to_string(k) + R"(", "children": [{"id": "y)" +
               std::to_string(k) + R"(0"}, {"id": "y)" + std::to_string(k) + R"(1"}]})";
    }
    // Two common skins against five epic ones put common skin 2 just past its table, though 2 is a
    // valid epic number.
    for (int k = 0; k < 2; ++k) {
      const std::string c = "c" + std::to_string(k);
      world.AddFile("assets/" + c + ".asset.json", R"({"type": "Sprite", "label": ")" + c + R"("})");
      common += std::string(k ? "," : "") + R"({"asset": "assets/)" + c + R"("})";
    }
    world.Load(R"({"objects": [
      {"id": "shop", "components": [{"type": "shopmanager", "fields": {"jetCommonMat": [)" +
               common + R"(], "jetEpicMat": [)" + epic +
               R"(], "epicExtraObj": {"ref": "extras"}, "normalBlade": {"ref": "blade"}}}]},
      {"id": "blade"},
      {"id": "extras", "children": [)" +
               extras + R"(]},
      {"id": "stage", "children": [)" +
               stage + R"(]},
      {"id": "stageBlade"}]})");
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    shop = world.Find<shopmanager>("shop");
  }
  // The one extra shown under `root`, "" for none, "many" for more.
  std::string ShownExtra(const char* root, char prefix) {
    std::string shown;
    // All ten extras are read, so one left on by an earlier skin turns the answer into "many"
    // instead of going unnoticed.
    for (int k = 0; k < 5; ++k)
      for (int p = 0; p < 2; ++p) {
        const std::string id = std::string(1, prefix) + std::to_string(k) + std::to_string(p);
        const std::string skin = std::string(1, prefix == 'x' ? 's' : 't') + std::to_string(k);
        if (world.FindObject(std::string(root) + "/" + skin + "/" + id)->activeSelf())
          shown = shown.empty() ? id : "many";
      }
    return shown;
  }
  static std::string Label(const Sprite* s) { return s ? s->label : "none"; }

  eng::testing::World world;
  shopmanager* shop = nullptr;
};

TEST_F(ShopmanagerSkinTest, TheEquippedSkinGivesItsTextureAndShowsItsExtra) {
  struct Case {
    bool epic;
    int skin, plane;
    const char* texture;
    const char* extra;
    bool blade;
  };
  // In this order: the bladeless skin hides the standard blade and the next
  // skin brings it back, common or epic.
  const Case cases[] = {
      {true, 4, 0, "e4", "x40", false}, {false, 1, 0, "c1", "", true},   {true, 4, 1, "e4", "x41", false},
      {true, 0, 1, "e0", "x01", true},  {true, 3, 5, "e3", "", true},     // no extra for plane 5
      {true, 9, 0, "none", "", true},   {false, 2, 0, "none", "", true},  // past the tables: logged
  };
  // The rows share one shop and nothing is reset between them. After epic skin 4 shows x40 and
  // hides the blade, the common row must itself turn x40 off and the blade on.
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.epic << " skin " << c.skin << " plane " << c.plane);
    shop->isEpicSkins = c.epic;
    shop->SKinSelectedNo = c.skin;
    shop->selectedPlaneNo = c.plane;
    EXPECT_EQ(Label(shop->SetJetSkin()), c.texture);
    EXPECT_EQ(ShownExtra("extras", 'x'), c.extra);
    EXPECT_EQ(world.FindObject("blade")->activeSelf(), c.blade);
  }
  // One warning for each of the last two rows. Plane 5 having no extra is therefore not logged.
  EXPECT_EQ(world.LogTexts(LogType::Warning).size(), 2u);
}

TEST_F(ShopmanagerSkinTest, AnyExtrasRootCanWearAnySkinWithoutTouchingTheEquippedPlane) {
  shop->isEpicSkins = true;
  // Epic skin 1 on plane 0 is the equipped state, so x10 is on before the second tree is touched.
  shop->SKinSelectedNo = 1;
  shop->SetJetSkin();
  EXPECT_EQ(
      Label(shop->ShopObjSetJetSkin(1, 4, world.FindObject("stage")->transform(), 1, world.FindObject("stageBlade"))),
      "e4");
  EXPECT_EQ(ShownExtra("stage", 'y'), "y41");
  EXPECT_FALSE(world.FindObject("stageBlade")->activeSelf());
  EXPECT_EQ(ShownExtra("extras", 'x'), "x10") << "the equipped plane keeps its extra";
  EXPECT_EQ(
      Label(shop->ShopObjSetJetSkin(0, 0, world.FindObject("stage")->transform(), 1, world.FindObject("stageBlade"))),
      "c0");
  EXPECT_EQ(ShownExtra("stage", 'y'), "");
  EXPECT_TRUE(world.FindObject("stageBlade")->activeSelf());
  // The equipped epic skin's extra on the stage; off again on request.
  shop->SetEpicExtras(world.FindObject("stage")->transform(), 0, world.FindObject("stageBlade"), 1);
  // Skin 1 comes from the equipped state, not from the common skin last put on this tree.
  EXPECT_EQ(ShownExtra("stage", 'y'), "y10");
  shop->TurnOffExtras(world.FindObject("stage")->transform());
  EXPECT_EQ(ShownExtra("stage", 'y'), "");
}

}  // namespace
