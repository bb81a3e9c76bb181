/*
 * Checks a dispatcher asset that keeps callbacks by integer key in three separate phases, and the
 * observer component that calls them as frames run. A test loads the asset from a file added to
 * the test world, subscribes listeners that record their calls, runs frames of chosen lengths and
 * compares the record. One test calls the handlers directly; others load a scene whose observer
 * refers to the same asset, so that subscriptions made through the fixture's pointer reach the
 * observer.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/AssetDatabase.h"
#include "engine/testing/World.h"
#include "engine/time/Time.h"
#include "foundation/events/OstrinUpdateDispatcherSO.h"
#include "foundation/events/OstrinUpdateObserver.h"

using namespace eng;

namespace {

constexpr const char* kObserverScene = R"({"objects": [
  {"id": "UpdateObserver", "components": [
    {"type": "OstrinUpdateObserver", "fields": {"_dispatcher": {"asset": "UpdateDispatcher"}}}]}]})";

class OstrinUpdateDispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The file has to be in the world before the load, and its name has to match the asset that
    // kObserverScene refers to.
    world.AddFile("assets/UpdateDispatcher.asset.json", R"({"type": "OstrinUpdateDispatcherSO"})");
    dispatcher = dynamic_cast<OstrinUpdateDispatcherSO*>(AssetDatabase::Get().Load("UpdateDispatcher"));
    ASSERT_NE(dispatcher, nullptr);
  }
  // A callback that notes its label and the time it was given.
  Listener<float> Note(std::string label) {
    // Only the label is recorded; the float is dropped, so the test of the step times builds its
    // own listener.
    return Listener<float>([this, label](float) { calls.push_back(label); });
  }
  std::vector<std::string> TakeCalls() {
    // Swapping leaves the shared list empty, so the next step is compared on its own calls alone.
    std::vector<std::string> taken;
    taken.swap(calls);
    return taken;
  }

  eng::testing::World world;
  OstrinUpdateDispatcherSO* dispatcher = nullptr;
  std::vector<std::string> calls;
};

TEST_F(OstrinUpdateDispatcherTest, SubscribingPreparesTheDispatcherOnceAndALaterSubscriptionUnderAKeyReplacesIt) {
  int readyRaised = 0;
  dispatcher->OnIsReady += [&] { ++readyRaised; };
  EXPECT_FALSE(dispatcher->IsReady());

  dispatcher->SubscribeForUpdate(7, Note("first"));
  dispatcher->SubscribeForUpdate(7, Note("second"));
  // Key 3 is subscribed after key 7 but listed before it below, which shows that the order follows
  // the keys and not the time of subscription.
  dispatcher->SubscribeForUpdate(3, Note("other"));
  dispatcher->UnsubscribeFromUpdate(99);      // never subscribed: nothing happens
  dispatcher->UnsubscribeFromFixedUpdate(7);  // other phase: nothing happens
  EXPECT_TRUE(dispatcher->IsReady());
  EXPECT_EQ(readyRaised, 1);

  std::vector<int> keys;
  for (const auto& h : *dispatcher->UpdateHandlers()) {
    keys.push_back(h.key);
    h.callback.fn(0.f);
  }
  EXPECT_EQ(keys, (std::vector<int>{3, 7}));
  EXPECT_EQ(TakeCalls(), (std::vector<std::string>{"other", "second"}));
  EXPECT_TRUE(dispatcher->FixedUpdateHandlers()->empty());

  // Clear empties every phase and the dispatcher stays ready.
  dispatcher->SubscribeForLateUpdate(1, Note("late"));
  dispatcher->Clear();
  EXPECT_TRUE(dispatcher->IsReady());
  EXPECT_TRUE(dispatcher->UpdateHandlers()->empty());
  EXPECT_TRUE(dispatcher->LateUpdateHandlers()->empty());
  // A further Init on a prepared dispatcher must not raise OnIsReady again.
  dispatcher->Init();
  EXPECT_EQ(readyRaised, 1);
}

TEST_F(OstrinUpdateDispatcherTest, TheObserverPreparesTheDispatcherAndCallsEachPhaseWithItsStepTime) {
  int readyRaised = 0;
  dispatcher->OnIsReady += [&] { ++readyRaised; };
  world.Load(kObserverScene);
  EXPECT_TRUE(world.lastLoadErrors().empty());
  EXPECT_EQ(readyRaised, 1);

  std::vector<std::string> heard;
  auto note = [&](std::string phase) {
    return Listener<float>([&heard, phase](float t) { heard.push_back(phase + " " + std::to_string(t)); });
  };
  dispatcher->SubscribeForUpdate(1, note("update"));
  dispatcher->SubscribeForFixedUpdate(1, note("fixed"));
  dispatcher->SubscribeForLateUpdate(1, note("late"));
  Time::set_fixedDeltaTime(0.02f);
  // 0.05 holds two steps of 0.02 with 0.01 left over, so the fixed callback runs twice, and it
  // gets 0.02 while the other two get the frame's 0.05.
  world.Frames(1, 0.05f);  // two physics steps fit in the frame
  EXPECT_EQ(heard, (std::vector<std::string>{"fixed 0.020000", "fixed 0.020000", "update 0.050000", "late 0.050000"}));
}

// A change made by a callback during a step: who runs in that step and who
// in the next. The subscribers have keys 1, 2 and 3 and run in that order.
struct WalkCase {
  const char* what;
  std::function<void(OstrinUpdateDispatcherSO&, void (OstrinUpdateDispatcherSO::*subscribe)(int, Listener<float>),
                     void (OstrinUpdateDispatcherSO::*unsubscribe)(int),
                     const std::function<Listener<float>(std::string)>&)>
      changeDuringStep;  // run once by subscriber 1
  std::vector<std::string> thisStep;
  std::vector<std::string> nextStep;
};

// Member pointers let the same cases run against each pair of subscribe and unsubscribe methods.
struct Phase {
  const char* name;
  void (OstrinUpdateDispatcherSO::*subscribe)(int, Listener<float>);
  void (OstrinUpdateDispatcherSO::*unsubscribe)(int);
};

TEST_F(OstrinUpdateDispatcherTest, AStepCallsTheSubscribersAsTheyStoodWhenItBeganLessThoseRemovedSince) {
  // Replacing counts as a removal and an addition: with "1 replaces 2" the old 2 is dropped at
  // once and 2' waits, giving 1, 3 and then 1, 2', 3. A subscriber that removes itself has already
  // been called, so it still shows in that step.
  const std::vector<WalkCase> cases = {
      {"1 unsubscribes itself", [](auto& d, auto, auto unsub, auto&) { (d.*unsub)(1); }, {"1", "2", "3"}, {"2", "3"}},
      {"1 unsubscribes 2", [](auto& d, auto, auto unsub, auto&) { (d.*unsub)(2); }, {"1", "3"}, {"1", "3"}},
      {"1 unsubscribes 3", [](auto& d, auto, auto unsub, auto&) { (d.*unsub)(3); }, {"1", "2"}, {"1", "2"}},
      {"1 subscribes 0",
       [](auto& d, auto sub, auto, auto& note) { (d.*sub)(0, note("0")); },
       {"1", "2", "3"},
       {"0", "1", "2", "3"}},
      {"1 replaces 2",
       [](auto& d, auto sub, auto, auto& note) { (d.*sub)(2, note("2'")); },
       {"1", "3"},
       {"1", "2'", "3"}},
  };
  const std::vector<Phase> phases = {
      {"update", &OstrinUpdateDispatcherSO::SubscribeForUpdate, &OstrinUpdateDispatcherSO::UnsubscribeFromUpdate},
      {"fixed", &OstrinUpdateDispatcherSO::SubscribeForFixedUpdate,
       &OstrinUpdateDispatcherSO::UnsubscribeFromFixedUpdate},
      {"late", &OstrinUpdateDispatcherSO::SubscribeForLateUpdate, &OstrinUpdateDispatcherSO::UnsubscribeFromLateUpdate},
  };
  Time::set_fixedDeltaTime(0.02f);
  world.Load(kObserverScene);
  world.Frames(1, 0.02f);  // Start runs; one physics step per frame from here on
  const std::function<Listener<float>(std::string)> note = [this](std::string label) { return Note(label); };

  for (const auto& phase : phases) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(phase.name) + ": " + c.what);
      // The first listener of the previous case refers to that case's own `changed` flag, so it
      // must be gone before another frame runs.
      dispatcher->Clear();
      bool changed = false;
      (dispatcher->*phase.subscribe)(1, Listener<float>([&, this](float) {
                                       calls.push_back("1");
                                       // The change is made in the first step only, so the second
                                       // step shows its lasting effect.
                                       if (changed) return;
                                       changed = true;
                                       c.changeDuringStep(*dispatcher, phase.subscribe, phase.unsubscribe, note);
                                     }));
      (dispatcher->*phase.subscribe)(2, Note("2"));
      (dispatcher->*phase.subscribe)(3, Note("3"));
      world.Frames(1, 0.02f);
      EXPECT_EQ(TakeCalls(), c.thisStep);
      world.Frames(1, 0.02f);
      EXPECT_EQ(TakeCalls(), c.nextStep);
    }
  }
}

TEST_F(OstrinUpdateDispatcherTest, ASecondObserverFromALaterSceneDestroysItselfAndCallbacksRunOncePerStep) {
  world.Load(kObserverScene);
  world.Frames(1);
  int updates = 0;
  dispatcher->SubscribeForUpdate(1, Listener<float>([&](float) { ++updates; }));

  world.Load(kObserverScene);  // the next scene brings its own observer
  world.Frames(1);
  // One call for one frame; two active observers would have made it 2.
  EXPECT_EQ(updates, 1);
  std::vector<OstrinUpdateObserver*> observers = Object::FindObjectsOfType<OstrinUpdateObserver>();
  ASSERT_EQ(observers.size(), 1u);
  EXPECT_EQ(observers[0], OstrinUpdateObserver::_instance.get());
  // The survivor lives in the persistent scene, which is why loading the next scene did not remove
  // it.
  EXPECT_EQ(observers[0]->gameObject()->sceneId(), Runtime::Get().persistentSceneId());
  world.Frames(2);
  EXPECT_EQ(updates, 3);
}

TEST_F(OstrinUpdateDispatcherTest, AnObserverWithoutADispatcherSaysSoAndTheGameGoesOn) {
  world.Load(R"({"objects": [{"id": "UpdateObserver", "components": [{"type": "OstrinUpdateObserver"}]}]})");
  // Three frames give a single error entry, so the message must not be repeated on each frame.
  world.Frames(3);
  EXPECT_EQ(
      world.LogTexts(LogType::Error),
      std::vector<std::string>{
          "[OstrinUpdateObserver] no dispatcher asset set on 'UpdateObserver'; update callbacks will not be called"});
}

}  // namespace
