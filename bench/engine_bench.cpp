// Frame-loop, scene-load and Instantiate costs of the engine core.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Template.h"
#include "engine/testing/World.h"

namespace {
class Spinner : public eng::Behaviour {
 public:
  // The template benchmark sets no fields, so its copies keep this 90, while SceneOf writes 45.
  float speed = 90;
  void Update() override { transform()->Rotate(eng::Vec3(0, speed * eng::Time::deltaTime(), 0)); }
};

// Builds the scene text for n root objects, o0 to o(n-1), each with one spinner; n = 0 gives an
// empty but valid list.
std::string SceneOf(int n) {
  std::string s = R"({"objects": [)";
  for (int i = 0; i < n; ++i) {
    if (i) s += ",";
    s +=
        R"({"id": "o)" + std::to_string(i) + R"(", "components": [{"type": "BenchSpinner", "fields": {"speed": 45}}]})";
  }
  return s + "]}";
}
}  // namespace

// The registered name has to match the "type" string in the scene and template texts above and
// below.
ENG_COMPONENT_NAMED(Spinner, eng::Behaviour, "BenchSpinner")
ENG_FIELDS(Spinner, speed)

static void BM_FrameWithUpdatingBehaviours(benchmark::State& state) {
  eng::testing::World world;
  world.Load(SceneOf(static_cast<int>(state.range(0))));
  // One frame runs before timing, so first-frame work such as Start stays out of the measurement.
  world.Frames(1);
  for (auto _ : state) world.Frames(1);
  // Counts one item per object and frame: 10 iterations over 100 objects report 1000.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingBehaviours)->Arg(100)->Arg(1000);

static void BM_LoadScene(benchmark::State& state) {
  eng::testing::World world;
  const std::string scene = SceneOf(static_cast<int>(state.range(0)));
  // From the second pass on, a load also replaces the scene left by the previous one.
  for (auto _ : state) world.Load(scene);
}
BENCHMARK(BM_LoadScene)->Arg(200);

static void BM_InstantiateTemplate(benchmark::State& state) {
  eng::testing::World world;
  std::string children;
  for (int i = 0; i < 20; ++i)
    children += std::string(i ? "," : "") + R"({"id": "c)" + std::to_string(i) +
                R"(", "components": [{"type": "BenchSpinner"}]})";
  world.AddFile("templates/row.tpl.json", R"({"root": {"id": "r", "children": [)" + children + "]}}");
  world.Load(R"({"objects": []})");
  auto* tpl = dynamic_cast<eng::Template*>(eng::AssetDatabase::Get().Load("templates/row"));
  for (auto _ : state) {
    // Each pass builds and tears down a root with 20 children, so the time covers both and copies
    // do not pile up.
    eng::GameObject* copy = eng::Object::Instantiate(tpl->root());
    eng::Object::DestroyImmediate(copy);
  }
}
BENCHMARK(BM_InstantiateTemplate);
