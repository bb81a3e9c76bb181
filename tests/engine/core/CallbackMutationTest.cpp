// Callbacks that destroy, deactivate or create objects while the engine walks
// them, and other edges of the lifecycle and of scene loads.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/reflect/TypeRegistry.h"
#include "engine/routine/Routine.h"
#include "engine/scene/AssetDatabase.h"
#include "engine/scene/MediaAssets.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"

using namespace eng;

namespace {
// Records from Awake whether a component and an object that stand later in the scene file can
// already be found.
struct Finder : Behaviour {
  static bool foundComponent, foundObject;
  void Awake() override;
};
struct Target : Behaviour {};
bool Finder::foundComponent = false, Finder::foundObject = false;
void Finder::Awake() {
  foundComponent = Object::FindObjectOfType<Target>() != nullptr;
  foundObject = GameObject::Find("B") != nullptr;
}

// Notes the frame of its Awake and of two waits begun there, a coroutine's NextFrame and an Invoke
// with no delay. The value -1 means that it has not happened yet.
struct SwapWaiter : Behaviour {
  static int awakeFrame, resumedFrame, invokedFrame;
  void Awake() override {
    awakeFrame = Time::frameCount();
    StartCoroutine(Run());
    Invoke("Hit", 0);
  }
  Routine Run() {
    co_await NextFrame{};
    resumedFrame = Time::frameCount();
  }
  void Hit() { invokedFrame = Time::frameCount(); }
};
int SwapWaiter::awakeFrame = -1, SwapWaiter::resumedFrame = -1, SwapWaiter::invokedFrame = -1;

// Asks for the destruction of an object that is already being destroyed, so the second request
// arrives in the middle of the first.
struct SelfKiller : Behaviour {
  void OnDestroy() override { Object::DestroyImmediate(gameObject()); }
};
// Removes itself while its object is being deactivated and the component after it has yet to be
// told.
struct SelfRemover : Behaviour {
  void OnDisable() override { Object::DestroyImmediate(this); }
};
// Switches its object off while that object is still being activated, before the components after
// it have had their turn.
struct Hider : Behaviour {
  void OnEnable() override { gameObject()->SetActive(false); }
};
// Stands after the disruptive component on each object and shows whether the engine still treats
// it properly. Tick never ends by itself and adds one per resume, so a count that stands still
// means the coroutine was stopped.
struct LifeCounter : Behaviour {
  int awakes = 0, disables = 0, ticks = 0;
  void Awake() override { ++awakes; }
  void OnDisable() override { ++disables; }
  void Start() override { StartCoroutine(Tick()); }
  Routine Tick() {
    for (;;) {
      co_await NextFrame{};
      ++ticks;
    }
  }
};
// Creates an object in the middle of an unload and keeps no pointer to it, so only the engine can
// clean it up.
struct Spawner : Behaviour {
  void OnDestroy() override { new GameObject("Orphan"); }
};
}  // namespace

ENG_COMPONENT(Finder, eng::Behaviour)
ENG_COMPONENT(Target, eng::Behaviour)
ENG_COMPONENT(SwapWaiter, eng::Behaviour)
ENG_METHODS(SwapWaiter, Hit)
ENG_COMPONENT(SelfKiller, eng::Behaviour)
ENG_COMPONENT(SelfRemover, eng::Behaviour)
ENG_COMPONENT(Hider, eng::Behaviour)
ENG_COMPONENT(LifeCounter, eng::Behaviour)
ENG_COMPONENT(Spawner, eng::Behaviour)

TEST(CallbackMutationTest, AwakeFindsObjectsFurtherDownTheSceneFile) {
  // The flags are static and may be left over from an earlier run, so they are cleared before the
  // load that runs Awake.
  Finder::foundComponent = Finder::foundObject = false;
  eng::testing::World world;
  world.Load(R"({"objects": [{"id": "A", "components": [{"type": "Finder"}]},
                             {"id": "B", "components": [{"type": "Target"}]}]})");
  // A comes first in the file, so this holds only if B and its Target exist before A's Awake runs.
  EXPECT_TRUE(Finder::foundComponent);
  EXPECT_TRUE(Finder::foundObject);
}

TEST(CallbackMutationTest, WaitsBegunInANewScenesAwakeNeverFireInTheSwapFrame) {
  SwapWaiter::awakeFrame = SwapWaiter::resumedFrame = SwapWaiter::invokedFrame = -1;  // also when repeated
  eng::testing::World world;
  world.AddFile("build.json", R"(["scenes/A.scene.json", "scenes/B.scene.json"])");
  world.AddFile("scenes/A.scene.json", R"({"objects": [{"id": "x"}]})");
  world.AddFile("scenes/B.scene.json", R"({"objects": [{"id": "w", "components": [{"type": "SwapWaiter"}]}]})");
  ASSERT_TRUE(world.BootFromData());
  world.Frames(1);
  // This only requests the load. The swap happens during the next frame, which is why Awake is
  // expected to see that frame's number.
  SceneManager::LoadScene(1);
  world.Frames(1);
  const int swapFrame = Time::frameCount();
  EXPECT_EQ(SwapWaiter::awakeFrame, swapFrame);
  // If the swap happens in frame n, Awake reads n and both waits must read n + 1. A wait begun in
  // Awake must not be served by what is left of frame n.
  EXPECT_EQ(SwapWaiter::resumedFrame, -1);
  EXPECT_EQ(SwapWaiter::invokedFrame, -1);
  world.Frames(1);
  EXPECT_EQ(SwapWaiter::resumedFrame, swapFrame + 1);
  EXPECT_EQ(SwapWaiter::invokedFrame, swapFrame + 1);
}

TEST(CallbackMutationTest, CallbacksThatDestroyOrDeactivateTheirOwnObjectLeaveTheRestConsistent) {
  eng::testing::World world;
  // OnDestroy destroying its own object at once, with another behaviour after it.
  world.Load(R"({"objects": [{"id": "A", "components": [{"type": "SelfKiller"}, {"type": "LifeCounter"}]},
                             {"id": "B", "components": [{"type": "SelfRemover"}, {"type": "LifeCounter"}]},
                             {"id": "C", "components": [{"type": "Hider"}, {"type": "LifeCounter"}]}]})");
  // The handle reads as empty once the object is gone, where a raw pointer would dangle after the
  // frame.
  Ref<GameObject> a = world.FindObject("A");
  Object::Destroy(a.get());
  world.Frames(1);
  EXPECT_FALSE(a);

  // OnDisable removing its own component: the next behaviour is still disabled
  // and its routines stop.
  auto* counter = world.Find<LifeCounter>("B");
  world.Frames(2);
  const int ticks = counter->ticks;
  // SelfRemover destroys itself inside this call, yet the LifeCounter after it must get its
  // OnDisable exactly once.
  world.FindObject("B")->SetActive(false);
  EXPECT_EQ(counter->disables, 1);
  world.Frames(3);
  EXPECT_EQ(counter->ticks, ticks);

  // OnEnable deactivating the object: the later component gets no Awake until
  // the object is active again.
  auto* late = world.Find<LifeCounter>("C");
  // Hider switched C off before the turn of LifeCounter came, and the frames run since then must
  // not have awakened it either.
  EXPECT_EQ(late->awakes, 0);
}

TEST(CallbackMutationTest, ObjectsMadeWhileASceneUnloadsGoWithIt) {
  eng::testing::World world;
  world.AddFile("build.json", R"(["scenes/A.scene.json", "scenes/B.scene.json", "scenes/C.scene.json"])");
  world.AddFile("scenes/A.scene.json", R"({"objects": [{"id": "s", "components": [{"type": "Spawner"}]}]})");
  world.AddFile("scenes/B.scene.json", R"({"objects": [{"id": "b"}]})");
  world.AddFile("scenes/C.scene.json", R"({"objects": [{"id": "c"}]})");
  ASSERT_TRUE(world.BootFromData());
  // Leaving scene A runs the Spawner's OnDestroy, which creates Orphan. After a second swap the
  // object must not be found, so it cannot have ended up anywhere that outlasts scene loads.
  SceneManager::LoadScene(1);
  world.Frames(1);
  SceneManager::LoadScene(2);
  world.Frames(1);
  EXPECT_EQ(GameObject::Find("Orphan"), nullptr);
}

TEST(CallbackMutationTest, AnUnreadableSceneKeepsTheCurrentOne) {
  eng::testing::World world;
  // Index 1 is a valid entry of the build list, but no file is added for it, so the load fails at
  // reading and not at the index.
  world.AddFile("build.json", R"(["scenes/A.scene.json", "scenes/Missing.scene.json"])");
  world.AddFile("scenes/A.scene.json", R"({"objects": [{"id": "keep"}]})");
  ASSERT_TRUE(world.BootFromData());
  SceneManager::LoadScene(1);
  world.Frames(1);
  EXPECT_NE(world.FindObject("keep"), nullptr);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "A");
  ASSERT_EQ(world.LogTexts(LogType::Error).size(), 1u);
}

TEST(CallbackMutationTest, AssetsCannotBeDestroyed) {
  eng::testing::World world;
  world.AddFile("assets/d.asset.json", R"({"type": "TextAsset", "fields": {"text": "kept"}})");
  auto* a = AssetDatabase::Get().Load("d");
  ASSERT_NE(a, nullptr);
  Object::Destroy(a);
  Object::DestroyImmediate(a);
  // Destroy takes effect at the end of a frame, so a frame must pass before the asset is loaded
  // again and its text checked. The two warnings below match the two calls, one deferred and one
  // immediate.
  world.Frames(1);
  EXPECT_EQ(dynamic_cast<TextAsset*>(AssetDatabase::Get().Load("d"))->text, "kept");
  EXPECT_EQ(world.LogTexts(LogType::Warning),
            (std::vector<std::string>{"Destroying assets is not permitted to avoid data loss.",
                                      "Destroying assets is not permitted to avoid data loss."}));
}

TEST(CallbackMutationTest, ACopyWithoutAParentStandsWhereTheOriginalStands) {
  eng::testing::World world;
  world.Load(R"({"objects": [{"id": "p", "transform": {"p": [10, 0, 0], "s": [2, 2, 2]},
                              "children": [{"id": "kid", "transform": {"p": [1, 0, 0]}}]}]})");
  GameObject* kid = world.FindObject("kid");
  GameObject* copy = Object::Instantiate(kid);
  // The kid's local x of 1 is doubled by the parent's scale and moved by 10, giving a world x of
  // 12. The copy has no parent, so its own transform must hold 12 and a scale of 2.
  EXPECT_TRUE(copy->transform()->position() == kid->transform()->position());
  EXPECT_TRUE(copy->transform()->lossyScale() == Vec3(2, 2, 2));
  // Found by name until the end of the frame, like every lookup.
  Object::Destroy(copy);
  EXPECT_EQ(GameObject::Find("kid(Clone)"), copy);
  world.Frames(1);
  EXPECT_EQ(GameObject::Find("kid(Clone)"), nullptr);
}

// Comparing with an empty list, and not just checking the size, makes a failure print the names
// that clash.
TEST(TypeRegistryTest, EveryRegisteredTypeNameBelongsToOneType) {
  // Scene files name types; two types under one name would build the wrong one.
  EXPECT_EQ(reflect::TypeRegistry::Get().duplicates(), std::vector<std::string>{});
}
