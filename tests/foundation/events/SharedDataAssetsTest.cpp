/*
 * Checks two kinds of shared data asset: a signal that calls its listeners, and a set of speeds
 * where storing a value also raises an event. Each test writes the asset's JSON into the test
 * world and loads it by the same path. Where listeners are involved, what they hear is recorded so
 * that order and count can be compared exactly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/AssetDatabase.h"
#include "engine/testing/World.h"
#include "foundation/events/PlayerSharedDataSO.h"
#include "foundation/events/VoidSignalChannelSO.h"

using namespace eng;

namespace {

class SharedDataAssetsTest : public ::testing::Test {
 protected:
  template <class T>
  T* LoadAsset(const std::string& path, const std::string& json) {
    world.AddFile("assets/" + path + ".asset.json", json);
    // The cast gives null when the loaded asset is of another type, so callers assert on the
    // result before using it.
    return dynamic_cast<T*>(AssetDatabase::Get().Load(path));
  }

  eng::testing::World world;
};

TEST_F(SharedDataAssetsTest, ASignalCallsTheListenersAsTheyStoodWhenRaised) {
  auto* signal = LoadAsset<VoidSignalChannelSO>("Signals/StartBossFight", R"({"type": "VoidSignalChannelSO"})");
  ASSERT_NE(signal, nullptr);
  signal->Raise();  // nobody listens yet: nothing happens

  std::vector<std::string> calls;
  Listener<> late([&] { calls.push_back("late"); });
  signal->OnRaise += [&] {
    calls.push_back("first");
    signal->OnRaise += late;
  };
  signal->Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
  calls.clear();
  // `first` adds `late` again during this raise, but that addition is not heard yet, so `late`
  // shows once.
  signal->Raise();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
  EXPECT_TRUE(world.logs().empty());
}

TEST_F(SharedDataAssetsTest, EachSetterStoresItsSpeedThenRaisesItsOwnEventEvenWhenUnchanged) {
  struct Speed {
    const char* name;
    void (PlayerSharedDataSO::*set)(float);
    float (PlayerSharedDataSO::*get)() const;
    Delegate<void(float)> PlayerSharedDataSO::*changed;
  };
  const std::vector<Speed> speeds = {
      {"CurrentSpeed", &PlayerSharedDataSO::CurrentSpeedUpdate, &PlayerSharedDataSO::CurrentSpeed,
       &PlayerSharedDataSO::OnCurrentSpeedUpdate},
      {"DefaultFlySpeed", &PlayerSharedDataSO::DefaultFlySpeedUpdated, &PlayerSharedDataSO::DefaultFlySpeed,
       &PlayerSharedDataSO::OnDefaultFlySpeedUpdated},
      {"BgMoveSpeed", &PlayerSharedDataSO::BgMoveSpeedUpdated, &PlayerSharedDataSO::BgMoveSpeed,
       &PlayerSharedDataSO::OnBgMoveSpeedUpdated},
  };
  auto* data = LoadAsset<PlayerSharedDataSO>("PlayerSharedData", R"({"type": "PlayerSharedDataSO"})");
  ASSERT_NE(data, nullptr);

  // Each listener notes the value it got and the stored value at that moment.
  std::vector<std::string> heard;
  // All listeners are attached before any setter runs, so a setter that raised another speed's
  // event would add a line to `heard`.
  for (const auto& s : speeds) {
    (data->*s.changed) += [&heard, data, s](float v) {
      heard.push_back(std::string(s.name) + " " + std::to_string(v) + " stored " + std::to_string((data->*s.get)()));
    };
  }
  for (const auto& s : speeds) {
    SCOPED_TRACE(s.name);
    heard.clear();
    // Still zero here, so the setters called in earlier rounds left this speed alone.
    EXPECT_EQ((data->*s.get)(), 0.f);
    (data->*s.set)(12.5f);
    (data->*s.set)(12.5f);
    EXPECT_EQ((data->*s.get)(), 12.5f);
    const std::string line = std::string(s.name) + " 12.500000 stored 12.500000";
    // Two equal lines show that setting the same value again still raises, and the "stored" part
    // that the value was in place before the listener ran.
    EXPECT_EQ(heard, (std::vector<std::string>{line, line}));
  }
}

TEST_F(SharedDataAssetsTest, SpeedsStartAtTheValuesTheDataFileGives) {
  // Nothing in the game sets the background speed, so the asset's value is
  // the one the movers read.
  auto* data = LoadAsset<PlayerSharedDataSO>(
      "PlayerSharedData", R"({"type": "PlayerSharedDataSO", "fields": {"_bgMoveSpeed": 4.5, "_defaultFlySpeed": 20}})");
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->BgMoveSpeed(), 4.5f);
  EXPECT_EQ(data->DefaultFlySpeed(), 20.f);
  // A field the JSON leaves out keeps its zero.
  EXPECT_EQ(data->CurrentSpeed(), 0.f);
}

}  // namespace
