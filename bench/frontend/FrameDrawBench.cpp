// The cost of drawing one frame of a level offscreen with SDL's software
// renderer at the window's 540 x 960: a course of gate rows, a ground, bombs,
// labels, particles and a HUD canvas.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "engine/testing/World.h"
#include "frontend/draw/FrameDrawer.h"

namespace {

// std::to_string writes floats with six decimals, so 1.6 becomes 1.600000, which JSON accepts for
// any finite value.
std::string Num(float v) { return std::to_string(v); }

// Builds the JSON of one drawable object with the same scale s on all three axes. The mesh and mat
// names are completed to assets/ paths, so each needs a matching file added before the scene
// loads.
std::string Body(const std::string& id, const std::string& mesh, const std::string& mat, float x, float y, float z,
                 float s) {
  return R"({"id": ")" + id + R"(", "transform": {"p": [)" + Num(x) + "," + Num(y) + "," + Num(z) + R"(], "s": [)" +
         Num(s) + "," + Num(s) + "," + Num(s) + R"(]},
    "components": [{"type": "MeshFilter", "fields": {"sharedMesh": {"asset": "assets/)" +
         mesh + R"("}}},
                   {"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "assets/)" +
         mat + R"("}]}}]})";
}

// Joins all objects into one string. The fixed objects come first without a leading comma, so
// everything appended later must start with one. The loops add 60 gates, 60 labels, 30 bombs and a
// canvas with 12 images.
std::string LevelScene() {
  std::string objects = R"(
    {"id": "cam", "tag": "MainCamera", "transform": {"p": [0, 6, -10], "r": [20, 0, 0]}, "components": [{"type": "Camera"}]},
    {"id": "sun", "transform": {"r": [50, -30, 0]}, "components": [{"type": "Light"}]},
    {"id": "ground", "transform": {"p": [0, 0, 80], "s": [14, 1, 200]},
     "components": [{"type": "MeshFilter", "fields": {"sharedMesh": {"asset": "assets/Plane"}}},
                    {"type": "MeshRenderer", "fields": {"sharedMaterials": [{"asset": "assets/Grass"}]}}]},
    {"id": "fx", "transform": {"p": [0, 1, 3]}, "components": [{"type": "ParticleSystem", "fields": {
       "main": {"startLifetime": 3, "startSpeed": 2, "startSize": 0.2}, "emission": {"rateOverTime": 80},
       "shape": {"kind": "Sphere", "radius": 1}}}]})";
  // The counter rises inside the gate's id, before the label reads it, so gate0 goes with label1.
  // The ids stay unique because the prefixes differ.
  int n = 0;
  for (int row = 0; row < 20; ++row) {
    // Rows run from z = 5 to z = 157, which is 5 + 8 * 19.
    const float z = 5.f + 8.f * static_cast<float>(row);
    for (int g = 0; g < 3; ++g) {
      // The three gates stand at x = -3, 0 and 3, the middle one red, under labels x2, x3 and x4.
      const float x = -3.f + 3.f * static_cast<float>(g);
      objects += ", " + Body("gate" + std::to_string(n++), "Cube", g == 1 ? "Red" : "Blue", x, 1, z, 1.6f);
      objects += R"(, {"id": "label)" + std::to_string(n) + R"(", "transform": {"p": [)" + Num(x) + ", 2.5, " + Num(z) +
                 R"(]}, "components": [{"type": "TextMesh", "fields": {"text": "x)" + std::to_string(g + 2) +
                 R"(", "characterSize": 0.4, "fontSize": 12}}]})";
    }
  }
  // Bombs form a block five wide and six deep. Bomb 7 has column 7 % 5 - 2 = 0 and row 7 / 5 = 1,
  // which puts it at x = 0, z = 1.3.
  for (int b = 0; b < 30; ++b)
    objects += ", " + Body("bomb" + std::to_string(b), "Ball", "Red", 0.3f * static_cast<float>(b % 5 - 2), 0.5f,
                           1.f + 0.3f * static_cast<float>(b / 5), 0.3f);
  objects += R"(, {"id": "hud", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
     "components": [{"type": "Canvas"}], "children": [)";
  // The canvas children are a list of their own, so the first takes no comma. Image i sits at x =
  // 90 + 80 * i and shows i * 17, so image 2 is at 250 with the text 34.
  for (int i = 0; i < 12; ++i) {
    if (i) objects += ", ";
    objects += R"({"id": "img)" + std::to_string(i) +
               R"(", "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pos": [)" + std::to_string(90 + 80 * i) +
               R"(, -100], "size": [70, 70]},
       "components": [{"type": "Image"}, {"type": "Text", "fields": {"text": ")" +
               std::to_string(i * 17) + R"(", "fontSize": 30, "alignment": "MiddleCenter", "color": [0, 0, 0, 1]}}]})";
  }
  objects += "]}";
  return R"({"objects": [)" + objects + "]}";
}

void BM_DrawLevelFrame(benchmark::State& state) {
  eng::testing::World world;
  // The file names without .asset.json are the paths the scene refers to.
  world.AddFile("assets/Cube.asset.json", R"({"type": "Mesh", "shape": "cube"})");
  world.AddFile("assets/Ball.asset.json", R"({"type": "Mesh", "shape": "sphere"})");
  world.AddFile("assets/Plane.asset.json", R"({"type": "Mesh", "shape": "plane"})");
  world.AddFile("assets/Red.asset.json", R"({"type": "Material", "color": [0.9, 0.2, 0.2, 1]})");
  world.AddFile("assets/Blue.asset.json", R"({"type": "Material", "color": [0.2, 0.4, 0.9, 1]})");
  world.AddFile("assets/Grass.asset.json", R"({"type": "Material", "color": [0.3, 0.7, 0.3, 1]})");
  world.Load(LevelScene());
  // At 80 particles per second and a lifetime of 3 s, about 240 are alive by then. The world is
  // not stepped again, so every timed pass draws the same state.
  world.Seconds(3);  // particles up to their steady count

  frontend::Look look = frontend::Look::Load(std::string(BOMBRUN_SOURCE_DIR) + "/data");
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  // SDL draws into this memory surface, so no window is needed. The surface must outlive the
  // renderer.
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  {
    // The inner scope ends the drawer's life before the renderer it drew with is destroyed.
    frontend::FrameDrawer drawer(look);
    for (auto _ : state) {
      // Both Draw and EndFrame are inside the timed loop, so the result includes any work done at
      // the end of a frame.
      drawer.Draw(renderer, 540, 960);
      drawer.EndFrame();
    }
    state.counters["triangles"] = drawer.scene().trianglesDrawn();
    state.counters["particles"] = drawer.scene().particlesDrawn();
    // Adds the scene's text count to the canvas graphics count.
    state.counters["texts"] = drawer.scene().textsDrawn() + drawer.canvases().graphicsDrawn();
    // Runs while the renderer still exists, since SDL_DestroyRenderer also frees the textures made
    // with it.
    drawer.text().Clear();
  }
  // The renderer goes first because it targets the surface.
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_DrawLevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace
