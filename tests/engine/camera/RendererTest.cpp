/*
 * Loads small scenes into a test world and checks two results of running them: the materials that
 * mesh renderers hand out and the log of labels drawn through the GUI. One test compares two
 * renderers that name the same material asset, the other runs frames with a behaviour that draws a
 * label and later stops. Each test builds its own world, while the label log is reached through a
 * global accessor and read after the frames have run.
 */
#include <gtest/gtest.h>

#include "engine/camera/Renderer.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Reflection.h"
#include "engine/testing/World.h"
#include "engine/ui/GUI.h"

using namespace eng;

TEST(RendererTest, MaterialInstancesArePerRendererAndLeaveTheSharedAssetAlone) {
  eng::testing::World world;
  world.AddFile("assets/materials/stone.asset.json", R"({"type": "Material", "color": [0.5, 0.5, 0.5, 1]})");
  world.Load(R"({"objects": [
    {"id": "a", "components": [{"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "materials/stone"}]}}]},
    {"id": "b", "components": [{"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "materials/stone"}]}}]}]})");
  ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
  auto* a = world.Find<MeshRenderer>("a");
  auto* b = world.Find<MeshRenderer>("b");
  Material* shared = a->sharedMaterial();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared, b->sharedMaterial());
  // Both calls to material() must give the same copy, or the 0.4 set here would be missing from
  // the read that follows.
  a->material()->SetFloat("_DissolveAmount", 0.4f);
  EXPECT_FLOAT_EQ(a->material()->GetFloat("_DissolveAmount"), 0.4f);
  EXPECT_FALSE(shared->HasProperty("_DissolveAmount"));
  EXPECT_FALSE(b->material()->HasProperty("_DissolveAmount"));
  EXPECT_NE(a->material(), b->material());
  EXPECT_EQ(a->material()->name(), "stone (Instance)");
}

namespace {
class Hud : public Behaviour {
 public:
  bool draw = true;
  void OnGUI() override {
    if (draw)
      GUI::Label(Rect(10, 10, 200, 40), "16.7 ms (60 fps)", GUIStyle{24, TextAnchor::UpperLeft, Color(1, 1, 0, 1)});
  }
};
}  // namespace
ENG_COMPONENT(Hud, eng::Behaviour)

TEST(GuiLabelTest, LabelsOfTheLatestPassAreRecordedAndAFrameWithoutOneClearsThem) {
  eng::testing::World world;
  world.Load(R"({"objects": [{"id": "h", "components": [{"type": "Hud"}]}]})");
  world.Frames(3);
  ASSERT_EQ(GuiLog::Get().labels().size(), 1u);
  EXPECT_EQ(GuiLog::Get().labels()[0].text, "16.7 ms (60 fps)");
  EXPECT_EQ(GuiLog::Get().labels()[0].style.fontSize, 24);
  // Three frames left one label, not three, since the log holds only the latest pass; one frame
  // without drawing must therefore empty it.
  world.Find<Hud>("h")->draw = false;
  world.Frames(1);
  EXPECT_TRUE(GuiLog::Get().labels().empty());
}
