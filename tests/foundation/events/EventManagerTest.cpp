/*
 * Exercises an event bus that keeps listeners by name in three tables: without arguments, with
 * EventData, and with typed arguments. Recorders append what they receive to one shared list, so a
 * single comparison covers which listeners ran, in what order and with what values. The typed
 * table has an extra rule, that the first listener of a name fixes its argument types until the
 * last one is removed; breaches are read from the world's error log. The later tests change the
 * tables while a raise is running and check that the raise still finishes with the listeners it
 * began with.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/World.h"
#include "foundation/events/EventConstants.h"
#include "foundation/events/EventData.h"
#include "foundation/events/EventManager.h"

using namespace eng;

namespace {

// Listeners that write what they received into a shared call log; listeners
// bound to the same recorder and method compare equal, like the game's.
struct Recorder {
  std::string name;
  // Not owned; the list has to outlive the recorder.
  std::vector<std::string>* calls;
  void OnEvent() { calls->push_back(name); }
  // Writes listener, event name and sender, such as "b:Shared:Sender"; a null sender is written as
  // "none".
  void OnData(const EventData& data) {
    calls->push_back(name + ":" + data.EventName + ":" + (data.Sender ? data.Sender->name() : "none"));
  }
  void OnInt(int v) { calls->push_back(name + ":" + std::to_string(v)); }
  void OnText(const std::string& s) { calls->push_back(name + ":" + s); }
  void OnIntText(int v, std::string s) { calls->push_back(name + ":" + std::to_string(v) + "," + s); }
};

class EventManagerTest : public ::testing::Test {
 protected:
  std::vector<std::string> errors() const { return world.LogTexts(LogType::Error); }

  eng::testing::World world;
  // Declared before the recorders that hold its address, so it is also destroyed after them.
  std::vector<std::string> calls;
  Recorder a{"a", &calls};
  Recorder b{"b", &calls};
  Recorder c{"c", &calls};
};

TEST_F(EventManagerTest, RaisingANameWithoutListenersDoesNothing) {
  // The three raises go to the three tables in turn: no arguments, event data, typed.
  EventManager::TriggerEvent(EventConstants::WIN_EVENT);
  EventManager::TriggerEvent(EventConstants::SAVE_BOSS_EVENT, EventData("SaveBoss", nullptr));
  EventManager::TriggerEvent("Typed", 3);
  EXPECT_TRUE(calls.empty());
  // An unknown name is not even logged, unlike a raise with the wrong argument types.
  EXPECT_TRUE(world.logs().empty());
}

TEST_F(EventManagerTest, ListenersRunInAddOrderAndRemoveTakesTheLastOccurrence) {
  EventManager::AddListener(EventConstants::WIN_EVENT, Bind(&a, &Recorder::OnEvent));
  EventManager::AddListener(EventConstants::WIN_EVENT, Bind(&b, &Recorder::OnEvent));
  EventManager::AddListener(EventConstants::WIN_EVENT, Bind(&a, &Recorder::OnEvent));
  EventManager::TriggerEvent(EventConstants::WIN_EVENT);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a"}));

  calls.clear();
  // This Bind builds a new listener; the removal finds the stored one because both name the same
  // recorder and method.
  EventManager::RemoveListener(EventConstants::WIN_EVENT, Bind(&a, &Recorder::OnEvent));
  EventManager::TriggerEvent(EventConstants::WIN_EVENT);
  // Taking the last "a" from a, b, a leaves a, b. Taking the first would have left b, a.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventManagerTest, RemovingTheOnlyListenerRemovesTheNameAndALaterAddCreatesItAgain) {
  EventManager::AddListener(EventConstants::SAVE_BOSS_EVENT, Bind(&a, &Recorder::OnEvent));
  EventManager::RemoveListener(EventConstants::SAVE_BOSS_EVENT, Bind(&a, &Recorder::OnEvent));
  // Raises the name after its list has become empty, which has to behave like a name that was
  // never added.
  EventManager::TriggerEvent(EventConstants::SAVE_BOSS_EVENT);
  EXPECT_TRUE(calls.empty());
  EventManager::AddListener(EventConstants::SAVE_BOSS_EVENT, Bind(&b, &Recorder::OnEvent));
  EventManager::TriggerEvent(EventConstants::SAVE_BOSS_EVENT);
  EXPECT_EQ(calls, (std::vector<std::string>{"b"}));

  // For a typed name, removing the last listener also frees its argument
  // types: a listener of other types is then accepted.
  calls.clear();
  EventManager::AddListener("Score", Bind(&a, &Recorder::OnInt));
  EventManager::RemoveListener("Score", Bind(&a, &Recorder::OnInt));
  EventManager::AddListener("Score", Bind(&b, &Recorder::OnText));
  EventManager::TriggerEvent("Score", std::string("ten"));
  EXPECT_EQ(calls, (std::vector<std::string>{"b:ten"}));
  // If the int types were still held, the text listener would have been refused with an error.
  EXPECT_TRUE(errors().empty());
}

TEST_F(EventManagerTest, TheThreeTablesAreIndependentUnderOneName) {
  GameObject* sender = new GameObject("Sender");
  // One name goes into all three tables; the listener's signature decides which table it enters.
  EventManager::AddListener("Shared", Bind(&a, &Recorder::OnEvent));
  EventManager::AddListener("Shared", Bind(&b, &Recorder::OnData));
  EventManager::AddListener("Shared", Bind(&c, &Recorder::OnInt));

  EventManager::TriggerEvent("Shared");
  EventManager::TriggerEvent("Shared", EventData("Shared", sender));
  EventManager::TriggerEvent("Shared", 7);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b:Shared:Sender", "c:7"}));

  calls.clear();
  EventManager::RemoveListener("Shared", Bind(&a, &Recorder::OnEvent));
  EventManager::TriggerEvent("Shared", EventData("Shared", sender));
  EventManager::TriggerEvent("Shared", 8);
  // The raise without arguments comes last and adds nothing, since only its own table lost a
  // listener.
  EventManager::TriggerEvent("Shared");
  EXPECT_EQ(calls, (std::vector<std::string>{"b:Shared:Sender", "c:8"}));
}

TEST_F(EventManagerTest, TypedListenersReceiveTheirArgumentsWhateverTheReferenceKind) {
  // A listener taking std::string by value and one taking it by const
  // reference share a name; text literals raise it too.
  EventManager::AddListener("Pair", Bind(&a, &Recorder::OnIntText));
  // By value or by const reference, the argument counts as the same type, so both listeners below
  // are accepted under one name.
  EventManager::AddListener("Text", Bind(&b, &Recorder::OnText));
  EventManager::AddListener("Text", Listener<std::string>([this](std::string s) { calls.push_back("lambda:" + s); }));
  EventManager::TriggerEvent("Pair", 2, std::string("x"));
  // The literal has to arrive as std::string; otherwise it would not match the listeners' type and
  // would log an error.
  EventManager::TriggerEvent("Text", "literal");
  EXPECT_EQ(calls, (std::vector<std::string>{"a:2,x", "b:literal", "lambda:literal"}));
  EXPECT_TRUE(errors().empty());
}

TEST_F(EventManagerTest, RaisingWithOtherArgumentTypesLogsTheMismatchAndCallsNothing) {
  struct Case {
    const char* what;
    std::function<void()> add;
    std::function<void()> raise;
    std::string error;
  };
  // The raises differ from their listeners in distinct ways: E1 gets a float for an int, E2 an int
  // where the text belongs, and E3 one argument instead of three. Each listener calls FAIL, so
  // reaching one fails the test. The messages name the types of the listener, not those of the
  // raise.
  const std::vector<Case> cases = {
      {"one type", [] { EventManager::AddListener("E1", Listener<int>([](int) { FAIL(); })); },
       [] { EventManager::TriggerEvent("E1", 1.5f); }, "事件 E1 参数类型不匹配。期望 int 类型。"},
      {"two types",
       [] { EventManager::AddListener("E2", Listener<int, std::string>([](int, std::string) { FAIL(); })); },
       [] { EventManager::TriggerEvent("E2", 1, 2); }, "事件 E2 参数类型不匹配。期望 int 和 std::string 类型。"},
      {"three types",
       [] { EventManager::AddListener("E3", Listener<int, float, bool>([](int, float, bool) { FAIL(); })); },
       [] { EventManager::TriggerEvent("E3", 1); }, "事件 E3 参数类型不匹配。期望 int, float 和 bool 类型。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one world, so errors of the previous case have to go before the next one is
    // compared.
    world.ClearLogs();
    c.add();
    c.raise();
    // Compares the whole list, so a second error for the same raise would fail too.
    EXPECT_EQ(errors(), std::vector<std::string>{c.error});
  }
}

TEST_F(EventManagerTest, ATypedListenerOfOtherTypesIsRefusedAndTheBusStaysIntact) {
  EventManager::AddListener("Score", Bind(&a, &Recorder::OnInt));
  // The name already holds int, so this listener is not added, and the error names int as the
  // expected type.
  EventManager::AddListener("Score", Bind(&b, &Recorder::OnText));
  EXPECT_EQ(errors(), std::vector<std::string>{"事件 Score 参数类型不匹配。期望 int 类型。"});

  // Removing with the refused types touches nothing either.
  EventManager::RemoveListener("Score", Bind(&b, &Recorder::OnText));
  // Drops the earlier errors so that the last check sees only the one from the raise with text.
  world.ClearLogs();
  EventManager::TriggerEvent("Score", 5);
  EXPECT_EQ(calls, (std::vector<std::string>{"a:5"}));
  EventManager::TriggerEvent("Score", std::string("five"));
  // Unchanged: neither the int listener nor the refused text listener ran.
  EXPECT_EQ(calls, (std::vector<std::string>{"a:5"}));
  EXPECT_EQ(errors(), std::vector<std::string>{"事件 Score 参数类型不匹配。期望 int 类型。"});
}

TEST_F(EventManagerTest, ChangesMadeDuringARaiseTakeEffectFromTheNextRaise) {
  // `first` removes b and adds c while the raise runs: b still runs in it, c
  // only from the next raise.
  Listener<> first([this] {
    calls.push_back("first");
    EventManager::RemoveListener("GameWin", Bind(&b, &Recorder::OnEvent));
    EventManager::AddListener("GameWin", Bind(&c, &Recorder::OnEvent));
  });
  // The listener is kept in a variable so that the same one can be handed to RemoveListener below.
  EventManager::AddListener("GameWin", first);
  EventManager::AddListener("GameWin", Bind(&b, &Recorder::OnEvent));
  EventManager::TriggerEvent("GameWin");
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "b"}));

  calls.clear();
  // Removed between the raises; otherwise it would run again and add c a second time.
  EventManager::RemoveListener("GameWin", first);
  EventManager::TriggerEvent("GameWin");
  EXPECT_EQ(calls, (std::vector<std::string>{"c"}));
}

TEST_F(EventManagerTest, AListenerMayEmptyTheTablesWhileARaiseRuns) {
  struct Case {
    const char* what;
    std::function<void()> add;
    std::function<void()> raise;
  };
  // Each raise: a listener clears every table, the next listener of the same
  // raise still runs, and the following raise finds nothing.
  auto clearing = [this](std::string tag) {
    // Takes arguments of any number and type, so one body serves all three tables. The tag is
    // captured by copy because the lambda outlives the call that made it.
    return [this, tag](auto&&...) {
      calls.push_back(tag);
      // Empties the tables that hold this very listener, so nothing captured is used after this
      // call.
      EventManager::ClearAllListeners();
    };
  };
  const std::vector<Case> cases = {
      {"no arguments",
       [&] {
         EventManager::AddListener("N", Listener<>(clearing("clear")));
         EventManager::AddListener("N", Bind(&a, &Recorder::OnEvent));
       },
       [] { EventManager::TriggerEvent("N"); }},
      {"event data",
       [&] {
         EventManager::AddListener("D", Listener<const EventData&>(clearing("clear")));
         EventManager::AddListener("D", Listener<const EventData&>([this](const EventData&) { calls.push_back("a"); }));
       },
       [] { EventManager::TriggerEvent("D", EventData("D", nullptr)); }},
      {"typed",
       [&] {
         EventManager::AddListener("T", Listener<int>(clearing("clear")));
         EventManager::AddListener("T", Listener<int>([this](int) { calls.push_back("a"); }));
       },
       [] { EventManager::TriggerEvent("T", 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    calls.clear();
    c.add();
    c.raise();
    // The second raise has to add nothing, because the first one cleared the tables; the two
    // entries expected below both come from the first.
    c.raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"clear", "a"}));
  }
}

TEST_F(EventManagerTest, ClearAllListenersEmptiesEveryTableAndSaysSo) {
  EventManager::AddListener("X", Bind(&a, &Recorder::OnEvent));
  EventManager::AddListener("X", Bind(&a, &Recorder::OnData));
  EventManager::AddListener("X", Bind(&a, &Recorder::OnInt));
  EventManager::ClearAllListeners();
  // One message covers all three tables, not one for each.
  EXPECT_EQ(world.LogTexts(LogType::Log), std::vector<std::string>{"所有事件监听已清除"});

  EventManager::TriggerEvent("X");
  EventManager::TriggerEvent("X", EventData("X", nullptr));
  EventManager::TriggerEvent("X", 1);
  EXPECT_TRUE(calls.empty());
  // The typed name is free again.
  EventManager::AddListener("X", Bind(&b, &Recorder::OnText));
  // Adding a text listener where an int listener used to be gives no error, so clearing also
  // dropped the recorded types.
  EXPECT_TRUE(errors().empty());
}

}  // namespace
