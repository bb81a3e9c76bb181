// The engine at the scale of a full level: hundreds to thousands of trigger
// colliders (gate rows, obstacles, targets) and tweens. Every case reports
// its cost as a share of the 16.7 ms frame budget ("budget%"), so that a
// change can be read against what one frame of the game may spend.
//
// Goals: a whole frame with 1000 triggers and 1000 tweens under 170 us
// (about 1% of the budget), a scene load of 1000 colliders under 2 ms, and
// costs that grow no faster than n log n from 100 to 5000.

#include <benchmark/benchmark.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneLoader.h"
#include "engine/storage/json/Json.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60;

// A rocket flying down the road at a constant speed, moved by its transform.
class BenchFlyer : public eng::Behaviour {
 public:
  float speed = 20;
  void Update() override {
    eng::Transform* t = transform();
    eng::Vec3 p = t->position();
    p.z += speed * eng::Time::deltaTime();
    if (p.z > 500) p.z = 0;
    t->set_position(p);
  }
};

// A road of `n` trigger boxes in gate rows of four across (x in -3..3), a
// row every 0.5 units of z, plus `decor` plain objects for tweens and one
// kinematic rocket that flies through the rows.
std::string RoadScene(int n, int decor, bool rocket = true) {
  std::string s = R"({"objects": [)";
  bool first = true;
  auto add = [&](const std::string& obj) {
    if (!first) s += ",";
    first = false;
    s += obj;
  };
  for (int i = 0; i < n; ++i) {
    const float x = -3.f + 2.f * static_cast<float>(i % 4);
    const float z = 0.5f * static_cast<float>(i / 4);
    add(R"({"id": "g)" + std::to_string(i) + R"(", "transform": {"p": [)" + std::to_string(x) + ", 0, " +
        std::to_string(z) +
        R"(]}, "components": [{"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1.5, 1, 0.1]}}]})");
  }
  for (int i = 0; i < decor; ++i)
    add(R"({"id": "d)" + std::to_string(i) + R"(", "transform": {"p": [0, 5, )" + std::to_string(i) + "]}}");
  if (rocket)
    add(R"({"id": "Rocket", "transform": {"p": [0, 0, -1]}, "components": [
          {"type": "BoxCollider", "fields": {"size": [0.5, 0.5, 0.5]}},
          {"type": "Rigidbody", "fields": {"isKinematic": true, "useGravity": false}},
          {"type": "BenchFlyer"}]})");
  return s + "]}";
}

// The live objects whose names start with `prefix`, in creation order (one
// walk, so that setting up a case stays cheap next to what it measures).
std::vector<eng::GameObject*> Named(char prefix) {
  std::vector<eng::GameObject*> out;
  for (eng::GameObject* go : eng::Runtime::Get().GameObjects(false))
    if (!go->name().empty() && go->name()[0] == prefix) out.push_back(go);
  return out;
}

void StartTweens(const std::vector<eng::GameObject*>& decor) {
  float i = 0;
  for (eng::GameObject* go : decor)
    eng::tw::LocalMoveY(go->transform(), 6, 1.f + 0.001f * i++).SetLoops(-1, eng::tw::LoopType::Yoyo);
}

// Times the body by hand and reports it as a share of the frame budget.
template <class F>
double Timed(F&& f) {
  const auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void ReportBudget(benchmark::State& state, double seconds) {
  state.counters["budget%"] =
      benchmark::Counter(100.0 * seconds / kFrameBudgetSeconds, benchmark::Counter::kAvgIterations);
}

void Sizes(benchmark::internal::Benchmark* b) { b->Arg(100)->Arg(1000)->Arg(5000); }

// One physics step's trigger detection over a road of static triggers.
void BM_ContactCheck(benchmark::State& state) {
  eng::testing::World world;
  const int n = static_cast<int>(state.range(0));
  world.Load(RoadScene(n, 0));
  world.Frames(2);
  double total = 0;
  for (auto _ : state) total += Timed([] { eng::PhysicsWorld::Get().DetectContacts(); });
  ReportBudget(state, total);
  state.SetComplexityN(n);
}
BENCHMARK(BM_ContactCheck)->Apply(Sizes)->Complexity();

// A whole frame of 1/60 s: n triggers, n looping tweens and the rocket.
void BM_FrameWithTriggersAndTweens(benchmark::State& state) {
  eng::testing::World world;
  const int n = static_cast<int>(state.range(0));
  world.Load(RoadScene(n, n));
  StartTweens(Named('d'));
  world.Frames(3);
  double total = 0;
  for (auto _ : state) total += Timed([&] { world.Frames(1); });
  ReportBudget(state, total);
  state.SetComplexityN(n);
}
BENCHMARK(BM_FrameWithTriggersAndTweens)->Apply(Sizes)->Complexity();

// Loading a scene of n trigger colliders from its parsed file (build the
// objects, Awake, OnEnable, register the colliders); unloading the scene
// before is not timed.
void BM_SceneLoadColliders(benchmark::State& state) {
  eng::testing::World world;
  const int n = static_cast<int>(state.range(0));
  const eng::JsonValue doc = eng::JsonValue::parse(RoadScene(n, 0, false));
  double total = 0;
  for (auto _ : state) {
    world.Load(R"({"objects": []})");
    total += Timed([&] { eng::SceneLoader::LoadScene(doc, "bench scene", "Bench", -1); });
  }
  ReportBudget(state, total);
  state.SetComplexityN(n);
}
BENCHMARK(BM_SceneLoadColliders)->Apply(Sizes)->Complexity();

// The same from the file's text: parsing, building, and dropping the parsed
// document; unloading the previous copy before is not timed.
void BM_SceneLoadCollidersFromText(benchmark::State& state) {
  eng::testing::World world;
  const int n = static_cast<int>(state.range(0));
  const std::string scene = RoadScene(n, 0, false);
  double total = 0;
  for (auto _ : state) {
    world.Load(R"({"objects": []})");
    total += Timed([&] { world.Load(scene); });
  }
  ReportBudget(state, total);
  state.SetComplexityN(n);
}
BENCHMARK(BM_SceneLoadCollidersFromText)->Apply(Sizes)->Complexity();

// Swapping a loaded road for a fresh copy from its text: the unload of the
// previous copy and the load above, as a scene change costs.
void BM_SceneSwapCollidersFromText(benchmark::State& state) {
  eng::testing::World world;
  const int n = static_cast<int>(state.range(0));
  const std::string scene = RoadScene(n, 0, false);
  world.Load(scene);
  double total = 0;
  for (auto _ : state) total += Timed([&] { world.Load(scene); });
  ReportBudget(state, total);
  state.SetComplexityN(n);
}
BENCHMARK(BM_SceneSwapCollidersFromText)->Apply(Sizes)->Complexity();

// The JSON parse alone of the same text, and the parsed document's teardown,
// to read the two cases above against.
void BM_SceneTextParse(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const std::string scene = RoadScene(n, 0, false);
  double total = 0;
  for (auto _ : state) {
    total += Timed([&] {
      eng::JsonValue doc;
      benchmark::DoNotOptimize(eng::json::Parse(scene, doc));
    });
  }
  ReportBudget(state, total);
  state.SetComplexityN(n);
}
BENCHMARK(BM_SceneTextParse)->Apply(Sizes)->Complexity();

// Destroying every collider object of a loaded road at once (the frame's
// destroy pass); the load is not timed.
void BM_MassDestroy(benchmark::State& state) {
  eng::testing::World world;
  const int n = static_cast<int>(state.range(0));
  const std::string scene = RoadScene(n, 0, false);
  double total = 0;
  for (auto _ : state) {
    world.Load(scene);
    const std::vector<eng::GameObject*> all = Named('g');
    total += Timed([&] {
      for (eng::GameObject* go : all) eng::Object::Destroy(go);
      eng::Runtime::Get().ProcessDestroys(0);
    });
  }
  ReportBudget(state, total);
  state.SetComplexityN(n);
}
BENCHMARK(BM_MassDestroy)->Apply(Sizes)->Complexity()->Iterations(20);

// Killing the tweens of n targets one target at a time.
void BM_KillTweensByTarget(benchmark::State& state) {
  eng::testing::World world;
  const int n = static_cast<int>(state.range(0));
  world.Load(RoadScene(0, n, false));
  const std::vector<eng::GameObject*> decor = Named('d');
  std::vector<eng::Transform*> targets;
  for (eng::GameObject* go : decor) targets.push_back(go->transform());
  double total = 0;
  for (auto _ : state) {
    StartTweens(decor);
    total += Timed([&] {
      for (eng::Transform* t : targets) eng::tw::Kill(t);
    });
    world.Frames(1);
  }
  ReportBudget(state, total);
  state.SetComplexityN(n);
}
BENCHMARK(BM_KillTweensByTarget)->Apply(Sizes)->Complexity()->Iterations(20);

}  // namespace

ENG_COMPONENT_NAMED(BenchFlyer, eng::Behaviour, "BenchFlyer")
ENG_FIELDS(BenchFlyer, speed)
