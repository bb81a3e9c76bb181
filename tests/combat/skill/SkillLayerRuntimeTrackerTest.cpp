// The skill score of a level: every gate choice and obstacle outcome in the
// flight and bomb-drop phases, the upgrade tiers, the clamped raw scores and
// their percentages, the event log, the runs in which nothing is scored, and
// the gates and rows of a laid-out course reporting to the tracker.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/skill/SkillLayerRuntimeTracker.h"
#include "combat/skill/SkillObstacleMarker.h"
#include "engine/physics/Collider.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "run/gamemanager.h"
#include "run/level/ringmanager.h"
#include "run/level/rings.h"
#include "run/level/ringsParent.h"
#include "run/stack/newrocketContrlr.h"

namespace {
using Counters = SkillLayerRuntimeTracker::PhaseCounters;

// Rows 0 and 1 belong to the flight, rows 2 and 3 to the bomb drop. From 10
// levels and 4 bombs the best first gate is +10 levels (150 at the end
// against 105 for +1 bomb and 75 for -1 bomb).
constexpr const char* kLevel = R"({"type": "levelmanager", "fields": {"maxPower": 100, "BombDropNo": 2, "rings": [
  {"name": "F0", "count": [{"Action": "add", "variations": "Count", "Value": 1},
                           {"Action": "add", "variations": "Levels", "Value": 10},
                           {"Action": "sub", "variations": "Count", "Value": 1}]},
  {"name": "F1", "count": [{"Action": "add", "variations": "Levels", "Value": 10}]},
  {"name": "B2", "upRing": true, "count": [{"Action": "sub", "variations": "Levels", "Value": 5},
                                           {"Action": "divide", "variations": "Count", "Value": 2}]},
  {"name": "B3", "upRing": true, "count": [{"Action": "add", "variations": "Count", "Value": 2},
                                           {"Action": "add", "variations": "Fuel", "Value": 10}]}]}})";

// All rows share this template. Its three gates start inactive, and a row with fewer options must
// leave the rest that way: rows 2 and 3 are later logged with options=2 although ringsC lists
// three gates.
constexpr const char* kRow = R"({"root": {"id": "row", "components": [
    {"type": "BoxCollider", "fields": {"isTrigger": true}},
    {"type": "ringsParent", "fields": {"ringsC": [{"ref": "g0#rings"}, {"ref": "g1#rings"}, {"ref": "g2#rings"}]}}],
  "children": [{"id": "g0", "active": false, "components": [{"type": "rings"}]},
               {"id": "g1", "active": false, "components": [{"type": "rings"}]},
               {"id": "g2", "active": false, "components": [{"type": "rings"}]}]}})";

// Builds the scene as JSON text. gameManagerFields is pasted between the braces of the
// gamemanager's fields, so it must be a bare list of "key": value pairs without outer braces. The
// ids and the ref strings have to agree, and the object names are what the tests look up.
std::string Scene(const std::string& gameManagerFields, bool attackLevel) {
  return R"({"objects": [
    {"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]},
    {"id": "ab", "components": [{"type": "ABmanager"}]},
    {"id": "gm", "name": "GM", "components": [{"type": "gamemanager", "fields": {)" +
         gameManagerFields + R"(}}]},
    {"id": "gun", "name": "Gun", "components": [{"type": "planegunmanager"}]},
    {"id": "s", "name": "Stack", "components": [{"type": "newrocketContrlr", "fields": {
       "rocketObj": {"ref": "ro"}, "moveParent": {"ref": "mp"}, "planeGunM": {"ref": "gun#planegunmanager"}}}],
     "children": [{"id": "mp", "children": [{"id": "ro"}]}]},
    {"id": "player", "name": "Player", "tag": "Player", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}}]},
    {"id": "drone", "name": "Drone", "children": [{"id": "droneBody", "name": "DroneBody"}]},
    {"id": "drone2", "name": "Drone2"},
    {"id": "bullet", "name": "Bullet"},
    {"id": "rock", "name": "Rock"},
    {"id": "c", "name": "Container"},
    {"id": "rm", "name": "RM", "components": [{"type": "ringmanager", "fields": {
       "levels": [{"asset": "assets/SkillLevel"}], "ringPrefab": {"template": "templates/skillrow"},
       "TopDownringPrefab": {"template": "templates/skillrow"}, "RingContainer": {"ref": "c"},
       "rC": {"ref": "s#newrocketContrlr"}, "gM": {"ref": "gm#gamemanager"}, "startSpawnRings": 10,
       "isAttackLevel": )" +
         std::string(attackLevel ? "true" : "false") + R"(}}]}
  ]})";
}

// The world owns everything the other three pointers refer to, so they and any gate, row or object
// taken from them are good only until the next Build.
struct TrackerFixture : ::testing::Test {
  std::unique_ptr<eng::testing::World> world;
  ringmanager* layout = nullptr;
  newrocketContrlr* stack = nullptr;
  SkillLayerRuntimeTracker* tracker = nullptr;

  // Starts a test or a table case from nothing: new world, new scores, new log. The defaults give
  // the one combination in which scoring runs, and each argument switches off one part of it.
  void Build(bool fireMode = true, const std::string& gm = R"("isRocketGame": true)", bool attackLevel = false,
             bool withConfig = true) {
    // The old world is destroyed before the new one is made. With the assignment alone, the new
    // World would be constructed while the old one still existed.
    world.reset();
    world = std::make_unique<eng::testing::World>();
    // The remote value and the asset files go in before Load, so that they are there for the
    // scene's components to find when it loads and runs its first frame.
    world->sdk().remoteValues["6_firemode"] = fireMode ? "true" : "false";
    world->AddFile("assets/SkillLevel.asset.json", kLevel);
    world->AddFile("templates/skillrow.tpl.json", kRow);
    if (withConfig) world->AddFile("resources/SkillLayerConfig.asset.json", R"({"type": "SkillLayerConfig"})");
    world->Load(Scene(gm, attackLevel));
    world->Frames(1);
    layout = world->Find<ringmanager>("RM");
    stack = world->Find<newrocketContrlr>("Stack");
    ASSERT_TRUE(layout && stack);
    // This can be null, since the layout uses no tracker outside an ordinary level, so tests that
    // depend on it assert it first.
    tracker = layout->SkillTracker();
    // The expected utilities rest on these two starting values. They are set after the first frame
    // and before any choice is evaluated; changing either one changes the numbers in the expected
    // events.
    stack->currentLevel = 10;
    stack->spawnCount = 4;
  }
  // The index is not checked, so the row must exist. The level lays out rows 0 to 3.
  ringsParent* Row(int i) { return layout->rings[static_cast<std::size_t>(i)].get(); }
  rings* GateOf(int row, int gate) { return Row(row)->ringsC[static_cast<std::size_t>(gate)].get(); }
  // Reports a choice straight to the tracker, with the row's own gates as the options and the
  // row's own phase. No collider is involved and the gate is not applied to the stack, so the
  // upgrade count can be set freely.
  void Choose(int row, int gate, int upgrades = 0) {
    ringsParent* r = Row(row);
    tracker->EvaluateGateChoice(GateOf(row, gate), r->ringsC, layout, stack, upgrades, r->Phase, row);
  }
  eng::GameObject* Object(const std::string& name) { return world->Find<eng::GameObject>(name); }
  // Looks for an exact match anywhere in the history, because one choice can log more than one
  // line and the wanted one need not be the last.
  bool Logged(const std::string& event) const {
    for (const std::string& e : tracker->History())
      if (e == event) return true;
    return false;
  }
};

// Makes the expected counters with a single field set. Comparing the whole struct against it also
// catches a counter that should not have moved.
Counters Count(int Counters::*field, int n = 1) {
  Counters c;
  c.*field = n;
  return c;
}
}  // namespace

// The logged utilities fit levels times bombs at the end of the course, with the best gates taken
// after the choice. From 10 and 4, +10 levels gives 20, row 1 makes it 30, row 2 is best left at
// 25 levels with 4 bombs, and row 3 adds 2 bombs: 25 * 6 = 150. With +1 bomb first it is 15 * 7 =
// 105, and with -1 bomb 15 * 5 = 75.
TEST_F(TrackerFixture, EveryGateChoiceIsScoredAgainstThePredictedBest) {
  struct Case {
    const char* what;
    int row, gate, upgrades;
    float flightRaw, bombRaw;
    Counters flight, bomb;
    // The exact log line to look for. An empty string means the case does not check the log.
    std::string event;
  };
  // A choice with upgrades counts one tier, whichever tier it is, so the cases with 1, 3 and 5
  // upgrades share this expectation and differ only in the score: 5, 10 or 15 on top of the 3 for
  // Best.
  Counters bestAndTier = Count(&Counters::GateBest);
  bestAndTier.UpgradeTierApplied = 1;
  // In the bomb case for row 2, halving the bombs is the better option by the numbers: 10 * 4 = 40
  // at the end against 5 * 6 = 30 for losing 5 levels. It still counts as Negative, so being the
  // best of a bad row earns nothing. In row 3 the fuel gate leaves 10 * 4 = 40 against 60, yet it
  // is Good because it adds.
  for (const Case& c : {
           Case{"the predicted best",
                0,
                1,
                0,
                3,
                0,
                Count(&Counters::GateBest),
                {},
                "Flight Gate Best | ring=0 | gate=g1 | utility=150/150 | upgrades=0"},
           Case{"a positive gate that is not the best",
                0,
                0,
                0,
                1.5f,
                0,
                Count(&Counters::GateGood),
                {},
                "Flight Gate Good | ring=0 | gate=g0 | utility=105/150 | upgrades=0"},
           Case{"a negative gate on a fresh score stays at 0",
                0,
                2,
                0,
                0,
                0,
                Count(&Counters::GateNegative),
                {},
                "Flight Gate Negative | ring=0 | gate=g2 | utility=75/150 | upgrades=0"},
           Case{"the only gate of a row", 1, 0, 0, 3, 0, Count(&Counters::GateBest), {}, ""},
           Case{
               "upgraded once: tier 1", 1, 0, 1, 3 + 5, 0, bestAndTier, {}, "Flight Gate UpgradeTier +5% | upgrades=1"},
           Case{"upgraded three times: tier 3", 1, 0, 3, 3 + 10, 0, bestAndTier, {}, ""},
           Case{"upgraded five times: tier 5", 1, 0, 5, 3 + 15, 0, bestAndTier, {}, ""},
           Case{"bomb phase: every option negative, still Negative",
                2,
                1,
                0,
                0,
                0,
                {},
                Count(&Counters::GateNegative),
                ""},
           Case{"bomb phase best, upgrades give nothing",
                3,
                0,
                3,
                0,
                3,
                {},
                Count(&Counters::GateBest),
                "BombDrop Gate Best | ring=3 | gate=g0 | utility=60/60 | upgrades=3"},
           Case{"bomb phase: a fuel gate that adds is Good", 3, 1, 0, 0, 1.5f, {}, Count(&Counters::GateGood), ""},
       }) {
    // Each case needs a fresh tracker, since scores and counters add up from one choice to the
    // next.
    Build();
    ASSERT_NE(tracker, nullptr);
    Choose(c.row, c.gate, c.upgrades);
    EXPECT_EQ(tracker->FlightRaw(), c.flightRaw) << c.what;
    EXPECT_EQ(tracker->BombRaw(), c.bombRaw) << c.what;
    EXPECT_EQ(tracker->FlightNormalized(), c.flightRaw) << c.what << ": with 0..100 the percentage is the raw score";
    EXPECT_EQ(tracker->BombNormalized(), c.bombRaw) << c.what;
    EXPECT_EQ(tracker->FlightCounters(), c.flight) << c.what;
    EXPECT_EQ(tracker->BombCounters(), c.bomb) << c.what;
    if (!c.event.empty()) {
      EXPECT_TRUE(Logged(c.event)) << c.what << ": " << c.event << "\nlast: " << tracker->LastEvent();
    }
  }
}

// The score goes 3, then 3 + 1.5 = 4.5, then 4.5 - 3 = 1.5. Starting with a Best gate leaves room
// for the loss to show in full; from a lower score it would be cut off at 0.
TEST_F(TrackerFixture, BombRowsPassedWithoutAGateAndVideoGatesSkipped) {
  Build();
  Choose(3, 0);  // +3 in the bomb phase
  tracker->EvaluateMissedPositiveGate(Row(2)->ringsC, SkillPhase::BombDrop, 2);
  EXPECT_EQ(tracker->BombRaw(), 4.5f) << "leaving a row of negative gates is Good";
  EXPECT_EQ(tracker->LastEvent(), "BombDrop Gate SkippedNegative | ring=2 | options=2");
  tracker->EvaluateMissedPositiveGate(Row(3)->ringsC, SkillPhase::BombDrop, 3);
  EXPECT_EQ(tracker->BombRaw(), 1.5f) << "missing a positive gate is Negative";
  EXPECT_EQ(tracker->LastEvent(), "BombDrop Gate MissedPositive | ring=3 | options=2");
  // Row 0 does hold positive gates, so it is the Flight phase alone that keeps this call from
  // counting.
  tracker->EvaluateMissedPositiveGate(Row(0)->ringsC, SkillPhase::Flight, 0);
  EXPECT_EQ(tracker->FlightCounters(), Counters{}) << "only bomb-drop rows are scored for a missed gate";

  tracker->RecordGateSkippedByRv(GateOf(1, 0), SkillPhase::Flight, 1);
  // A null gate is accepted: it counts like any other and is logged as UnknownGate.
  tracker->RecordGateSkippedByRv(nullptr, SkillPhase::BombDrop, 3);
  EXPECT_EQ(tracker->FlightCounters(), Count(&Counters::GateSkippedByRv));
  EXPECT_EQ(tracker->BombCounters().GateSkippedByRv, 1);
  EXPECT_EQ(tracker->FlightRaw(), 0.f) << "a skipped video gate counts but does not score";
  EXPECT_EQ(tracker->LastEvent(), "BombDrop Gate SkippedByRv | ring=3 | gate=UnknownGate");
  EXPECT_TRUE(Logged("Flight Gate SkippedByRv | ring=1 | gate=g0"));
}

// Three ways a choice cannot be judged. Each leaves a line in the log with the row and phase,
// while the score and the counters stay untouched.
TEST_F(TrackerFixture, AGateThatCannotBeEvaluatedIsLoggedAndNotScored) {
  Build();
  // A gate of row 1 offered with the options of row 0: the chosen gate has to be one of the
  // options passed with it.
  rings* other = GateOf(1, 0);
  tracker->EvaluateGateChoice(other, Row(0)->ringsC, layout, stack, 0, SkillPhase::Flight, 0);
  EXPECT_EQ(tracker->LastEvent(), "Gate event skipped: could not map chosen gate (ring 0, phase Flight)");
  GateOf(0, 1)->gameObject()->SetActive(false);  // an option that is not in the scene is no candidate
  Choose(0, 1);
  EXPECT_EQ(tracker->LastEvent(), "Gate event skipped: could not map chosen gate (ring 0, phase Flight)");
  // The layout loses its level. Gate 0 of row 0 is still active and among the options, so the
  // missing level is the only reason left for the skip.
  layout->l = nullptr;
  Choose(0, 0);
  EXPECT_EQ(tracker->LastEvent(), "Gate event skipped: missing runtime refs (ring 0, phase Flight)");
  EXPECT_EQ(tracker->FlightRaw(), 0.f);
  EXPECT_EQ(tracker->FlightCounters(), Counters{});
}

// Each case differs from the default Build in one condition, so each condition must be enough on
// its own to stop the scoring. All kinds of report are then sent and must leave no trace.
TEST_F(TrackerFixture, NothingIsScoredOutsideAnOrdinaryRocketLevelWithFireMode) {
  struct Case {
    const char* what;
    bool fireMode;
    std::string gm;
    bool attackLevel;
  };
  for (const Case& c : {Case{"fire mode off", false, R"("isRocketGame": true)", false},
                        Case{"a boss level", true, R"("isRocketGame": true, "isBaseLevel": true)", false},
                        Case{"an attack game", true, R"("isRocketGame": true, "isAttackGame": true)", false},
                        Case{"not a rocket game", true, R"("isRocketGame": false)", false},
                        Case{"the layout plays an attack level", true, R"("isRocketGame": true)", true}}) {
    Build(c.fireMode, c.gm, c.attackLevel);
    // The layout uses no tracker there; one placed in the scene by hand
    // still scores nothing.
    tracker = Object("RM")->GetComponent<SkillLayerRuntimeTracker>();
    // A tracker added here has not been wired by the layout, so BindRuntime must hand it the stack
    // and the layout before any report is sent.
    if (!tracker) tracker = Object("RM")->AddComponent<SkillLayerRuntimeTracker>();
    tracker->BindRuntime(stack, layout);
    // In some of these modes the course may not be laid out as usual. The checks run left to
    // right, so Row(0) is read only once four rows are known to exist.
    if (layout->l && layout->rings.size() == 4 && Row(0)) Choose(0, 1);
    tracker->RecordGateSkippedByRv(nullptr, SkillPhase::Flight, 0);
    tracker->EvaluateMissedPositiveGate({}, SkillPhase::BombDrop, 3);
    tracker->RegisterObstacle(Object("Drone"), ObstacleKind::Drone, SkillPhase::Flight, 0, true);
    tracker->MarkObstacleDestroyed(Object("Drone"), SkillPhase::Flight, 0, ObstacleKind::Drone);
    tracker->MarkObstacleCollision(Object("Rock"), SkillPhase::Flight, 0, ObstacleKind::Obs);
    tracker->FinalizePendingAvoidForRing(SkillPhase::Flight, 0);
    EXPECT_EQ(tracker->FlightCounters(), Counters{}) << c.what;
    EXPECT_EQ(tracker->BombCounters(), Counters{}) << c.what;
    EXPECT_EQ(tracker->FlightRaw(), 0.f) << c.what;
    // Stricter than a skipped gate, which does leave a line: here the log must not have been
    // written at all.
    EXPECT_EQ(tracker->LastEvent(), "No events yet") << c.what;
  }
}

// One running score is followed through the whole test, so the order of the calls matters. Flight
// goes 0, 1, 1.5, 0 and the bomb drop goes 0, 1, 0.
TEST_F(TrackerFixture, EachObstacleIsScoredOnceByItsFate) {
  Build();
  eng::GameObject* drone = Object("Drone");
  eng::GameObject* drone2 = Object("Drone2");
  eng::GameObject* bullet = Object("Bullet");
  tracker->RegisterObstacle(drone, ObstacleKind::Drone, SkillPhase::Flight, 0, true);
  tracker->RegisterObstacle(drone2, ObstacleKind::Drone, SkillPhase::Flight, 0, true);
  tracker->RegisterEnemyBullet(bullet, SkillPhase::Flight, 0);
  // Registration puts a marker on the object itself, and later reports find the obstacle's kind,
  // phase and row through it.
  ASSERT_NE(drone->GetComponent<SkillObstacleMarker>(), nullptr);
  EXPECT_EQ(drone->GetComponent<SkillObstacleMarker>()->Kind, ObstacleKind::Drone);

  // A report from a child collider reaches the marked object.
  tracker->MarkObstacleDestroyed(Object("DroneBody"), SkillPhase::BombDrop, 7, ObstacleKind::Unknown);
  EXPECT_EQ(tracker->FlightRaw(), 1.f);
  EXPECT_EQ(tracker->LastEvent(), "Flight Obstacle Destroyed | kind=Drone | ring=0 | name=Drone");
  // A second scoring would have taken 2 off and left 0, so the unchanged 1 shows that the first
  // outcome settled the drone.
  tracker->MarkObstacleCollision(drone, SkillPhase::Flight, 0, ObstacleKind::Drone);
  EXPECT_EQ(tracker->FlightRaw(), 1.f) << "shot down, then run into: scored once";

  // Avoiding a bullet has no effect and does not settle it either, which is why the same bullet
  // can still score as Shot below.
  tracker->MarkObstacleAvoided(bullet, SkillPhase::Flight, 0, ObstacleKind::EnemyBullet);
  // Closing row 0 looks at all three registered objects. The first drone is already settled and
  // the bullet does not count as avoided, so only Drone2 adds 0.5.
  tracker->FinalizePendingAvoidForRing(SkillPhase::Flight, 0);
  EXPECT_EQ(tracker->FlightRaw(), 1.5f) << "the drone left untouched is avoided (+0.5), the bullet is not";
  EXPECT_EQ(tracker->FlightCounters().ObstacleAvoided, 1);
  tracker->MarkObstacleShot(bullet, SkillPhase::Flight, 0, ObstacleKind::EnemyBullet);
  EXPECT_EQ(tracker->FlightRaw(), 0.f) << "a bullet hitting the plane: -3, held at 0";
  EXPECT_EQ(tracker->LastEvent(), "Flight Obstacle Shot | kind=EnemyBullet | ring=0 | name=Bullet");

  // Unregistered: the fallbacks decide; registered again: scored again.
  tracker->MarkObstacleDestroyed(Object("Rock"), SkillPhase::BombDrop, 2, ObstacleKind::Obs);
  EXPECT_EQ(tracker->BombRaw(), 1.f);
  EXPECT_EQ(tracker->LastEvent(), "BombDrop Obstacle Destroyed | kind=Obs | ring=2 | name=Rock");
  // The drone is still settled from its first registration, so the count stays at 1. An object
  // that is used again must be registered again before it can score.
  tracker->MarkObstacleDestroyed(drone, SkillPhase::Flight, 0, ObstacleKind::Drone);
  EXPECT_EQ(tracker->FlightCounters().ObstacleDestroyed, 1);
  // Registering again opens the drone for a new outcome with a new phase and row. The collision
  // below is reported as Flight, row 0, but is charged to the bomb drop.
  tracker->RegisterObstacle(drone, ObstacleKind::Drone, SkillPhase::BombDrop, 3, true);
  tracker->MarkObstacleCollision(drone, SkillPhase::Flight, 0, ObstacleKind::Drone);
  EXPECT_EQ(tracker->BombRaw(), 0.f) << "1 - 2, held at 0";
  EXPECT_EQ(tracker->BombCounters().ObstacleCollision, 1);

  // Cleared: forgotten without a score, even when its row is finished.
  tracker->RegisterObstacle(drone2, ObstacleKind::Rocket, SkillPhase::Flight, 1, true);
  tracker->ClearObstacleRegistration(drone2);
  tracker->FinalizePendingAvoidForRing(SkillPhase::Flight, 1);
  EXPECT_EQ(tracker->FlightCounters().ObstacleAvoided, 1);
  // Registered again on another row: only the new row finishes it.
  tracker->RegisterObstacle(drone2, ObstacleKind::Drone, SkillPhase::Flight, 1, true);
  tracker->RegisterObstacle(drone2, ObstacleKind::Drone, SkillPhase::Flight, 2, true);
  tracker->FinalizePendingAvoidForRing(SkillPhase::Flight, 1);
  EXPECT_EQ(tracker->FlightCounters().ObstacleAvoided, 1);
  tracker->FinalizePendingAvoidForRing(SkillPhase::Flight, 2);
  EXPECT_EQ(tracker->FlightCounters().ObstacleAvoided, 2);
}

// The log holds 50 entries. The 51 calls use rows 0 to 50, so row 0 falls out and row 1 becomes
// the oldest.
TEST_F(TrackerFixture, TheLogKeepsTheLastEntries) {
  Build();
  // With this on, each event also goes to the engine log with the [SkillLayer] prefix; the loop at
  // the end looks for the last one there.
  tracker->_logEvents = true;
  for (int i = 0; i < 51; ++i) tracker->RecordGateSkippedByRv(nullptr, SkillPhase::Flight, i);
  // This must be fatal, since front and back may not be called on an empty history.
  ASSERT_EQ(tracker->History().size(), 50u);
  EXPECT_EQ(tracker->History().front(), "Flight Gate SkippedByRv | ring=1 | gate=UnknownGate") << "the first dropped";
  EXPECT_EQ(tracker->History().back(), "Flight Gate SkippedByRv | ring=50 | gate=UnknownGate");
  bool logged = false;
  for (const eng::testing::LogLine& line : world->logs())
    logged |= line.text == "[SkillLayer] Flight Gate SkippedByRv | ring=50 | gate=UnknownGate";
  EXPECT_TRUE(logged);
}

TEST_F(TrackerFixture, RawScoresStayInTheNormalisationRange) {
  Build();
  SkillLayerConfig* config = tracker->_config.get();
  ASSERT_NE(config, nullptr);
  // Each choice is worth 3 for Best and 15 for the top tier. Five of them make 90 and the sixth
  // would make 108, so the score is held at 100 from there on.
  for (int i = 0; i < 40; ++i) Choose(1, 0, 5);  // +18 each
  EXPECT_EQ(tracker->FlightRaw(), 100.f);
  EXPECT_EQ(tracker->FlightNormalized(), 100.f);

  // The raw score is clamped between the smaller and the larger bound whatever their order, so 100
  // + 3 comes down to 40. The percentage uses the bounds as given, which is why it reads 0 at the
  // same moment.
  config->Normalization = {40, 20};  // given backwards: the range is 20..40
  Choose(1, 0);
  EXPECT_EQ(tracker->FlightRaw(), 40.f);
  EXPECT_EQ(tracker->FlightNormalized(), 0.f) << "(40 - 40) / (20 - 40), clamped";
  config->Normalization = {0, 40};
  // Changing the range does not update the percentage by itself. This recomputes it without a new
  // event: the raw 40 is now the top of 0..40 and reads 100.
  tracker->RefreshDebugView();
  EXPECT_EQ(tracker->FlightNormalized(), 100.f);
  // Equal bounds would make the percentage a division by zero, so this case has its own fixed
  // result.
  config->Normalization = {10, 10};
  tracker->RefreshDebugView();
  EXPECT_EQ(tracker->FlightNormalized(), 0.f) << "an empty range reads 0";
}

// Judging a gate needs only the level and the stack, while the points come from the config. The
// choice is therefore still found to be Best and counted, although it adds nothing.
TEST_F(TrackerFixture, WithoutAConfigNothingScoresButEverythingCounts) {
  Build(true, R"("isRocketGame": true)", false, /*withConfig=*/false);
  ASSERT_EQ(tracker->_config.get(), nullptr);
  // Three upgrades would reach the second tier and add 10 with a config. Without one, the tier
  // counter must stay at 0 too.
  Choose(0, 1, 3);
  tracker->MarkObstacleDestroyed(Object("Rock"), SkillPhase::Flight, 0, ObstacleKind::Obs);
  EXPECT_EQ(tracker->FlightRaw(), 0.f);
  Counters c = Count(&Counters::GateBest);
  c.ObstacleDestroyed = 1;
  EXPECT_EQ(tracker->FlightCounters(), c) << "no tier without weights either";
}

// Checks the config on its own, without a scene. Everything not set below is a default, so this
// table also pins the default weights.
TEST(SkillLayerConfigTest, WeightsByPhaseDecisionTierAndOutcome) {
  eng::testing::World world;
  SkillLayerConfig config;
  // The two changed weights belong to the bomb drop only. The Flight value for Best must still
  // read 3, which shows that each phase has its own set.
  config.BombGateWeights.Best = 7;
  config.BombObstacleWeights.Shot = -9;
  struct Case {
    float got, want;
  };
  // The tiers start at 1, 3 and 5 upgrades, and a count in between keeps the tier already reached:
  // 2 gives 5 and 4 gives 10. Zero and negative counts give nothing. Normalize cuts values outside
  // the default 0..100 to its ends.
  for (Case c : {Case{config.GetGateDelta(SkillPhase::Flight, GateDecisionKind::Best), 3},
                 Case{config.GetGateDelta(SkillPhase::Flight, GateDecisionKind::Good), 1.5f},
                 Case{config.GetGateDelta(SkillPhase::Flight, GateDecisionKind::Negative), -3},
                 Case{config.GetGateDelta(SkillPhase::Flight, GateDecisionKind::Neutral), 0},
                 Case{config.GetGateDelta(SkillPhase::Flight, GateDecisionKind::SkippedByRv), 0},
                 Case{config.GetGateDelta(SkillPhase::BombDrop, GateDecisionKind::Best), 7},
                 Case{config.GetUpgradeTierDelta(0), 0}, Case{config.GetUpgradeTierDelta(-2), 0},
                 Case{config.GetUpgradeTierDelta(2), 5}, Case{config.GetUpgradeTierDelta(3), 10},
                 Case{config.GetUpgradeTierDelta(4), 10}, Case{config.GetUpgradeTierDelta(5), 15},
                 Case{config.GetObstacleDelta(SkillPhase::Flight, ObstacleOutcome::Destroyed), 1},
                 Case{config.GetObstacleDelta(SkillPhase::Flight, ObstacleOutcome::Avoided), 0.5f},
                 Case{config.GetObstacleDelta(SkillPhase::Flight, ObstacleOutcome::Collision), -2},
                 Case{config.GetObstacleDelta(SkillPhase::BombDrop, ObstacleOutcome::Shot), -9},
                 Case{config.Normalize(-5), 0}, Case{config.Normalize(42), 42}, Case{config.Normalize(250), 100}})
    EXPECT_EQ(c.got, c.want);
}

// A course laid out by the layout reports to its tracker: gates taken
// (stepped by bullets first), video gates without a video, rows passed.
TEST_F(TrackerFixture, TheGatesAndRowsOfTheCourseReport) {
  Build();
  ASSERT_NE(tracker, nullptr);
  EXPECT_EQ(Row(0)->SkillTracker.get(), tracker);
  EXPECT_EQ(stack->SkillTracker(), tracker) << "the stack's contacts find the layout's tracker";
  EXPECT_EQ(Row(2)->Phase, SkillPhase::BombDrop);
  eng::Collider* player = Object("Player")->GetComponent<eng::Collider>();
  rings* best = GateOf(0, 1);
  // Each hit adds 10 to the gate's value and counts as one upgrade. Three hits turn +10 levels
  // into +40 and reach the tier worth 10.
  for (int i = 0; i < 3; ++i) best->AddValue();  // a power gate steps on every hit
  best->OnTriggerEnter(player);
  EXPECT_EQ(tracker->FlightRaw(), 3 + 10.f) << "Best, and the third tier";
  EXPECT_EQ(stack->currentLevel, 10 + 40) << "the gate applied after it was scored";

  tracker->RegisterObstacle(Object("Drone"), ObstacleKind::Drone, SkillPhase::Flight, 0, true);
  // Touching the row's own trigger means the row has been passed, which settles the obstacles
  // still pending on it: 13 + 0.5.
  Row(0)->OnTriggerEnter(player);
  EXPECT_EQ(tracker->FlightRaw(), 13.5f) << "the row's drone left behind";

  // Row 3 offers two gates that add, so passing it untouched is a missed positive gate and counts
  // as Negative.
  Row(3)->OnTriggerEnter(player);
  EXPECT_EQ(tracker->BombCounters().GateNegative, 1) << "a bomb row passed without a gate";
  // This gate takes 5 levels, so choosing it is the second Negative. The gate is touched before
  // its row's trigger because the row has to know by then that a gate was taken.
  Row(2)->ringsC[0]->OnTriggerEnter(player);
  Row(2)->OnTriggerEnter(player);
  EXPECT_EQ(tracker->BombCounters().GateNegative, 2) << "the taken gate, and no missed-gate report for its row";
}

// Covers the four outcomes in both phases, each on a fresh tracker, and checks score, percentage,
// counters and log line together.
TEST_F(TrackerFixture, EveryObstacleOutcomeScoresItsWeightInItsPhase) {
  struct Case {
    SkillPhase phase;
    ObstacleOutcome outcome;
    ObstacleKind kind;
    float delta;
    // A pointer to the one counter the case should raise. The check goes through Count, so the
    // other counters have to stay at their defaults.
    int Counters::*counter;
  };
  using O = ObstacleOutcome;
  using K = ObstacleKind;
  using P = SkillPhase;
  for (const Case& c : {Case{P::Flight, O::Destroyed, K::Drone, 1, &Counters::ObstacleDestroyed},
                        Case{P::Flight, O::Collision, K::Obs, -2, &Counters::ObstacleCollision},
                        Case{P::Flight, O::Shot, K::EnemyBullet, -3, &Counters::ObstacleShot},
                        Case{P::Flight, O::Avoided, K::Rocket, 0.5f, &Counters::ObstacleAvoided},
                        Case{P::BombDrop, O::Destroyed, K::Rocket, 1, &Counters::ObstacleDestroyed},
                        Case{P::BombDrop, O::Collision, K::BigObs, -2, &Counters::ObstacleCollision},
                        Case{P::BombDrop, O::Shot, K::EnemyBullet, -3, &Counters::ObstacleShot},
                        Case{P::BombDrop, O::Avoided, K::Addon, 0.5f, &Counters::ObstacleAvoided}}) {
    Build();
    tracker->_config->Normalization = {-100, 100};  // room below 0 for the negative weights
    // Brings the percentages in line with the new range before anything is scored. A raw 0 now
    // stands for 50, so +1 reads (1 + 100) / 2 = 50.5 and -3 reads 48.5.
    tracker->RefreshDebugView();
    eng::GameObject* obstacle = Object("Rock");
    if (c.kind == K::EnemyBullet)
      tracker->RegisterEnemyBullet(obstacle, c.phase, 1);
    else
      tracker->RegisterObstacle(obstacle, c.kind, c.phase, 1, true);
    // The direct reports pass Flight, row -1 and Unknown even in bomb-drop cases. The expected
    // phase, row and kind can therefore come only from the registration.
    switch (c.outcome) {
      case O::Destroyed: tracker->MarkObstacleDestroyed(obstacle, P::Flight, -1, K::Unknown); break;
      case O::Collision: tracker->MarkObstacleCollision(obstacle, P::Flight, -1, K::Unknown); break;
      case O::Shot: tracker->MarkObstacleShot(obstacle, P::Flight, -1, K::Unknown); break;
      // Avoided has no contact to report. It comes from closing the row, so phase and row must
      // match the registration here.
      case O::Avoided: tracker->FinalizePendingAvoidForRing(c.phase, 1); break;
    }
    const std::string what =
        std::string(eng::reflect::EnumName(c.phase)) + " " + std::string(eng::reflect::EnumName(c.outcome));
    const bool bomb = c.phase == P::BombDrop;
    EXPECT_EQ(bomb ? tracker->BombRaw() : tracker->FlightRaw(), c.delta) << what;
    // The other phase must stay at 0, so an outcome booked under the wrong phase fails here even
    // if the amount is right.
    EXPECT_EQ(bomb ? tracker->FlightRaw() : tracker->BombRaw(), 0.f) << what;
    EXPECT_EQ(bomb ? tracker->BombNormalized() : tracker->FlightNormalized(), (c.delta + 100) / 2) << what;
    EXPECT_EQ(bomb ? tracker->BombCounters() : tracker->FlightCounters(), Count(c.counter)) << what;
    // The expected line is built from the case. The text before the first space in what is the
    // phase name, for example "BombDrop" from "BombDrop Shot".
    EXPECT_EQ(tracker->LastEvent(),
              what.substr(0, what.find(' ')) + " Obstacle " + std::string(eng::reflect::EnumName(c.outcome)) +
                  " | kind=" + std::string(eng::reflect::EnumName(c.kind)) + " | ring=1 | name=Rock")
        << what;
  }
}
