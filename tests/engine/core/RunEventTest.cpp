/*
 * Checks that listeners on a static event belong to one run: Runtime::Reset empties the events,
 * though the event objects themselves live as long as the process. The fixture resets before and
 * after each test because the tests share the same two events. A listener added through Connect is
 * tied to the Connection returned, and several tests follow that handle through moves, scope ends
 * and resets.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/Connection.h"
#include "engine/core/RunEvent.h"
#include "engine/core/Runtime.h"

namespace {

struct Events {
  static inline eng::RunEvent<int> Changed;
  static inline eng::RunEvent<> Ping;
};

class RunEventTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Runtime::Reset(); }
  void TearDown() override { eng::Runtime::Reset(); }
};

TEST_F(RunEventTest, ListenersOfOneRunNeverReachTheNext) {
  std::vector<int> seen;
  Events::Changed += [&](int v) { seen.push_back(v); };
  Events::Changed.Invoke(1);
  eng::Runtime::Reset();
  EXPECT_EQ(Events::Changed.count(), 0);
  Events::Changed.Invoke(2);
  EXPECT_EQ(seen, std::vector<int>{1});
}

TEST_F(RunEventTest, AConnectionTakesItsListenerOutWhenItGoes) {
  int calls = 0;
  {
    eng::Connection held = Events::Ping.Connect([&] { ++calls; });
    EXPECT_TRUE(held.connected());
    Events::Ping.Invoke();
  }
  Events::Ping.Invoke();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Events::Ping.count(), 0);
}

TEST_F(RunEventTest, AMovedConnectionKeepsOneSubscriptionAndAReplacedOneLetsGo) {
  int first = 0, second = 0;
  eng::Connection a = Events::Ping.Connect([&] { ++first; });
  eng::Connection b = std::move(a);
  EXPECT_FALSE(a.connected());  // NOLINT: moved-from state is defined
  Events::Ping.Invoke();
  // The assignment first has to release the listener that b took over from a. The second raise
  // then reaches only the new one, so first stays at 1 and count() is 1, not 2.
  b = Events::Ping.Connect([&] { ++second; });
  Events::Ping.Invoke();
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(Events::Ping.count(), 1);
  b.Disconnect();
  b.Disconnect();  // a second disconnect does nothing
  EXPECT_EQ(Events::Ping.count(), 0);
}

TEST_F(RunEventTest, AConnectionThatOutlivesItsRunDoesNothingAndTouchesNoNewRun) {
  int oldRun = 0, newRun = 0;
  eng::Connection held = Events::Ping.Connect([&] { ++oldRun; });
  eng::Runtime::Reset();
  EXPECT_FALSE(held.connected());
  Events::Ping += [&] { ++newRun; };
  // This late disconnect must not remove the new run's listener by mistake; newRun reaching 1
  // proves it is still subscribed.
  held.Disconnect();
  Events::Ping.Invoke();
  EXPECT_EQ(oldRun, 0);
  EXPECT_EQ(newRun, 1);
}

TEST_F(RunEventTest, ARaiseCallsTheListenersAsTheyStoodWhenRaised) {
  std::vector<int> order;
  eng::Connection late;
  eng::Connection self;
  // The first raise records 1, removes this listener and adds another, which must wait for the
  // next raise. If it joined the raise in progress, 101 would appear in order; instead the second
  // raise gives 100 + 2 = 102.
  self = Events::Changed.Connect([&](int v) {
    order.push_back(v);
    self.Disconnect();
    late = Events::Changed.Connect([&](int w) { order.push_back(100 + w); });
  });
  Events::Changed.Invoke(1);
  Events::Changed.Invoke(2);
  EXPECT_EQ(order, (std::vector<int>{1, 102}));
}

TEST_F(RunEventTest, RaisingOrRemovingBeforeAnyoneListensCreatesNothing) {
  Events::Changed.Invoke(5);
  Events::Changed -= eng::Listener<int>([](int) {});
  EXPECT_TRUE(Events::Changed.empty());
}

}  // namespace
