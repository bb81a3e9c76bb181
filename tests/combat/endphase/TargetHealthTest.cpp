// A target's health: editor values, the boss counter's multiplier, the remote
// lists and base values with the clamping of bad numbers, the boss reduction,
// the mini-boss kinds, and the landing's display, deaths and win checks.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "engine/storage/Prefs.h"
#include "progression/upgradestats/UpgradeStatsManager.h"
#include "tests/combat/endphase/EndZoneFixture.h"
#include "tests/support/LogCapture.h"

using namespace eng;
using endzone_test::EndZoneFixture;

// The result has the requested length of 5, with the last value repeated when the text is shorter.
// A comma is a decimal point, so "1,5" is the single value 1.5, and quotes and spaces are dropped.
// One unreadable, empty or NaN part rejects the whole text and returns the current list unchanged.
// Negative and infinite values pass, as limiting them is left to HealthFrom.
TEST(TargetHealthTest, RemoteListsParseRepeatTheirLastValueAndRefuseBadParts) {
  test_support::LogCapture log;
  // Two entries, where a parsed list has five, so a result equal to this can only be the fallback
  // and not a padded list.
  const std::vector<float> current{7, 8};
  struct Case {
    const char* text;
    std::vector<float> want;
  };
  for (const Case& c :
       {Case{"2;2.5;3", {2, 2.5f, 3, 3, 3}}, Case{"1,5", {1.5f, 1.5f, 1.5f, 1.5f, 1.5f}},
        Case{" \"4\" ; '5' ", {4, 5, 5, 5, 5}}, Case{"2;;3", current}, Case{"", current}, Case{"abc", current},
        Case{"NaN;2", current}, Case{"1;-3;Infinity", {1, -3, INFINITY, INFINITY, INFINITY}}})
    EXPECT_EQ(partsDestroyer::ParseFloatArray(c.text, 5, current), c.want) << c.text;
}

// Converting a double outside the range of int is undefined in C++, so the limits must be applied
// first: NaN and negatives give 0, values too large give INT_MAX, and the rest lose their
// fraction, 120.9 becoming 120.
TEST(TargetHealthTest, BadHealthNumbersAreClampedBeforeTheyBecomeIntegers) {
  struct Case {
    double value;
    int want;
  };
  for (Case c :
       {Case{120.9, 120}, Case{-5, 0}, Case{NAN, 0}, Case{INFINITY, INT_MAX}, Case{-INFINITY, 0}, Case{1e30, INT_MAX}})
    EXPECT_EQ(partsDestroyer::HealthFrom(c.value), c.want) << c.value;
  struct Reduction {
    int health, percent, want;
  };
  // Results are truncated: 1001 less 15 % is 850.85 and gives 850. INT_MAX less 1 % must be exact
  // to the unit, which float can't hold at that size. 1000 less 99 % must give 10, so the factor
  // must not end up just below 0.01. Reductions above 100 % stop at 0, while a negative percentage
  // adds health.
  for (Reduction r : {Reduction{1230, 20, 984}, Reduction{1000, 0, 1000}, Reduction{1000, 100, 0},
                      Reduction{1000, 250, 0}, Reduction{INT_MAX, 1, 2126008810}, Reduction{1000, -50, 1500},
                      Reduction{1001, 15, 850}, Reduction{999, 99, 9}, Reduction{1000, 99, 10}})
    EXPECT_EQ(partsDestroyer::ReducedBossHealth(r.health, r.percent), r.want) << r.percent << " % of " << r.health;
}

// This is no modulo: counter 4 of 3 kinds gives 0, where 4 % 3 would give 1. Every counter outside
// the range falls back to the first kind, negative ones included, and the answer is 0 even when
// there are no kinds at all.
TEST(TargetHealthTest, TheJackpotBossCounterWrapsToTheFirstKindPastTheLast) {
  struct Case {
    int counter, kinds, kind;
  };
  for (Case c : {Case{0, 3, 0}, Case{1, 3, 1}, Case{2, 3, 2}, Case{3, 3, 0}, Case{4, 3, 0}, Case{-1, 3, 0},
                 Case{0, 1, 0}, Case{1, 1, 0}, Case{0, 0, 0}})
    EXPECT_EQ(partsDestroyer::WrappedBossKind(c.counter, c.kinds), c.kind) << c.counter << " of " << c.kinds;
}

// Counter 1 picks the second multiplier. 1.234 is rounded to 1.23 before it is multiplied, so 1000
// gives 1230 and not 1234. The boss reduction comes afterwards, 1230 x 0.8 = 984, and leaves the
// ordinary targets alone.
TEST_F(EndZoneFixture, HealthIsTheBaseTimesTheCountersMultiplierRoundedToTwoDecimals) {
  // The counter and the remote value have to be stored before Build, since the health is already
  // worked out when Build returns.
  Prefs::SetInt("jackpotbossHealthMultiPref", 1);
  Remote("5e_boss_hp_reduc_eg", "20");
  Build(1, {{1000, R"("multiplier": [1, 1.234, 1.5])"},
            {1000, R"("multiplier": [1, 1.234, 1.5], "isBoss": true)"},
            {1000, R"("multiplier": [1, 1.255])"},
            {1000, R"("multiplier": [])"},
            {999, R"("multiplier": [1, 1.234])"}});
  EXPECT_EQ(targets[0]->totalHealth, 1230);
  EXPECT_FLOAT_EQ(targets[0]->startHealth, 1230);
  EXPECT_EQ(targets[1]->totalHealth, 984) << "the boss is reduced by 20 %";
  // A float can't hold 1.255 exactly and stores a little less, so rounding to two decimals goes
  // down to 1.25.
  EXPECT_EQ(targets[2]->totalHealth, 1250) << "1.255 is stored just below the tie";
  EXPECT_EQ(targets[3]->totalHealth, 1000) << "an empty list keeps the base (logged)";
  EXPECT_EQ(targets[4]->totalHealth, 1228) << "1.23 x 999 = 1228.77, truncated";
  EXPECT_FALSE(targets[0]->gameObject()->activeSelf()) << "targets wait hidden for the row to rise";
}

// Every target is authored with 100, so 100 in the table means that the bad value was ignored,
// while 0 or INT_MAX means that it was accepted and limited. NaN leaves the list alone; a negative
// number counts as a value and gives 0.
TEST_F(EndZoneFixture, RemoteBossAndMiniBossValuesAreClampedAndIndexedSafely) {
  Remote("persistent_level_end_eb", "true");
  Remote("persistent_level_end_boss_hp_eb", "true");
  Remote("miniboss_level_end_eb", "true");
  // The counter is a saved preference and not a remote value, so it survives the clear in the loop
  // and holds for all cases. At 5 it lies beyond both values of "2;3".
  Prefs::SetInt("jackpotbossHealthMultiPref", 5);
  struct Case {
    const char* key;
    const char* value;
    int target;
    int want;
  };
  // Targets: 0 the boss, 1 mini-boss slot 1, 2 a mini-boss slot outside the three slots.
  const std::vector<Case> cases{
      {"boss_hp_mult_eb", "2;3", 0, 300},       // counter 5 uses the repeated last value
      {"boss_hp_mult_eb", "1e30", 0, INT_MAX},  // huge values saturate
      {"boss_hp_mult_eb", "-2", 0, 0},          // negatives give 0
      {"boss_hp_mult_eb", "NaN", 0, 100},       // not a number: the authored list stays
      {"boss_hp_base_eb", "-40", 0, 0},         // a negative base gives 0
      {"miniboss_hp_base_eb", "10;250;30", 1, 250},
      {"miniboss_hp_base_eb", "10;-7;30", 1, 0},
      {"miniboss_hp_base_eb", "10;Infinity", 1, INT_MAX},
      {"miniboss_hp_base_eb", "10;250;30", 2, 100},  // slot 5 is no slot: logged, base kept
  };
  for (const Case& c : cases) {
    // Removes the key of the previous case, which would otherwise still be in force. It removes
    // the three flags as well, so they are set again before each Build.
    world.sdk().remoteValues.clear();
    Remote("persistent_level_end_eb", "true");
    Remote("persistent_level_end_boss_hp_eb", "true");
    Remote("miniboss_level_end_eb", "true");
    Remote(c.key, c.value);
    // The same three targets are built for each case, though only the one named in the case is
    // checked.
    Build(1, {{100, R"("isBoss": true)"},
              {100, R"("isMiniBoss": true, "miniBossIndex": 1)"},
              {100, R"("isMiniBoss": true, "miniBossIndex": 5)"}});
    EXPECT_EQ(targets[static_cast<std::size_t>(c.target)]->totalHealth, c.want) << c.key << " = " << c.value;
  }
}

// Within a row the three slots get different kinds. Counter 8 gives the same kinds as counter 1,
// shifted by one slot: 1, 3, 5 becomes 3, 5, 1. The counter is passed in directly, so one scene
// serves all cases.
TEST_F(EndZoneFixture, MiniBossKindsRotateWithTheCounter) {
  Build(1, {{100, R"("isMiniBoss": true, "miniBossIndex": 0)"},
            {100, R"("isMiniBoss": true, "miniBossIndex": 1)"},
            {100, R"("isMiniBoss": true, "miniBossIndex": 2)"}});
  struct Case {
    int counter;
    int kinds[3];
  };
  for (const Case& c : {Case{1, {1, 3, 5}}, Case{8, {3, 5, 1}}, Case{2, {2, 4, 6}}})
    for (int slot = 0; slot < 3; ++slot)
      EXPECT_EQ(targets[static_cast<std::size_t>(slot)]->GetBossAssignment(c.counter), c.kinds[slot])
          << "counter " << c.counter << " slot " << slot;
  // -1 means no kind and must not be used as an index.
  EXPECT_EQ(targets[0]->GetBossAssignment(-6), -1) << "a counter that gives no pick is logged and skipped";
}

// Walks through one missile's effect by hand: ReduceHealth books the damage as a launch does,
// RandomPos picks an aim point, and DestroyParts is the landing. The second argument of
// DestroyParts marks the last missile and the third a critical hit.
TEST_F(EndZoneFixture, ALandingShowsTheBookedDamageAndADeathRunsTheWinCheckOnce) {
  Build(1, {{100}, {500}});
  for (partsDestroyer* t : targets) t->gameObject()->SetActive(true);
  end->SetBuildings(true);
  hud->starVal = 2;
  // 100 - 60 books 40, which is the value the landing shows.
  targets[0]->ReduceHealth(60, false);
  targets[0]->RandomPos();
  EXPECT_FLOAT_EQ(targets[0]->UIHealth, 100) << "booked, not yet shown";
  targets[0]->DestroyParts(Vec3::zero, false, false);
  EXPECT_FLOAT_EQ(targets[0]->UIHealth, 40);
  EXPECT_FALSE(gm->checkedWin) << "a surviving target that is not hit by the last missile decides nothing";
  EXPECT_TRUE(targets[0]->randomPosList.empty()) << "the landed missile's aim point is dropped";
  // More than the 40 left, so the health drops below 0 and the next landing is the deadly one.
  targets[0]->ReduceHealth(60, true);
  targets[0]->DestroyParts(Vec3::zero, false, true);
  EXPECT_TRUE(targets[0]->isDead);
  EXPECT_FALSE(targets[0]->mainBuilding->activeSelf());
  EXPECT_FALSE(targets[0]->rbs[0]->isKinematic) << "the pieces fly";
  EXPECT_EQ(stack->partDestroyed, 1) << "the camera stage moves on";
  // The stored number is the index of the target in the row. The default of -1 keeps a missing
  // entry from passing as target 0.
  EXPECT_EQ(Prefs::GetInt("HighscoreBoardNoPref", -1), 0) << "the farthest destruction";
  EXPECT_FALSE(targets[0]->isCriticalHit) << "the critical text was shown";
  // Still undecided: a second target stands, and this landing was not the last missile's.
  EXPECT_FALSE(gm->checkedWin);
  // A late landing on a dead target still has to run the win check, or a volley whose last missile
  // arrives after the kill would never end. It must not count the death again, so partDestroyed
  // stays at 1.
  targets[0]->DestroyParts(Vec3::zero, true, true);
  EXPECT_TRUE(gm->checkedWin) << "the last missile on a dead target decides";
  EXPECT_EQ(stack->partDestroyed, 1) << "a dead target dies once";
}

// Two hits of 50 bring the boss from 100 to 0. Neither landing is flagged as the last missile, so
// the win check can only come from the kill itself.
TEST_F(EndZoneFixture, TheBossKillMarksTheSaveAndSendsItsAnalytics) {
  Build(1, {{100, R"("isBoss": true)"}});
  targets[0]->gameObject()->SetActive(true);
  end->SetBuildings(true);
  hud->starVal = 3;
  targets[0]->ReduceHealth(50, false);
  targets[0]->DestroyParts(Vec3::zero, false, false);
  targets[0]->ReduceHealth(50, false);
  targets[0]->DestroyParts(Vec3::zero, false, false);
  EXPECT_TRUE(targets[0]->isBossDead);
  EXPECT_TRUE(gm->IsBossDead);
  EXPECT_TRUE(end->isSaveBoss);
  // A killed boss stores -1 in place of an index. The default is 7 here so that a missing entry
  // can't look like that -1.
  EXPECT_EQ(Prefs::GetInt("HighscoreBoardNoPref", 7), -1);
  EXPECT_TRUE(gm->checkedWin) << "a dead boss decides without waiting for the last missile";
  // The whole event list is compared, so an extra event, a repeated one or a different order fails
  // as well.
  std::vector<std::string> names;
  for (const auto& e : world.sdk().events) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"JackPotBossStarted", "JackPotBossCompleted"}));
}

// Three calls could each pay: the deadly landing, a later landing on the dead boss, and a direct
// win check. The reward must come from one of them only.
TEST_F(EndZoneFixture, TheJackpotIsPaidOnceHoweverOftenTheDeadBossDecidesTheWin) {
  Build(1, {{100, R"("isBoss": true)"}});
  targets[0]->gameObject()->SetActive(true);
  end->SetBuildings(true);
  hud->starVal = 3;
  // Read before the first hit, so the check measures only what this boss adds.
  const int cash = hud->cashPref;
  targets[0]->ReduceHealth(100, false);
  targets[0]->DestroyParts(Vec3::zero, false, false);
  ASSERT_TRUE(targets[0]->isBossDead);
  targets[0]->DestroyParts(Vec3::zero, true, true);  // the last missile lands on the dead boss
  targets[0]->CheckWin(true);
  // Leaves time for payments that arrive with a delay, so a second one can't slip past the checks.
  world.Seconds(5);
  EXPECT_EQ(hud->cashPref, cash + 2000) << "one jackpot";
  // The analytics events are counted as well as the cash, because a grant reported twice would not
  // show in the balance.
  int grants = 0;
  for (const auto& e : world.sdk().events)
    grants += e.name == "moneyTransaction" && e.parameters.find("Boss Kill Reward") != std::string::npos;
  EXPECT_EQ(grants, 1);
}

// With the upgrade flag, the plane phase and a death config present, the kill starts a timed
// sequence. While it is pending, the win check is held back even though the deadly missile was
// also the last one.
TEST_F(EndZoneFixture, TheBossDeathSequenceThrowsMoneyBeforeTheRewardAndTheWinCheck) {
  // This flag, the plane phase and both files are set up before Build, which loads the scene that
  // relies on them.
  Remote("upgrade_stats_eb", "true");
  UpgradeStatsManager::SetHasPlanePhaseInCurrentLevel(true);
  world.AddFile("assets/death.asset.json", R"({"type": "BossDeathConfig", "fields": {
      "moneyPackPrefab": {"template": "templates/pack"}}})");
  world.AddFile("templates/pack.tpl.json", R"({"root": {"id": "pack", "name": "MoneyPack",
      "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}}]}})");
  // The models go in as extra objects so that the boss's bossParent can refer to them in the same
  // load.
  extraObjects = R"({"id": "stats", "components": [{"type": "UpgradeStatsManager"}]},
      {"id": "models", "name": "BossModels", "children": [{"id": "kind0", "name": "Kind0",
        "children": [{"id": "kind0body", "name": "Body", "components": [{"type": "Rigidbody", "fields": {"isKinematic": true}}]}]}]},)";
  Build(1, {{100, R"("isBoss": true, "bossParent": {"ref": "models"}, "bossDeathConfig": {"asset": "assets/death"})"}});
  targets[0]->gameObject()->SetActive(true);
  end->SetBuildings(true);
  hud->starVal = 3;
  targets[0]->ReduceHealth(100, false);
  targets[0]->DestroyParts(Vec3::zero, true, true);
  EXPECT_TRUE(targets[0]->isBossDead);
  EXPECT_TRUE(targets[0]->_bossDeathSequencePending);
  EXPECT_FALSE(targets[0]->rbs[0]->isKinematic) << "the boss's bodies are thrown";
  EXPECT_FALSE(gm->checkedWin) << "the last missile waits for the death sequence";
  // Explosion 1.5 s, five waves of three packs 0.05 s apart, 2 s of settling.
  world.Seconds(3.6f);
  EXPECT_FALSE(gm->checkedWin);
  int packs = 0;
  // rfind with position 0 tests whether the name begins with MoneyPack, so copies with a suffix
  // count too. Five waves of three make 15.
  for (GameObject* go : Object::FindObjectsOfType<GameObject>()) packs += go->name().rfind("MoneyPack", 0) == 0;
  EXPECT_EQ(packs, 15);
  // The sequence takes 1.5 s, at most 5 x 0.05 = 0.25 s for the waves, and 2 s: no more than 3.75
  // s. The checks at 3.6 s and 3.8 s lie just before and just after its end.
  world.Seconds(0.2f);
  EXPECT_FALSE(targets[0]->_bossDeathSequencePending);
  EXPECT_TRUE(targets[0]->grantedBossReward);
  EXPECT_TRUE(gm->checkedWin);
  EXPECT_FALSE(world.FindObject("BossModels")->activeSelf()) << "the boss has dissolved";
}

// Only the first of the two persistence flags is set, and this combination triggers the refill.
// The hit leaves the boss 700 of 1000, and the last missile asks for the win check while it is
// alive.
TEST_F(EndZoneFixture, APersistentRowWithoutPersistentBossHealthRefillsASurvivingBoss) {
  Remote("persistent_level_end_eb", "true");
  // The particle object starts inactive and doesn't play on waking, so showing it and playing it
  // can be checked as two separate steps.
  extraObjects = R"({"id": "refill", "name": "Refill", "active": false, "components": [{"type": "ParticleSystem",
      "fields": {"main": {"playOnAwake": false}}}]},)";
  Build(1, {{1000, R"("isBoss": true, "hpParticle": {"ref": "refill#ParticleSystem"})"}});
  targets[0]->gameObject()->SetActive(true);
  end->SetBuildings(true);
  hud->starVal = 3;
  targets[0]->ReduceHealth(300, false);
  targets[0]->DestroyParts(Vec3::zero, true, false);
  EXPECT_FALSE(gm->checkedWin) << "the win check waits 1 s";
  // 1.1 s is just past the 1 s wait. Only the first step may have happened: the refill is visible
  // but the decision is still open.
  world.Seconds(1.1f);
  EXPECT_TRUE(world.FindObject("Refill")->activeSelf()) << "the refill shows";
  EXPECT_FALSE(gm->checkedWin) << "and plays 2 s later";
  // 3.1 s in total, just past 1 s + 2 s. The refill and the win check come together at this point.
  world.Seconds(2);
  EXPECT_TRUE(world.Find<ParticleSystem>("Refill")->isPlaying());
  EXPECT_TRUE(gm->checkedWin) << "then the surviving boss's win check runs";
}
