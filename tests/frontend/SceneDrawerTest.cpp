/*
 * Draws small JSON scenes into an offscreen picture and judges the scene drawer by the pixels and
 * by its counts of triangles, particles and texts. A test usually passes its objects to Load,
 * which adds the camera and the light, then calls Draw and reads the picture. The drawer is not
 * handed the world: Draw reaches the engine's scene and RenderSettings by itself, so a changed
 * light, renderer or setting shows at the next Draw without another frame. Pixels and counts
 * belong to the latest Draw.
 */
#include <gtest/gtest.h>

#include <string>

#include "OffscreenTarget.h"
#include "engine/camera/Light.h"
#include "engine/camera/RenderSettings.h"
#include "engine/camera/Renderer.h"
#include "engine/testing/World.h"
#include "frontend/draw/SceneDrawer.h"
#include "frontend/draw/SdlColor.h"

using frontend::testing::Describe;
using frontend::testing::Near;
using frontend::testing::OffscreenTarget;

namespace {

// A camera at z -5 looking along +z at whatever the test adds.
class SceneDrawerTest : public ::testing::Test {
 protected:
  // Must run before a scene is loaded: scenes name these assets by path without the ending, so
  // "assets/Cube" means assets/Cube.asset.json.
  void SetUp() override {
    world.AddFile("assets/Cube.asset.json", R"({"type": "Mesh", "shape": "cube"})");
    world.AddFile("assets/Red.asset.json", R"({"type": "Material", "color": [1, 0, 0, 1]})");
    world.AddFile("assets/Blue.asset.json", R"({"type": "Material", "color": [0, 0, 1, 1]})");
    world.AddFile("assets/Sky.asset.json", R"({"type": "Material", "color": [0.2, 0.4, 0.6, 1]})");
  }
  // Builds a unit cube on the camera's axis. The name becomes the id that world.Find looks up, and
  // the material must be one that SetUp has added. The face towards the camera is half a unit
  // nearer than z: at z 0 it is 4.5 away, not 5.
  static std::string Cube(const std::string& name, const std::string& material, float z) {
    return R"({"id": ")" + name + R"(", "transform": {"p": [0, 0, )" + std::to_string(z) + R"(]},
      "components": [{"type": "MeshFilter", "fields": {"sharedMesh": {"asset": "assets/Cube"}}},
                     {"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "assets/)" +
           material + R"("}]}}]})";
  }
  // Takes JSON objects joined by commas, with no comma at either end; an empty string leaves just
  // the camera and the light. With the default rotation the light shines along +z, the way the
  // camera looks. A failed assertion returns from Load only, so the calling test still runs on.
  void Load(const std::string& objects, const std::string& lightRotation = "[0, 0, 0]") {
    world.Load(R"({"objects": [
      {"id": "cam", "tag": "MainCamera", "transform": {"p": [0, 0, -5]}, "components": [{"type": "Camera"}]},
      {"id": "sun", "transform": {"r": )" +
               lightRotation + R"(}, "components": [{"type": "Light"}]})" + (objects.empty() ? "" : ", " + objects) +
               "]}");
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    world.Frames(1);
  }
  SDL_Color Centre() const { return target.At(OffscreenTarget::kWidth / 2, OffscreenTarget::kHeight / 2); }

  eng::testing::World world;
  OffscreenTarget target;
};

TEST_F(SceneDrawerTest, SkyIsTheSkyMaterialElseTheLooksAndNoCameraIsDark) {
  // Nothing is loaded yet, so there is no camera and the picture takes noCameraColor.
  target.Draw();
  EXPECT_TRUE(Near(Centre(), frontend::ToSdl(target.drawer().look().noCameraColor))) << Describe(Centre());
  Load(Cube("c", "Sky", 1000));  // a far cube only to hold the sky material
  target.Draw();
  EXPECT_TRUE(Near(Centre(), frontend::ToSdl(target.drawer().look().skyColor))) << Describe(Centre());
  // The sky material is reached through the cube that holds it. Its colour 0.2, 0.4, 0.6 times 255
  // gives the 51, 102, 153 expected below.
  eng::RenderSettings::set_skybox(world.Find<eng::MeshRenderer>("c")->sharedMaterial());
  target.Draw();
  EXPECT_TRUE(Near(Centre(), SDL_Color{51, 102, 153, 255})) << Describe(Centre());
}

// A face turned to the light shows its material's colour; turned away, the
// ambient share of it.
TEST_F(SceneDrawerTest, MaterialColourWithLambertShading) {
  Load(Cube("c", "Red", 0));
  target.Draw();
  EXPECT_TRUE(Near(Centre(), SDL_Color{255, 0, 0, 255})) << Describe(Centre());
  // A cube's face is two triangles, so an odd count would mean a face drawn by half.
  EXPECT_EQ(target.drawer().scene().trianglesDrawn() % 2, 0);

  // Half a turn about y makes the light shine along -z, against the camera's view, so the visible
  // face is turned away from it.
  world.Find<eng::Light>("sun")->transform()->set_eulerAngles(eng::Vec3(0, 180, 0));
  target.Draw();
  // Adding 0.5 rounds to the nearest step: an ambient of 0.35 would give 89.25, so 89.
  const int ambient = static_cast<int>(255 * target.drawer().look().ambient + 0.5f);
  EXPECT_TRUE(Near(Centre(), SDL_Color{static_cast<Uint8>(ambient), 0, 0, 255})) << Describe(Centre());
}

// The blue cube is nearer but comes first in the scene. Painting in scene order would leave red on
// top, so the test passes only if depth decides.
TEST_F(SceneDrawerTest, NearerObjectsCoverFartherOnesWhateverTheirOrder) {
  Load(Cube("near", "Blue", 0) + ", " + Cube("far", "Red", 3));
  target.Draw();
  EXPECT_TRUE(Near(Centre(), SDL_Color{0, 0, 255, 255})) << Describe(Centre());
}

TEST_F(SceneDrawerTest, DisabledRendererAndObjectBehindTheCameraAreNotDrawn) {
  // One cube is in view but gets disabled, the other is enabled but 15 units behind the camera. A
  // count of zero needs both rules to work.
  Load(Cube("off", "Red", 0) + ", " + Cube("behind", "Blue", -20));
  world.Find<eng::MeshRenderer>("off")->set_enabled(false);
  target.Draw();
  EXPECT_EQ(target.drawer().scene().trianglesDrawn(), 0);
}

TEST_F(SceneDrawerTest, FogFadesDistantSurfacesIntoItsColour) {
  Load(Cube("c", "Red", 0));
  eng::RenderSettings::set_fog(true);
  eng::RenderSettings::set_fogColor(eng::Color(0, 1, 0, 1));
  eng::RenderSettings::set_fogStartDistance(0);
  // The end lies before the face, so the fog is complete there and no red is left.
  eng::RenderSettings::set_fogEndDistance(4);  // the face is 4.5 away
  target.Draw();
  EXPECT_TRUE(Near(Centre(), SDL_Color{0, 255, 0, 255})) << Describe(Centre());
  // Now 4.5 is less than half a percent of the way to the end, so red stays close to 255; 240
  // leaves some room.
  eng::RenderSettings::set_fogEndDistance(1000);
  target.Draw();
  EXPECT_GT(Centre().r, 240);
}

TEST_F(SceneDrawerTest, ParticlesAndTextsAreDrawn) {
  // With no rate and no speed, the burst at time 0 gives exactly three particles that stay at the
  // origin, in the centre of the picture.
  Load(R"({"id": "fx", "components": [{"type": "ParticleSystem", "fields": {
            "main": {"startSpeed": 0, "startSize": 0.5, "startColor": [1, 1, 0, 1]},
            "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 3}]}}}]},
          {"id": "label", "transform": {"p": [0, 1.5, 0]},
           "components": [{"type": "TextMesh", "fields": {"text": "x2", "color": [1, 1, 1, 1]}}]})");
  world.Frames(2);
  target.Draw();
  EXPECT_EQ(target.drawer().scene().particlesDrawn(), 3);
  EXPECT_EQ(target.drawer().scene().textsDrawn(), 1);
  EXPECT_TRUE(Near(Centre(), SDL_Color{255, 255, 0, 255})) << Describe(Centre());
  // The label sits above the centre: some white pixels there.
  int white = 0;
  // The label is 1.5 up at a depth of 5, where 480 pixels span about 2.9 units: some 248 pixels
  // above the centre, near y 232. The yellow particles have no blue, so they never count as white.
  for (int y = 100; y < 400; ++y)
    for (int x = 150; x < 390; ++x) white += Near(target.At(x, y), SDL_Color{255, 255, 255, 255}, 20);
  EXPECT_GT(white, 20);
}

// A gate's label sits on its face, its anchor a little behind the face's
// front: it is still drawn over the face.
TEST_F(SceneDrawerTest, ALabelWrittenOnAPanelShowsInFrontOfIt) {
  // Scaled to 0.1, the panel has its front at z -0.05. The label at 0.3 is thus 0.35 behind it,
  // and a plain comparison of depths would hide the text.
  Load(R"({"id": "panel", "transform": {"p": [0, 0, 0], "s": [4, 4, 0.1]},
           "components": [{"type": "MeshFilter", "fields": {"sharedMesh": {"asset": "assets/Cube"}}},
                          {"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "assets/Red"}]}}]},
          {"id": "label", "transform": {"p": [0, 0, 0.3]},
           "components": [{"type": "TextMesh", "fields": {"text": "BOMB", "fontSize": 8, "color": [1, 1, 1, 1]}}]})");
  target.Draw();
  int white = 0, red = 0;
  // The panel reaches 2 units to each side, more than the camera sees at this depth, so the whole
  // window lies on it and what is not text should be red.
  for (int y = 380; y < 580; ++y)
    for (int x = 120; x < 420; ++x) {
      white += Near(target.At(x, y), SDL_Color{255, 255, 255, 255}, 20);
      red += Near(target.At(x, y), SDL_Color{255, 0, 0, 255}, 20);
    }
  EXPECT_GT(white, 100) << "the label is drawn over the panel";
  EXPECT_GT(red, 1000) << "around the label the panel shows";
}

// Labels far off shrink out of sight instead of piling up at the smallest
// size; one passing the camera does not fill the picture.
TEST_F(SceneDrawerTest, TextsTooSmallOrTooLargeAreLeftOut) {
  struct Case {
    float z;
    float hidePixels;
    int drawn;
  };
  // A limit of 0 keeps even the label 305 units away; a limit of 8 drops that one but keeps the
  // label at 10 units. The last label is 0.4 in front of the camera and is dropped for its size
  // although the limit is 0.
  for (const Case& c : {Case{5, 0, 1}, Case{300, 0, 1}, Case{300, 8, 0}, Case{5, 8, 1}, Case{-4.6f, 0, 0}}) {
    frontend::Look look;
    look.worldTextHidePixels = c.hidePixels;
    // The look is handed over when a target is made, so each case needs its own instead of the
    // fixture's.
    OffscreenTarget own(look);
    Load(R"({"id": "label", "transform": {"p": [0, 0, )" + std::to_string(c.z) + R"(]},
             "components": [{"type": "TextMesh", "fields": {"text": "+5", "fontSize": 16}}]})");
    own.Draw();
    EXPECT_EQ(own.drawer().scene().textsDrawn(), c.drawn) << c.z << " " << c.hidePixels;
  }
}

// A ground reaching far past the picture on every side covers the lower
// half evenly: its triangles are cut before they reach the rasterizer.
TEST_F(SceneDrawerTest, AHugeGroundFillsTheLowerHalfEvenly) {
  world.AddFile("assets/Plane.asset.json", R"({"type": "Mesh", "shape": "plane"})");
  // The rotation of 90 about x points the light straight down, so the ground is fully lit and its
  // blue stays at 255.
  Load(R"({"id": "ground", "transform": {"p": [0, -1, 0], "s": [200000, 1, 200000]},
           "components": [{"type": "MeshFilter", "fields": {"sharedMesh": {"asset": "assets/Plane"}}},
                          {"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "assets/Blue"}]}}]})",
       "[90, 0, 0]");
  target.Draw();
  int off = 0;
  // Starting at 600 keeps clear of the horizon at 480. The steps of 7 give 52 rows of 78 samples,
  // and a single one off the colour fails the test.
  for (int y = 600; y < OffscreenTarget::kHeight; y += 7)
    for (int x = 0; x < OffscreenTarget::kWidth; x += 7) off += !Near(target.At(x, y), SDL_Color{0, 0, 255, 255});
  EXPECT_EQ(off, 0);
}

// A particle just in front of the camera stays a small square.
TEST_F(SceneDrawerTest, AParticleNearTheCameraStaysSmall) {
  // At a depth of 0.5 one unit spans about 1660 pixels, more than the picture's height, so without
  // the limit in the look this particle would cover everything.
  Load(R"({"id": "fx", "transform": {"p": [0, 0, -4.5]}, "components": [{"type": "ParticleSystem", "fields": {
            "main": {"startSpeed": 0, "startSize": 1, "startColor": [1, 1, 0, 1]},
            "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 1}]}}}]})");
  world.Frames(2);
  target.Draw();
  ASSERT_EQ(target.drawer().scene().particlesDrawn(), 1);
  int yellow = 0;
  for (int y = 0; y < OffscreenTarget::kHeight; ++y)
    for (int x = 0; x < OffscreenTarget::kWidth; ++x) yellow += Near(target.At(x, y), SDL_Color{255, 255, 0, 255});
  // The 2 extra pixels allow for rounding at the square's edges.
  const int side = static_cast<int>(target.drawer().look().particleMaxPixels) + 2;
  EXPECT_GT(yellow, 0);
  EXPECT_LE(yellow, side * side);
}

}  // namespace

namespace {

// Objects wholly beside, above or below the picture are passed over before
// their triangles are made; one that reaches into it by a corner is drawn.
// (The camera sees about 1.6 units to either side and 2.9 up and down at
// the cube's depth of 5.)
TEST_F(SceneDrawerTest, OnlyObjectsThatReachIntoThePictureMakeTriangles) {
  struct Case {
    float x, y;
    bool drawn;
  };
  // The cube at x 2 begins at 1.5. Its front, at depth 4.5, lies outside the 1.44 seen there, but
  // its back, at 5.5, is inside 1.76, so just its side shows. The cube at x 3 begins at 2.5 and
  // stays outside at both depths. The heights 3.3 and 4.5 work the same way: 2.8 is inside the
  // 3.19 seen at the back, 4 is not.
  const Case cases[] = {
      {0, 0, true},  {2, 0, true},   {-2, 0, true},    {0, 3.3f, true},   {0, -3.3f, true},
      {3, 0, false}, {-3, 0, false}, {0, 4.5f, false}, {0, -4.5f, false}, {3, 4.5f, false},
  };
  std::string objects;
  for (std::size_t i = 0; i < std::size(cases); ++i)
    objects += std::string(i ? ", " : "") + R"({"id": "c)" + std::to_string(i) + R"(", "transform": {"p": [)" +
               std::to_string(cases[i].x) + ", " + std::to_string(cases[i].y) + R"(, 0]},
      "components": [{"type": "MeshFilter", "fields": {"sharedMesh": {"asset": "assets/Cube"}}},
                     {"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "assets/Red"}]}}]})";
  Load(objects);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // All cubes stay loaded, but one renderer is enabled per pass, so the counts below belong to
    // case i alone.
    for (std::size_t k = 0; k < std::size(cases); ++k)
      world.Find<eng::MeshRenderer>("c" + std::to_string(k))->set_enabled(k == i);
    const Case& c = cases[i];
    target.Draw();
    const int triangles = target.drawer().scene().trianglesDrawn();
    int red = 0;
    // A loose test for red instead of Near, as the cubes at the border show a side the light does
    // not face, which is darker than the material.
    for (int y = 0; y < OffscreenTarget::kHeight; y += 2)
      for (int x = 0; x < OffscreenTarget::kWidth; x += 2) red += target.At(x, y).r > 100 && target.At(x, y).b < 60;
    EXPECT_EQ(triangles > 0, c.drawn) << c.x << ", " << c.y << ": " << triangles << " triangles";
    EXPECT_EQ(red > 0, c.drawn) << c.x << ", " << c.y << ": " << red << " red pixels";
  }
}

// The drawer walks down from the root objects: an inactive object hides
// what it holds, and an active child of an active parent shows.
TEST_F(SceneDrawerTest, AnInactiveParentHidesItsChildren) {
  // Leaves its object open: the strings below close the child, its list and the parent.
  const std::string cube = R"("components": [{"type": "MeshFilter", "fields": {"sharedMesh": {"asset": "assets/Cube"}}},
                     {"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "assets/Red"}]}}])";
  Load(R"({"id": "holder", "active": false, "children": [{"id": "inner", "transform": {"p": [0, 0, 0]}, )" + cube +
       R"(}]}, {"id": "shown", "children": [{"id": "visible", "transform": {"p": [0, 0, 0]}, )" + cube + "}]}");
  target.Draw();
  EXPECT_TRUE(Near(Centre(), SDL_Color{255, 0, 0, 255}) || Centre().r > 100) << Describe(Centre());
  // The count of one cube, since holder is still inactive. The last check compares it with the
  // other cube, which stands in the same place.
  const int both = target.drawer().scene().trianglesDrawn();
  world.Find<eng::Transform>("shown")->gameObject()->SetActive(false);
  target.Draw();
  EXPECT_EQ(target.drawer().scene().trianglesDrawn(), 0) << "both parents inactive";
  // Find has to reach an inactive object here. The child's own flag was never changed, so waking
  // the parent is enough.
  world.Find<eng::Transform>("holder")->gameObject()->SetActive(true);
  target.Draw();
  EXPECT_EQ(target.drawer().scene().trianglesDrawn(), both) << "the other child shows the same cube";
}

}  // namespace
