// The drop rows of the shipped level scene, whatever their spacing: every
// row the falling stack passes applies its gate once before the end zone
// takes the stack over, so the reward and the stars both come from the
// power after the last row.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "combat/endphase/endPart.h"
#include "engine/core/JsonValue.h"
#include "engine/storage/File.h"
#include "engine/testing/World.h"
#include "progression/economy/EconomyManager.h"
#include "run/gamemanager.h"
#include "run/hud/IngameUI.h"
#include "run/level/ringmanager.h"
#include "run/level/rings.h"
#include "run/level/ringsParent.h"
#include "run/stack/newrocketContrlr.h"
#include "tests/support/ProjectData.h"

namespace {

constexpr int kDropRows = 4;
constexpr int kGateLevels = 10;

// The downward gaps between the drop rows of the shipped levels.
std::set<int> ShippedDropSpacings() {
  std::set<int> out;
  const std::filesystem::path dir = std::filesystem::path(BOMBRUN_SOURCE_DIR) / "data/assets/run/levels";
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    std::string text;
    if (!eng::File::TryReadAllText(entry.path().string(), text)) continue;
    const eng::JsonValue level = eng::JsonValue::parse(text, nullptr, false);
    if (!level.is_object()) continue;
    for (const auto& row : level["fields"].value("rings", eng::JsonValue::array()))
      if (row.value("upRing", false) && row.value("yDistance", 0) > 0) out.insert(row["yDistance"].get<int>());
  }
  return out;
}

// Four one-gate drop rows (+10 POWER each) `spacing` apart, either after one
// flight row with the drop (its FIRE RATE gate cannot be shot and changes
// nothing) or from the start of a level that begins falling.
std::string DropRowsLevel(int spacing, bool startsFalling) {
  eng::JsonValue rows = eng::JsonValue::array();
  if (!startsFalling)
    rows.push_back({{"name", "Flight"},
                    {"spawnDistance", 60},
                    {"yDistance", spacing},
                    {"count", {{{"Action", "add"}, {"variations", "FireRate"}, {"Value", 0}}}}});
  for (int i = 0; i < kDropRows; ++i)
    rows.push_back({{"name", "Drop" + std::to_string(i)},
                    {"spawnDistance", 0},
                    {"yDistance", spacing},
                    {"upRing", true},
                    {"count", {{{"Action", "add"}, {"variations", "Levels"}, {"Value", kGateLevels}}}}});
  // 3 bombs of power 140 after the four rows: 420, 95 % of 440 for 3 stars;
  // a row less gives 2 stars.
  eng::JsonValue fields = {
      {"minPower", 50},       {"maxPower", 440}, {"bgNo", 0}, {"BombDropNo", startsFalling ? 0 : 1},
      {"startDistance", 100}, {"rings", rows}};
  if (startsFalling) fields["StartRocket"] = true;
  return eng::JsonValue{{"type", "levelmanager"}, {"fields", fields}}.dump();
}

struct DropRowsRun {
  int taken = 0;         // drop rows whose gate was taken
  int levelAtEntry = 0;  // the stack's power level when the end zone took it
  int powerAtEntry = 0;
  int rewardAtEntry = 0;  // the reward fixed then
  bool entered = false;
};

}  // namespace

TEST(DropRowGatesTest, EveryDropRowAppliesItsGateOnceBeforeTheEndZoneWhateverTheSpacing) {
  std::set<int> spacings{25, 40, 80};
  const std::set<int> shipped = ShippedDropSpacings();
  ASSERT_FALSE(shipped.empty()) << "the shipped levels have drop rows";
  spacings.insert(shipped.begin(), shipped.end());
  for (const bool startsFalling : {false, true})
    for (const int spacing : spacings) {
      SCOPED_TRACE((startsFalling ? "falling from the start, spacing " : "after a flight, spacing ") +
                   std::to_string(spacing));
      eng::testing::World world(test_support::ProjectDataConfig());
      world.AddFile("assets/run/levels/Level01.asset.json", DropRowsLevel(spacing, startsFalling));
      ASSERT_TRUE(world.BootFromData());
      world.Seconds(1);
      auto* stack = world.Find<newrocketContrlr>("Player");
      auto* end = world.Find<endPart>("EndPart");
      auto* layout = world.Find<ringmanager>("RingManager");
      auto* hud = world.Find<IngameUI>("HUD");
      auto* economy = world.Find<EconomyManager>("EconomyManager");
      auto* gm = world.Find<gamemanager>("GameManager");
      ASSERT_TRUE(stack && end && layout && hud && economy && gm);
      ASSERT_EQ(static_cast<int>(layout->rings.size()), kDropRows + (startsFalling ? 0 : 1));
      const int firstDropRow = startsFalling ? 0 : 1;
      const int startLevel = stack->currentLevel;
      const int bombs = stack->spawnCount;
      ASSERT_TRUE(world.Click("/HUD/Canvas/Menu/StartButton"));

      auto takenRows = [&] {
        int n = 0;
        for (int i = firstDropRow; i < static_cast<int>(layout->rings.size()); ++i)
          n += layout->rings[static_cast<std::size_t>(i)]->isCollected ? 1 : 0;
        return n;
      };
      DropRowsRun run;
      for (int f = 0; f < 60 * 40 && !run.entered; ++f) {
        world.Frames(1);
        if (!end->reachedEnd) continue;
        run.entered = true;
        run.taken = takenRows();
        run.levelAtEntry = stack->currentLevelNo;
        run.powerAtEntry = stack->currentPowerNo;
        run.rewardAtEntry = economy->CurrentReward;
      }
      ASSERT_TRUE(run.entered) << "the falling stack reaches the end zone";
      EXPECT_EQ(run.taken, kDropRows) << "every drop row is passed before the end zone";
      EXPECT_EQ(run.levelAtEntry, startLevel + kDropRows * kGateLevels) << "each gate applied exactly once";

      // The end phase runs on; no gate is left to change the power, and the
      // stars count the power the reward was fixed from.
      world.Seconds(3);
      EXPECT_EQ(takenRows(), kDropRows);
      EXPECT_EQ(stack->currentPowerNo, run.powerAtEntry);
      EXPECT_EQ(run.powerAtEntry, (startLevel + kDropRows * kGateLevels) * bombs);
      EXPECT_EQ(hud->starVal, IngameUI::StarsFor(static_cast<float>(run.powerAtEntry), gm->WinPowerNo));
      EXPECT_EQ(hud->starVal, 3);
      economy->SetReward(static_cast<float>(stack->currentPowerNo), false);
      EXPECT_EQ(run.rewardAtEntry, economy->CurrentReward) << "the reward is the final power's";
    }
}
