/*
 * Checks the helper that keeps one instance of a component, using small components made for the
 * test. Claim keeps the first instance across scene loads and removes a refused copy, either with
 * its whole object or as a component only; Register lasts for one scene and leaves a refused copy
 * in place. Each keeper calls the helper from Awake, so loading a scene is enough to settle which
 * one stays. Static counters then show how many were set up and how many helper components still
 * run.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene/Reflection.h"
#include "engine/testing/World.h"
#include "foundation/events/FirstInstance.h"

namespace firstinstance_test {

// Two once-per-run components that differ only in what a refused copy takes
// with it; each shares its object with a helper that counts its frames.
class WholeObjectKeeper : public eng::Behaviour {
 public:
  static inline eng::Ref<WholeObjectKeeper> Instance;
  static inline int setUps = 0;
  std::string label;
  void Awake() override {
    // A refused copy returns before its setup, so setUps counts accepted instances only.
    if (!FirstInstance::Claim(Instance, this)) return;
    ++setUps;
  }
};

class ComponentOnlyKeeper : public eng::Behaviour {
 public:
  static inline eng::Ref<ComponentOnlyKeeper> Instance;
  static inline int setUps = 0;
  std::string label;
  void Awake() override {
    if (!FirstInstance::Claim(Instance, this, FirstInstance::Refused::ComponentOnly)) return;
    ++setUps;
  }
};

// A once-per-scene component: it registers, it is not kept across loads.
class SceneKeeper : public eng::Behaviour {
 public:
  static inline eng::Ref<SceneKeeper> Instance;
  std::string label;
  bool registered = false;
  // Keeps the result, so a test can tell the registered component from one that was refused but
  // still exists.
  void Awake() override { registered = FirstInstance::Register(Instance, this); }
};

class FrameCounter : public eng::Behaviour {
 public:
  // Shared by all counters: one frame adds 1 for each helper that is still running.
  static inline int frames = 0;
  void Update() override { ++frames; }
};

}  // namespace firstinstance_test

// The quoted names are the ones the scenes below use as component types.
ENG_COMPONENT_NAMED(firstinstance_test::WholeObjectKeeper, eng::Behaviour, "FirstInstanceTestWholeObjectKeeper")
ENG_FIELDS(firstinstance_test::WholeObjectKeeper, label)
ENG_COMPONENT_NAMED(firstinstance_test::ComponentOnlyKeeper, eng::Behaviour, "FirstInstanceTestComponentOnlyKeeper")
ENG_FIELDS(firstinstance_test::ComponentOnlyKeeper, label)
ENG_COMPONENT_NAMED(firstinstance_test::SceneKeeper, eng::Behaviour, "FirstInstanceTestSceneKeeper")
ENG_FIELDS(firstinstance_test::SceneKeeper, label)
ENG_COMPONENT_NAMED(firstinstance_test::FrameCounter, eng::Behaviour, "FirstInstanceTestFrameCounter")

namespace {

using namespace firstinstance_test;

// The label serves both as the object's id and as the keeper's field, so a test can find the
// object and also recognise the instance by it.
std::string SceneWith(const std::string& keeperType, const std::string& label) {
  return R"({"objects": [{"id": ")" + label + R"(", "components": [
    {"type": ")" +
         keeperType + R"(", "fields": {"label": ")" + label + R"("}},
    {"type": "FirstInstanceTestFrameCounter"}]}]})";
}

class FirstInstanceTest : public ::testing::Test {
 protected:
  // Static counters survive from test to test, so they start from zero here.
  void SetUp() override {
    WholeObjectKeeper::setUps = 0;
    ComponentOnlyKeeper::setUps = 0;
    FrameCounter::frames = 0;
  }
  eng::testing::World world;
};

TEST_F(FirstInstanceTest, TheFirstStaysAcrossLoadsAndARefusedCopyTakesItsWholeObjectAtOnce) {
  world.Load(SceneWith("FirstInstanceTestWholeObjectKeeper", "First"));
  world.Load(SceneWith("FirstInstanceTestWholeObjectKeeper", "Second"));
  // Checked before any frame runs: the refused object has to be gone as soon as the load returns.
  EXPECT_EQ(world.FindObject("Second"), nullptr);
  ASSERT_NE(world.FindObject("First"), nullptr);
  ASSERT_TRUE(WholeObjectKeeper::Instance);
  EXPECT_EQ(WholeObjectKeeper::Instance->label, "First");
  EXPECT_EQ(WholeObjectKeeper::setUps, 1);
  world.Frames(1);
  // Only the first object's helper runs: the copy's went with its object.
  EXPECT_EQ(FrameCounter::frames, 1);
}

TEST_F(FirstInstanceTest, ARefusedComponentOnlyCopyLeavesItsObjectAndNeighbours) {
  world.Load(SceneWith("FirstInstanceTestComponentOnlyKeeper", "First"));
  world.Load(SceneWith("FirstInstanceTestComponentOnlyKeeper", "Second"));
  eng::GameObject* second = world.FindObject("Second");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetComponent<ComponentOnlyKeeper>(), nullptr);
  EXPECT_NE(second->GetComponent<FrameCounter>(), nullptr);
  EXPECT_EQ(ComponentOnlyKeeper::Instance->label, "First");
  EXPECT_EQ(ComponentOnlyKeeper::setUps, 1);
  world.Frames(1);
  // One frame gives 2: the helper on the kept first object and the one on the second object, which
  // lost only its keeper.
  EXPECT_EQ(FrameCounter::frames, 2);
}

TEST_F(FirstInstanceTest, AnInstanceOnItsWayOutDoesNotKeepANewcomerAway) {
  world.Load(SceneWith("FirstInstanceTestWholeObjectKeeper", "First"));
  // No frame runs between this call and the next load, so the newcomer arrives when the old
  // instance has only just been marked for destruction.
  eng::Object::Destroy(WholeObjectKeeper::Instance->gameObject());
  world.Load(SceneWith("FirstInstanceTestWholeObjectKeeper", "Second"));
  world.Frames(1);
  ASSERT_TRUE(WholeObjectKeeper::Instance);
  EXPECT_EQ(WholeObjectKeeper::Instance->label, "Second");
  // Both instances passed Claim, one after the other, so the setup ran twice.
  EXPECT_EQ(WholeObjectKeeper::setUps, 2);
  EXPECT_EQ(world.FindObject("First"), nullptr);
}

TEST_F(FirstInstanceTest, ASceneInstanceRegistersTheFirstOfItsSceneAndGoesWithTheScene) {
  // Both keepers are in one scene; A is listed first and is the one registered.
  world.Load(R"({"objects": [
    {"id": "A", "components": [{"type": "FirstInstanceTestSceneKeeper", "fields": {"label": "A"}}]},
    {"id": "B", "components": [{"type": "FirstInstanceTestSceneKeeper", "fields": {"label": "B"}}]}]})");
  ASSERT_TRUE(SceneKeeper::Instance);
  EXPECT_EQ(SceneKeeper::Instance->label, "A");
  eng::GameObject* b = world.FindObject("B");
  ASSERT_NE(b, nullptr) << "a refused newcomer is left as it is";
  // B keeps its component and only learns from the result that it was not registered.
  EXPECT_FALSE(b->GetComponent<SceneKeeper>()->registered);
  EXPECT_TRUE(world.FindObject("A")->GetComponent<SceneKeeper>()->registered);

  world.Load(SceneWith("FirstInstanceTestSceneKeeper", "C"));
  EXPECT_EQ(world.FindObject("A"), nullptr) << "nothing is kept across a load";
  ASSERT_TRUE(SceneKeeper::Instance);
  // The load removed A, so C finds the place free although A was never destroyed explicitly.
  EXPECT_EQ(SceneKeeper::Instance->label, "C");

  // As with Claim, an instance marked for destruction must not block the next one, even with no
  // frame in between.
  eng::Object::Destroy(SceneKeeper::Instance->gameObject());
  world.Load(SceneWith("FirstInstanceTestSceneKeeper", "D"));
  ASSERT_TRUE(SceneKeeper::Instance);
  EXPECT_EQ(SceneKeeper::Instance->label, "D");
}

}  // namespace
