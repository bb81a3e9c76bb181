/*
 * Checks the order of lifecycle callbacks by having a recording behaviour write its label and the
 * callback into a log that is compared as a whole. The fixture owns the log and the world, and a
 * global pointer leads the recorders to the log from SetUp until TearDown. Tests clear the log
 * between stages, so each comparison shows only what the latest calls and frames added.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Reflection.h"
#include "engine/testing/World.h"

using namespace eng;

namespace {
std::vector<std::string>* gLog = nullptr;

class Recorder : public Behaviour {
 public:
  std::string label;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    if (logUpdates) Note("Update");
  }
  void FixedUpdate() override {
    if (logUpdates) Note("FixedUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // Off by default, so that frames add no update entries to the logs compared below.
  bool logUpdates = false;

 private:
  // The world is destroyed after TearDown has cleared the pointer, so recorders that are torn down
  // with it must find the null and stay silent.
  void Note(const char* what) {
    if (gLog) gLog->push_back(label + ":" + what);
  }
};
}  // namespace

ENG_COMPONENT(Recorder, eng::Behaviour)
ENG_FIELDS(Recorder, label, logUpdates)

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gLog = &log; }
  void TearDown() override { gLog = nullptr; }
  std::vector<std::string> log;
  eng::testing::World world;
};

TEST_F(LifecycleTest, AwakeAndEnableInterleavePerComponentAndStartWaitsForTheFirstFrame) {
  world.Load(R"({"objects": [
    {"id": "a", "components": [{"type": "Recorder", "fields": {"label": "a1"}},
                               {"type": "Recorder", "fields": {"label": "a2"}}]},
    {"id": "b", "active": false, "components": [{"type": "Recorder", "fields": {"label": "b"}}]},
    {"id": "c", "components": [{"type": "Recorder", "enabled": false, "fields": {"label": "c"}}]}
  ]})");
  EXPECT_TRUE(world.lastLoadErrors().empty());
  // Object b is inactive and gets no callback at all. Object c is active but its component is
  // disabled, so it gets Awake without OnEnable.
  EXPECT_EQ(log, (std::vector<std::string>{"a1:Awake", "a1:OnEnable", "a2:Awake", "a2:OnEnable", "c:Awake"}));
  log.clear();
  world.Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1:Start", "a2:Start"}));
  log.clear();
  world.FindObject("b")->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"b:Awake", "b:OnEnable"}));
  log.clear();
  world.Find<Recorder>("c")->set_enabled(true);
  world.Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"c:OnEnable", "b:Start", "c:Start"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesReadAbsent) {
  world.Load(R"({"objects": [{"id": "p", "components": [{"type": "Recorder", "fields": {"label": "p"}}],
                 "children": [{"id": "k", "components": [{"type": "Recorder", "fields": {"label": "k"}}]}]}]})");
  world.Frames(1);
  log.clear();
  Ref<GameObject> p = world.FindObject("p");
  Ref<Recorder> k = world.Find<Recorder>("k");
  Object::Destroy(p.get());
  EXPECT_TRUE(p);
  EXPECT_TRUE(log.empty());
  world.Frames(1);
  EXPECT_FALSE(p);
  EXPECT_FALSE(k);
  // The whole tree is disabled before any of it is destroyed, and the parent comes before the
  // child in both passes.
  EXPECT_EQ(log, (std::vector<std::string>{"p:OnDisable", "k:OnDisable", "p:OnDestroy", "k:OnDestroy"}));
}
