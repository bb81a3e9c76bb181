// The base scene's developer toggles: each flips its part of the scene and
// tints its button, and a second press puts everything back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/buildings/BaseBuilding.h"
#include "base/PlayerBase.h"
#include "devtools/checkmanager.h"
#include "engine/loop/Application.h"
#include "engine/testing/World.h"
#include "tests/support/ProjectData.h"

namespace {

// Presses the toggles of a checkmanager, row by row, and checks both the switched part and the
// tinted button. SetUp builds the scene as JSON, with one image object per toggle so that the
// wiring follows checkmanager::kToggles, and the small helpers read results back from the world by
// object name. In the test a table row joins a toggle index, the method to press and a check of
// the switched-off state; the index selects both the IsOn flag and the image. The rows share one
// scene, so a row has to undo its change before the next one starts.
struct CheckManagerScene : ::testing::Test {
  eng::testing::World world{test_support::ProjectDataConfig()};
  checkmanager* cm = nullptr;

  void SetUp() override {
    std::string images;
    // Entries after the first bring their own comma: i = 0 gives {"ref": "img0#Image"} and i = 1
    // gives ,{"ref": "img1#Image"}. The text lands inside the brackets of HighLightColor, where a
    // leading comma would break the JSON.
    for (int i = 0; i < checkmanager::kToggles; ++i)
      images += std::string(i ? "," : "") + R"({"ref": "img)" + std::to_string(i) + R"(#Image"})";
    std::string imageObjects;
    // These objects follow the checkmanager object in the same array, so here even the first one
    // starts with a comma. The ids must match the refs built above, while the names are what Tint
    // looks up.
    for (int i = 0; i < checkmanager::kToggles; ++i)
      imageObjects += R"(,{"id": "img)" + std::to_string(i) + R"(", "name": "Img)" + std::to_string(i) +
                      R"(", "components": [{"type": "Image"}]})";
    world.Load(R"({"objects": [
      {"id": "light", "name": "Light", "components": [{"type": "Light"}]},
      {"id": "base", "name": "BaseObj", "components": [{"type": "FPSDisplay"}]},
      {"id": "pbase", "name": "PlayerBaseObj", "components": [{"type": "PlayerBase"}]},
      {"id": "b1", "name": "Building1", "components": [{"type": "MeshRenderer"},
        {"type": "BaseBuilding", "fields": {"_buildingParts": [{"ref": "b1#MeshRenderer"}]}}]},
      {"id": "b2", "name": "Building2", "components": [{"type": "MeshRenderer"},
        {"type": "BaseBuilding", "fields": {"_buildingParts": [{"ref": "b2#MeshRenderer"}]}}]},
      {"id": "timer", "name": "Timer"}, {"id": "ui", "name": "UI"},
      {"id": "w1", "name": "Water1"}, {"id": "w2", "name": "Water2"},
      {"id": "shield", "name": "Shield"}, {"id": "env", "name": "Environment"},
      {"id": "cm", "name": "Checks", "components": [{"type": "checkmanager", "fields": {
        "DirLight": {"ref": "light#Light"}, "BaseObject": {"ref": "base"}, "PlayerBaseObject": {"ref": "pbase"},
        "Base": {"ref": "base#FPSDisplay"}, "PlayerBase": {"ref": "pbase#PlayerBase"},
        "baseBld": [{"ref": "b1#BaseBuilding"}, {"ref": "b2#BaseBuilding"}],
        "Changemat": {"asset": "assets/base/materials/Locked"}, "orgMat": {"asset": "assets/base/materials/SegmentDone0"}, "timer": {"ref": "timer"}, "UI": {"ref": "ui"},
        "WaterObj": [{"ref": "w1"}, {"ref": "w2"}], "sheildObj": {"ref": "shield"}, "environObj": {"ref": "env"},
        "HighLightColor": [)" +
               images + R"(]}}]})" + imageObjects + "]}");
    // The streamed message is evaluated only when the assertion fails, so front() is not called on
    // an empty list.
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    world.Frames(1);
    cm = world.Find<checkmanager>("Checks");
  }
  bool Active(const char* name) { return world.FindObject(name)->activeSelf(); }
  BaseBuilding* Building(const char* name) { return world.Find<BaseBuilding>(name); }
  // The material a building's part is drawn with.
  std::string Drawn(const char* name) {
    // A part without a material reads as an empty path, which makes a comparison with a material
    // path fail instead of dereferencing null.
    eng::Material* m = world.Find<eng::MeshRenderer>(name)->material();
    return m ? m->assetPath() : std::string();
  }
  eng::Color Tint(int i) { return world.Find<eng::Image>("Img" + std::to_string(i))->color; }
};

}  // namespace

TEST_F(CheckManagerScene, EachToggleSwitchesItsPartOffAndBackAndTintsItsButton) {
  struct Case {
    const char* name;
    int toggle;
    // std::function calls a pointer to member on its first argument, so a row can name
    // &checkmanager::Timer directly without a lambda.
    std::function<void(checkmanager&)> press;
    std::function<bool()> isOff;  // the part as the first press leaves it
  };
  auto* light = world.Find<eng::Light>("Light");
  // The checks hold references and look at the scene anew on each call, so one lambda serves
  // before the press, after it and after the second press.
  const std::vector<Case> cases = {
      {"LightGrey", 0, &checkmanager::LightGrey, [&] { return light->color == eng::Color(0.5f, 0.5f, 0.5f, 1); }},
      {"LightOff", 1, &checkmanager::LightOff, [&] { return !light->enabled(); }},
      {"OVBaseObj", 2, &checkmanager::OVBaseObj, [&] { return !Active("BaseObj"); }},
      {"PLBaseObj", 3, &checkmanager::PLBaseObj, [&] { return !Active("PlayerBaseObj"); }},
      {"StopMatCk", 4, &checkmanager::StopMatCk,
       [&] { return !Building("Building1")->canCheck && !Building("Building2")->canCheck; }},
      {"AllBuildings", 5, &checkmanager::AllBuildings, [&] { return !Active("Building1") && !Active("Building2"); }},
      {"OVBaseScrp", 6, &checkmanager::OVBaseScrp, [&] { return !cm->Base->enabled(); }},
      {"PLBaseScrp", 7, &checkmanager::PLBaseScrp, [&] { return !cm->PlayerBase->enabled(); }},
      {"Timer", 8, &checkmanager::Timer, [&] { return !Active("Timer"); }},
      {"PressUI", 9, &checkmanager::PressUI, [&] { return !Active("UI"); }},
      {"StopAction", 10, &checkmanager::StopAction,
       [&] { return world.Find<PlayerBase>("PlayerBaseObj")->StopAction; }},
      {"ChangeMat", 11, &checkmanager::ChangeMat,
       [&] { return Drawn("Building1") == "base/materials/Locked" && Drawn("Building2") == "base/materials/Locked"; }},
      {"Water", 12, &checkmanager::Water, [&] { return !Active("Water1") && !Active("Water2"); }},
      {"Target30", 13, &checkmanager::Target30, [&] { return eng::Application::targetFrameRate == 30; }},
      {"ShieldBtn", 14, &checkmanager::ShieldBtn, [&] { return !Active("Shield"); }},
      {"Envi", 15, &checkmanager::Envi, [&] { return !Active("Environment"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // If the part already counted as off, the check after the press would pass without the toggle
    // doing anything. This also catches a change that an earlier row left behind.
    ASSERT_FALSE(c.isOff());
    c.press(*cm);
    EXPECT_TRUE(cm->IsOn(c.toggle));
    EXPECT_TRUE(c.isOff());
    EXPECT_EQ(Tint(c.toggle), eng::Color(0, 1, 0, 1));
    c.press(*cm);
    EXPECT_FALSE(cm->IsOn(c.toggle));
    EXPECT_FALSE(c.isOff());
    EXPECT_EQ(Tint(c.toggle), eng::Color(1, 1, 1, 1));
  }
  // For this toggle, isOff() turning false only shows that the rate is no longer 30, so the exact
  // value is checked separately.
  EXPECT_EQ(eng::Application::targetFrameRate, 60) << "Target30 twice ends at 60 frames per second";
}
