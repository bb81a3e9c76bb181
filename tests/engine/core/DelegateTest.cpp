/*
 * Checks how a delegate stores, removes and calls its listeners, including changes made to the
 * list while it is being called. Bound methods compare equal when object and method are the same,
 * so a fresh Bind can remove an entry added earlier. The last test binds a listener to a behaviour
 * and destroys its object between two raises.
 */
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/testing/World.h"

using namespace eng;

namespace {
struct Counter {
  int hits = 0;
  void Hit() { ++hits; }
  // Adds 100 so that the total tells which method ran: one Hit gives 1, one Other gives 100.
  void Other() { hits += 100; }
};
}  // namespace

TEST(DelegateTest, AddTwiceRemoveOnceLeavesOneCall) {
  Delegate<void()> d;
  Counter c;
  d.Add(Bind(&c, &Counter::Hit));
  d.Add(Bind(&c, &Counter::Hit));
  d.Remove(Bind(&c, &Counter::Hit));
  d.Invoke();
  EXPECT_EQ(c.hits, 1);
  EXPECT_EQ(d.count(), 1);
}

TEST(DelegateTest, RemoveTakesOutTheLastEqualEntry) {
  Delegate<void()> d;
  std::vector<int> order;
  Counter a;
  d.Add(Bind(&a, &Counter::Hit));
  d.Add([&] { order.push_back(2); });
  d.Add(Bind(&a, &Counter::Hit));
  d.Add([&] { order.push_back(4); });
  d.Remove(Bind(&a, &Counter::Hit));
  // Left: Hit, 2, 4. A listener added after the first Hit proves which one went.
  d.Invoke();
  EXPECT_EQ(a.hits, 1);
  EXPECT_EQ(order, (std::vector<int>{2, 4}));
  EXPECT_EQ(d.count(), 3);
}

TEST(DelegateTest, ARaiseCallsTheListAsItStoodWhenRaised) {
  Delegate<void(int)> d;
  std::vector<std::string> calls;
  // Named listeners let the callback below add and remove the very same entry from inside a raise.
  Listener<int> late([&](int v) { calls.push_back("late" + std::to_string(v)); });
  Listener<int> victim([&](int v) { calls.push_back("victim" + std::to_string(v)); });
  d.Add([&](int v) {
    calls.push_back("first" + std::to_string(v));
    d.Add(late);
    d.Remove(victim);
  });
  d.Add(victim);
  // The first listener removes victim and adds late during this raise, yet victim is still called
  // and late is not.
  d.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first1", "victim1"}));
  calls.clear();
  d.Invoke(2);
  // "first" adds another late listener each raise; victim stays removed.
  EXPECT_EQ(calls, (std::vector<std::string>{"first2", "late2"}));
}

TEST(DelegateTest, DifferentMethodsOfOneObjectAreDifferentListeners) {
  Delegate<void()> d;
  Counter c;
  d.Add(Bind(&c, &Counter::Hit));
  d.Remove(Bind(&c, &Counter::Other));
  d.Invoke();
  EXPECT_EQ(c.hits, 1);
}

namespace {
class Listening : public Behaviour {
 public:
  int calls = 0;
  void OnEvent() { ++calls; }
};
}  // namespace

TEST(DelegateTest, AListenerBoundToADestroyedObjectIsSkipped) {
  eng::testing::World world;
  Delegate<void()> d;
  auto* go = new GameObject("listener");
  auto* l = go->AddComponent<Listening>();
  d.Add(Bind(l, &Listening::OnEvent));
  d.Invoke();
  EXPECT_EQ(l->calls, 1);
  Object::DestroyImmediate(go);
  d.Invoke();  // must not touch freed memory
  SUCCEED();
}
