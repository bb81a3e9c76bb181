// What the end zone keeps between runs: where a won row stopped and with how
// much health, the resume of the next run, the boss counters, and that the
// win's events act once per scene however often they arrive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "foundation/events/EventManager.h"
#include "tests/combat/endphase/EndZoneFixture.h"

using namespace eng;
using endzone_test::EndZoneFixture;
using endzone_test::TargetSpec;

namespace {
// 13 buildings of 1000 health and the boss.
std::vector<TargetSpec> FullRow() {
  // Thirteen equal buildings take the indexes 0 to 12 and the boss index 13, the numbers on which
  // the progress rules depend. The text given with the boss is added to its scene fields.
  std::vector<TargetSpec> row(13, TargetSpec(1000));
  row.emplace_back(2000, R"("isBoss": true)");
  return row;
}
}  // namespace

// Takes the rules through a real win: the zone is set up as if a missile had just landed, the win
// event is raised, and the stored preferences are read back.
TEST_F(EndZoneFixture, AWonRowSavesWhereItStopped) {
  struct Case {
    const char* what;
    bool bossHp;
    int index;       // the target the last missile landed on
    float shown;     // its displayed health at the win
    int nextHealth;  // the real health of the target after it
    int wantIndex, wantHealth, wantPassed;
  };
  const std::vector<Case> cases{
      {"target 7 dead, 8 untouched", false, 7, 0, 900, 8, 900, 7},
      {"target 7 alive", false, 7, 40, 900, 7, 40, 7},
      {"target 0 dead starts afresh", false, 0, 0, 900, 0, 0, 0},
      {"boss alive, its health kept", true, 13, 300, 0, 13, 300, 13},
      {"boss alive, back to its start", false, 13, 300, 0, 13, 2000, 13},
      {"boss killed", false, 13, 0, 0, 0, 0, 14},
      {"last building dead, boss next", false, 12, 0, 0, 13, 1000, 12},
  };
  for (const Case& c : cases) {
    // Both stores are emptied before each build, because the zone reads them as it starts and
    // would otherwise resume from the case before.
    world.sdk().remoteValues.clear();
    Prefs::DeleteAll();
    Remote("persistent_level_end_eb", "true");
    Remote("persistent_level_end_boss_hp_eb", c.bossHp ? "true" : "false");
    Build(1, FullRow());
    end->currentBuilding = targets[static_cast<std::size_t>(c.index)];
    // The displayed health decides whether this target is dead. The one after it is saved with its
    // real health, so the two values are set on different targets.
    end->currentBuilding->UIHealth = c.shown;
    // The boss is the last entry, so index 13 has no target after it to set.
    if (c.index < 13) targets[static_cast<std::size_t>(c.index) + 1]->totalHealth = c.nextHealth;
    // Passes on the index of the last hit before the win event, whose handler needs it to work out
    // what to save.
    end->SaveLevelBuildingInfo(c.index);
    EventManager::TriggerEvent("GameWin");
    // The default of -1 tells a key that was never written from one saved as 0, which is a valid
    // result in these cases.
    EXPECT_EQ(Prefs::GetInt("LastLevelIndex", -1), c.wantIndex) << c.what;
    EXPECT_EQ(Prefs::GetInt("LastBuildingHealth", -1), c.wantHealth) << c.what;
    EXPECT_EQ(Prefs::GetInt("LastDestroyedPart", -1), c.wantPassed) << c.what;
  }
}

// No remote value is set, so the persistent level switch stays off. The stored values of 5 and 120
// must then survive the win unchanged.
TEST_F(EndZoneFixture, WithoutPersistentLevelsNothingOfTheRowIsSaved) {
  Prefs::SetInt("LastLevelIndex", 5);
  Prefs::SetInt("LastBuildingHealth", 120);
  Build(1, FullRow());
  EXPECT_EQ(end->LastLevelIndex, 0) << "a stored index is ignored";
  EXPECT_EQ(Prefs::GetInt("LastBuildingStart", -1), 5) << "but still copied for the analytics";
  // Gives the win a target to save, so that the preferences stay as they were because of the
  // switch and not for want of a target.
  end->currentBuilding = targets[3];
  EventManager::TriggerEvent("GameWin");
  EXPECT_EQ(Prefs::GetInt("LastLevelIndex", -1), 5);
  EXPECT_EQ(Prefs::GetInt("LastBuildingHealth", -1), 120);
}

// The same saved health of 120 meets two start healths: 1000 leaves it at 120, while 100 cuts it
// to 100.
TEST_F(EndZoneFixture, TheNextRunResumesWhereTheLastWonRunStopped) {
  struct Case {
    int startHealth;  // of target 5
    int want;
  };
  for (Case c : {Case{1000, 120}, Case{100, 100}}) {
    Prefs::DeleteAll();
    world.sdk().remoteValues.clear();
    Remote("persistent_level_end_eb", "true");
    // The preferences stand in for an earlier won run and must be written before Build, which
    // starts the zone.
    Prefs::SetInt("LastLevelIndex", 5);
    Prefs::SetInt("LastBuildingHealth", 120);
    std::vector<TargetSpec> row = FullRow();
    row[5] = TargetSpec(c.startHealth);
    Build(2, row);
    // Read before EnterEndZone, which removes the skipped targets and moves the zone back, so that
    // the shift can be measured.
    const float z = end->transform()->localPosition().z;
    end->EnterEndZone();
    // 14 targets less the 5 skipped leave 9. The targets vector still lists the whole row, so the
    // front one is targets[5].
    ASSERT_EQ(end->endBuildings.size(), 9u) << "the first five targets are gone";
    EXPECT_EQ(end->currentBuilding.get(), targets[5]);
    EXPECT_FLOAT_EQ(end->transform()->localPosition().z, z - 193) << "the zone moves back by 50+50+31+31+31";
    EXPECT_EQ(targets[5]->totalHealth, c.want);
    // The displayed health must follow the real one, since it is what decides at the next win
    // whether the target is dead.
    EXPECT_FLOAT_EQ(targets[5]->UIHealth, static_cast<float>(c.want));
  }
}

TEST_F(EndZoneFixture, AFreshRunStartsAtTheFirstTargetAtFullHealth) {
  Build(2, FullRow());
  end->EnterEndZone();
  EXPECT_EQ(end->endBuildings.size(), 14u);
  EXPECT_EQ(end->currentBuilding.get(), targets[0]);
  EXPECT_EQ(targets[0]->totalHealth, 1000);
  // The targets rise over time, so their activity is checked only after two seconds.
  world.Seconds(2);
  for (partsDestroyer* t : targets) EXPECT_TRUE(t->gameObject()->activeSelf()) << "the row has risen";
}

// The stored values change with each save, so a repeated event would show up: the resume would go
// past 8 and the counters past 2 and 3.
TEST_F(EndZoneFixture, TheWinsEventsActOnceEvenWhenTheyArriveTwice) {
  Remote("persistent_level_end_eb", "true");
  Prefs::SetInt("jackpotBossNopref", 1);
  Prefs::SetInt("jackpotbossHealthMultiPref", 2);
  Build(1, std::vector<TargetSpec>(14, TargetSpec(1000)));
  end->currentBuilding = targets[7];
  targets[7]->UIHealth = 0;
  targets[8]->totalHealth = 900;
  end->SaveLevelBuildingInfo(7);
  // Marks the boss as killed. Without this call the SaveBoss event counts nothing, as the next
  // test shows.
  end->SetIsSaveBoss();
  for (int arrival = 0; arrival < 2; ++arrival) {
    EventManager::TriggerEvent("GameWin");
    EventManager::TriggerEvent("SaveBoss");
  }
  EXPECT_EQ(Prefs::GetInt("LastLevelIndex", -1), 8) << "a second save would move on to 9";
  EXPECT_EQ(Prefs::GetInt("LastBuildingHealth", -1), 900);
  EXPECT_EQ(Prefs::GetInt("jackpotBossNopref", -1), 2);
  EXPECT_EQ(Prefs::GetInt("jackpotbossHealthMultiPref", -1), 3);
  // This key was not set beforehand, so the 2 also shows how the counter behaves when it starts
  // without a stored value.
  EXPECT_EQ(Prefs::GetInt("miniBossNopref", -1), 2);
}

// Raises SaveBoss without SetIsSaveBoss. The keys must not even be created, which is why their
// presence is checked and not a value.
TEST_F(EndZoneFixture, TheBossCountersMoveOnlyAfterABossKill) {
  Build(1, FullRow());
  EventManager::TriggerEvent("SaveBoss");
  EXPECT_FALSE(Prefs::HasKey("jackpotBossNopref"));
  EXPECT_FALSE(Prefs::HasKey("miniBossNopref"));
}

TEST_F(EndZoneFixture, SavingOnABossLevelOrWithoutATargetIsRefused) {
  Remote("persistent_level_end_eb", "true");
  Prefs::SetInt("levelNoPref", 4);  // the fifth level
  Prefs::SetInt("LastLevelIndex", 3);
  Prefs::SetInt("LastBuildingHealth", 50);
  Build(1, FullRow());
  // The zone has a target here, so the refusal comes from the level number alone.
  end->currentBuilding = targets[6];
  EventManager::TriggerEvent("GameWin");
  EXPECT_EQ(Prefs::GetInt("LastLevelIndex", -1), 3) << "Current Building is null";
  EXPECT_EQ(Prefs::GetInt("LastBuildingHealth", -1), 50);
}

// The stored 4 gives way to 6, and the later 3 is ignored because it is nearer than the best.
TEST_F(EndZoneFixture, TheFarthestDestructionIsKeptUntilTheBossDies) {
  Prefs::SetInt("HighscoreBoardNoPref", 4);
  Build(1, FullRow());
  end->SaveHighSCore(6);
  EXPECT_EQ(Prefs::GetInt("HighscoreBoardNoPref", -1), 6);
  end->SaveHighSCore(3);
  EXPECT_EQ(Prefs::GetInt("HighscoreBoardNoPref", -1), 6);
}

// The marker shows only if a farthest target is stored, it exists in this row and persistent
// levels are off. With three targets, 2 is the last valid number, and 9 must leave the marker
// hidden and not read past the row.
TEST_F(EndZoneFixture, TheMarkerStandsAtTheFarthestTargetDestroyed) {
  struct Case {
    int farthest;
    bool persistent;
    bool shown;
  };
  for (Case c : {Case{-1, false, false}, Case{2, false, true}, Case{2, true, false}, Case{9, false, false}}) {
    Prefs::DeleteAll();
    world.sdk().remoteValues.clear();
    if (c.persistent) Remote("persistent_level_end_eb", "true");
    Prefs::SetInt("HighscoreBoardNoPref", c.farthest);
    // The text is inserted ahead of other scene objects, so it has to end with its own comma.
    extraObjects = R"({"id": "marker", "name": "Marker", "active": false},)";
    std::vector<TargetSpec> row;
    // Each target names a position object of its own by index, so the parent checked below shows
    // which target the marker chose.
    for (int i = 0; i < 3; ++i)
      row.emplace_back(100, R"("HighScoreBoardPos": {"ref": "t)" + std::to_string(i) + R"(_miss"})");
    Build(2, row, R"("highScoreObj": {"ref": "marker"})");
    GameObject* marker = world.FindObject("Marker");
    ASSERT_TRUE(marker);
    end->EnterEndZone();
    EXPECT_EQ(marker->activeSelf(), c.shown) << "farthest " << c.farthest << (c.persistent ? ", persistent" : "");
    // A hidden marker has no required parent, so the place is checked only when it is shown.
    if (c.shown) {
      EXPECT_EQ(marker->transform()->parent(), targets[2]->HighScoreBoardPos.get());
    }
  }
}
