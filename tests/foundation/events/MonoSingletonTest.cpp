/*
 * Loads small JSON scenes into a test world to check which copy of a singleton survives when a
 * later scene brings another. Each scene pairs the singleton with a second component whose update
 * counter shows whether an object lived long enough to run a frame. The counters are static, so
 * they add up across all copies and have to be zeroed before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Reflection.h"
#include "engine/testing/World.h"
#include "foundation/events/MonoSingleton.h"

using namespace eng;

namespace monosingleton_test {

// A singleton with a second component on its object, to show that a refused
// copy's whole object goes at once.
class Manager : public MonoSingleton<Manager> {
 public:
  std::string label;
  static inline int initCount = 0;

 protected:
  void InitSingleton() override { ++initCount; }
};

class Helper : public Behaviour {
 public:
  static inline int updates = 0;
  void Update() override { ++updates; }
};

}  // namespace monosingleton_test

ENG_COMPONENT_NAMED(monosingleton_test::Manager, eng::Behaviour, "MonoSingletonTestManager")
ENG_FIELDS(monosingleton_test::Manager, label)
ENG_COMPONENT_NAMED(monosingleton_test::Helper, eng::Behaviour, "MonoSingletonTestHelper")

namespace {

using monosingleton_test::Helper;
using monosingleton_test::Manager;

// The label serves as object id and as field value, so FindObject and Instance()->label can be
// checked against the same word.
std::string SceneWithManager(const std::string& label) {
  return R"({"objects": [{"id": ")" + label + R"(", "components": [
    {"type": "MonoSingletonTestManager", "fields": {"label": ")" +
         label + R"("}},
    {"type": "MonoSingletonTestHelper"}]}]})";
}

class MonoSingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Manager::initCount = 0;
    Helper::updates = 0;
  }
  eng::testing::World world;
};

TEST_F(MonoSingletonTest, ReadingTheInstanceBeforeOneExistsLogsTheErrorAndGivesNone) {
  EXPECT_EQ(Manager::Instance(), nullptr);
  EXPECT_EQ(world.LogTexts(LogType::Error),
            std::vector<std::string>{"monosingleton_test::Manager MonoSingleton Not Found"});
}

TEST_F(MonoSingletonTest, TheFirstInstanceStaysAcrossSceneLoadsAndALaterOneIsDestroyedAtOnce) {
  world.Load(SceneWithManager("First"));
  ASSERT_NE(Manager::Instance(), nullptr);
  EXPECT_EQ(Manager::Instance()->label, "First");
  EXPECT_EQ(Manager::initCount, 1);
  world.Frames(1);
  EXPECT_EQ(Helper::updates, 1);

  world.Load(SceneWithManager("Second"));
  // Gone before any frame: its helper never runs.
  EXPECT_EQ(world.FindObject("Second"), nullptr);
  EXPECT_NE(world.FindObject("First"), nullptr);
  EXPECT_EQ(Manager::Instance()->label, "First");
  EXPECT_EQ(Manager::initCount, 1);
  world.Frames(1);
  // One update from the first frame plus one from this frame makes 2; a surviving second helper
  // would have made it 3.
  EXPECT_EQ(Helper::updates, 2);
  EXPECT_TRUE(world.LogTexts(LogType::Error).empty());
}

TEST_F(MonoSingletonTest, OnceTheInstanceIsDestroyedTheNextOneRegisters) {
  world.Load(SceneWithManager("First"));
  // Destroy leaves the object in place for now, so the old instance must already stop counting as
  // the holder, or the second copy would be refused.
  Object::Destroy(Manager::Instance()->gameObject());
  // Still pending destruction when the next scene's copy arrives.
  world.Load(SceneWithManager("Second"));
  world.Frames(1);
  ASSERT_NE(Manager::Instance(), nullptr);
  EXPECT_EQ(Manager::Instance()->label, "Second");
  // Both copies were accepted in turn, so each ran its init once: 1 + 1 = 2.
  EXPECT_EQ(Manager::initCount, 2);
  EXPECT_EQ(world.FindObject("First"), nullptr);
}

}  // namespace
