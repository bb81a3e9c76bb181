/*
 * Checks which callbacks a behaviour class is listed for, and that the engine calls them in a
 * steady order as behaviours are added and destroyed. The test behaviours append the object's name
 * and the callback to one shared list, so a test lets the first frames pass, clears the list, runs
 * one more frame and compares the list as a whole. The compile-time checks need no world and look
 * at the masks alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/loop/Engine.h"
#include "engine/scene/Reflection.h"
#include "engine/testing/World.h"

using namespace eng;

namespace {

// The list is static and outlives each world, so entries from one test are still there in the next
// until it is cleared.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

class OnlyUpdates : public Behaviour {
 public:
  void Update() override { Calls().push_back(gameObject()->name() + ":Update"); }
};

// Overrides reached through an intermediate class count for the subclass.
class LateBase : public Behaviour {
 public:
  void LateUpdate() override { Calls().push_back(gameObject()->name() + ":LateUpdate"); }
};
class LateChild : public LateBase {};

class HiddenOverride : public Behaviour {
 private:
  void FixedUpdate() override { Calls().push_back(gameObject()->name() + ":FixedUpdate"); }
};

class Quitter : public Behaviour {
 public:
  void OnApplicationQuit() override { Calls().push_back(gameObject()->name() + ":Quit"); }
  void OnApplicationPause(bool paused) override { Calls().push_back(gameObject()->name() + ":Pause"); }
};

using CB = FrameCallback;
// Order and duplicates in the list do not matter, since the bits are or-ed together. Being
// constexpr, the result can be compared in a static_assert.
constexpr Behaviour::CallbackMask Bits(std::initializer_list<CB> cbs) {
  Behaviour::CallbackMask m = 0;
  for (CB c : cbs) m |= Behaviour::Bit(c);
  return m;
}

}  // namespace

ENG_COMPONENT(OnlyUpdates, eng::Behaviour)
ENG_COMPONENT(Quitter, eng::Behaviour)

TEST(CallbackListTest, AClassIsListedForTheCallbacksItOverridesAndAnUnseenOverrideCounts) {
  static_assert(Behaviour::CallbacksOf<OnlyUpdates>() == Bits({CB::Update}));
  static_assert(Behaviour::CallbacksOf<LateChild>() == Bits({CB::LateUpdate}));
  static_assert(Behaviour::CallbacksOf<Quitter>() == Bits({CB::OnApplicationQuit, CB::OnApplicationPause}));
  // A private override cannot be looked at from outside: it is listed.
  static_assert(Behaviour::CallbacksOf<HiddenOverride>() & Behaviour::Bit(CB::FixedUpdate));
  SUCCEED();
}

TEST(CallbackListTest, EveryWayOfMakingABehaviourReachesTheCallbacksItImplements) {
  eng::testing::World world;
  Calls().clear();
  world.Load(R"({"objects": [{"id": "fromScene", "components": [{"type": "OnlyUpdates"}, {"type": "Quitter"}]}]})");
  GameObject* go = world.FindObject("fromScene");
  go->AddComponent<LateChild>();
  auto* byName = world.FindObject("fromScene")->AddComponent("OnlyUpdates");
  ASSERT_NE(byName, nullptr);
  // Made elsewhere and attached: in every list, and still called right.
  go->AttachComponent(std::make_unique<HiddenOverride>());
  world.Frames(2, 0.02f);  // Start in the first frame, callbacks from then on
  Calls().clear();
  world.Frames(1, 0.02f);
  // Update appears twice because the object carries two OnlyUpdates, one from the scene and one
  // added by name. LateUpdate comes from the base class of LateChild, and the 0.02 s frame holds
  // one fixed step.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"fromScene:FixedUpdate", "fromScene:Update", "fromScene:Update",
                                               "fromScene:LateUpdate"}));
  Calls().clear();
  // The pause is delivered inside the next frame, between FixedUpdate and Update, and the updates
  // of that frame still run. Quit is recorded by the Quit() call itself, as no frame follows it.
  world.engine().SetPause(true);
  world.Frames(1, 0.02f);
  world.engine().Quit();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"fromScene:FixedUpdate", "fromScene:Pause", "fromScene:Update",
                                               "fromScene:Update", "fromScene:LateUpdate", "fromScene:Quit"}));
}

TEST(CallbackListTest, ADestroyedBehaviourLeavesTheListsAndTheOthersKeepTheirOrder) {
  eng::testing::World world;
  Calls().clear();
  std::string scene = R"({"objects": [)";
  for (int i = 0; i < 8; ++i)
    scene += std::string(i ? "," : "") + R"({"id": "o)" + std::to_string(i) +
             R"(", "components": [{"type": "OnlyUpdates"}]})";
  world.Load(scene + "]}");
  world.Frames(1);
  // This leaves 0, 4 and 7, with gaps of different lengths between them. Filling a gap with the
  // last entry would put o7 ahead of o4.
  for (int i : {1, 2, 3, 5, 6}) Object::Destroy(world.FindObject("o" + std::to_string(i)));
  world.Frames(1);  // the destroyed still update in this frame
  Calls().clear();
  world.Frames(1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"o0:Update", "o4:Update", "o7:Update"}));
  // The new component is called after o7 although its object stands earlier, so the order follows
  // when a component was added.
  world.FindObject("o4")->AddComponent<OnlyUpdates>();
  world.Frames(1);
  Calls().clear();
  world.Frames(1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"o0:Update", "o4:Update", "o7:Update", "o4:Update"}));
}
