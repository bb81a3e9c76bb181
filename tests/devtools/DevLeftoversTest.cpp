// The small developer components: the log switch, the start check and the
// record holder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "devtools/DebugSwitch.h"
#include "devtools/savetry.h"
#include "engine/core/Debug.h"
#include "engine/testing/World.h"
#include "tests/support/ProjectData.h"

namespace {

// Checks three small components by loading each into its own world and looking at the log flag,
// the log texts or the loaded fields. The log flag is static and outlives a world, so this fixture
// copies it when constructed, before the test body runs, and TearDown puts it back even after a
// failed check.
struct LogFlagKept : ::testing::Test {
  bool before = eng::Debug::logEnabled;
  void TearDown() override { eng::Debug::logEnabled = before; }
};

TEST_F(LogFlagKept, TheLogSwitchSetsTheEnginesLogWhenCreated) {
  for (const bool on : {false, true}) {
    SCOPED_TRACE(on);
    eng::testing::World world;
    // Starting from the opposite value proves that the component wrote the flag. No frame runs
    // before the check, so loading alone has to do it.
    eng::Debug::logEnabled = !on;
    world.Load(std::string(R"({"objects": [{"id": "s", "components": [{"type": "DebugSwitch", "fields":
        {"enableDebugInEditor": )") +
               (on ? "true" : "false") + "}}]}]}");
    EXPECT_EQ(eng::Debug::logEnabled, on);
  }
}

TEST(DevLeftovers, TheStartCheckLogsOnceWhenItsObjectFirstStarts) {
  eng::testing::World world;
  world.Load(R"({"objects": [{"id": "t", "name": "T", "active": false, "components": [{"type": "TestScript"}]}]})");
  world.Frames(2);
  auto count = [&] {
    const auto logs = world.LogTexts();
    return std::count(logs.begin(), logs.end(), std::string("Test script started"));
  };
  EXPECT_EQ(count(), 0) << "not before its object is shown";
  world.FindObject("T")->SetActive(true);
  world.Frames(2);
  // Hiding and showing the object again must not start the component a second time, so the count
  // stays at 1.
  world.FindObject("T")->SetActive(false);
  world.FindObject("T")->SetActive(true);
  world.Frames(2);
  EXPECT_EQ(count(), 1);
}

TEST(DevLeftovers, TheRecordHolderKeepsTwoBombRecordsAndItsSaveName) {
  // The project data configuration lets the world resolve the asset paths used in the fields
  // below.
  eng::testing::World world{test_support::ProjectDataConfig()};
  world.Load(R"({"objects": [{"id": "h", "name": "H", "components": [{"type": "savetry", "fields": {
      "rockt": {"asset": "assets/armory/bombs/Bomb0"}, "Actualrockt": {"asset": "assets/armory/bombs/Bomb1"}}}]}]})");
  ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
  const auto* holder = world.Find<savetry>("H");
  // Stops here if the component or either record is absent, since the lines below dereference all
  // three.
  ASSERT_TRUE(holder && holder->rockt && holder->Actualrockt);
  EXPECT_EQ(holder->rockt->title, "Rocket1_Fire");
  EXPECT_EQ(holder->Actualrockt->title, "Rocket2_Gas");
  EXPECT_EQ(holder->saveName, "trySave");
}

}  // namespace
