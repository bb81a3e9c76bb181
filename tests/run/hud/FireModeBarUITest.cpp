// The fire-mode bar: its stages and broadcasts, the pulse, the fill-edge
// marker and the number, the phase change, hiding, the tier bursts, the end
// flame, polling the skill tracker, the HUD's refresh when remote values
// arrive, and the bomb stack's on-fire trail.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/skill/ObstacleKind.h"
#include "combat/skill/SkillLayerRuntimeTracker.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/testing/World.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/graphics/Text.h"
#include "foundation/remoteconfig/ABmanager.h"
#include "foundation/switches/ABFeatureToggleService.h"
#include "foundation/switches/FireModeSwitch.h"
#include "run/gamemanager.h"
#include "run/hud/FireModeBarUI.h"
#include "run/hud/IngameUI.h"
#include "run/stack/meshRocket.h"
#include "run/stack/newrocketContrlr.h"

using namespace eng;

namespace {

// Runs the fire-mode bar in a scene with a game manager, a bomb stack, a skill tracker and a HUD,
// and checks what it shows and broadcasts. A test can feed the bar directly with ApplyPercent, or
// bind it to the tracker and let it poll the score that Destroy builds up. The stack's
// isAttackLevel flag moves both the scoring and the bar from flight to the bomb phase. Showing the
// bar resets it, so a percent has to be applied after ShowAnimated.
std::string FireModeScene(bool rocketLevel) {
  return std::string(R"({"objects": [
  {"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]},
  {"id": "ab", "components": [{"type": "ABmanager"}]},
  {"id": "gm", "name": "GM", "components": [{"type": "gamemanager", "fields": {"isRocketGame": )") +
         (rocketLevel ? "true" : "false") + R"(, "UI": {"ref": "hud#IngameUI"}, "rC": {"ref": "s#newrocketContrlr"}}}]},
  {"id": "tracker", "name": "Tracker", "components": [{"type": "SkillLayerRuntimeTracker", "fields": {"_config": {"asset": "skill/Test"}}}]},
  {"id": "s", "name": "Stack", "components": [{"type": "newrocketContrlr", "fields": {
     "rocketObj": {"ref": "ro"}, "moveParent": {"ref": "mp"}, "rocketPrefab": {"ref": "bomb#meshRocket"},
     "pC": {"ref": "plane#planeCntrlr"}, "gM": {"ref": "gm#gamemanager"}, "UI": {"ref": "hud#IngameUI"}}}],
   "children": [{"id": "mp", "name": "MP", "children": [{"id": "ro", "name": "RocketObj"}]},
                {"id": "plane", "name": "Plane", "components": [{"type": "planeCntrlr", "fields": {"maxCapacity": 100, "stopPlane": true}}]}]},
  {"id": "bomb", "name": "Bomb", "active": false, "components": [{"type": "meshRocket"}],
   "children": [{"id": "trail", "name": "Trail", "active": false, "components": [{"type": "ParticleSystem", "fields": {"main": {"playOnAwake": false}}}]}]},
  {"id": "vcam", "name": "OnFireCam", "components": [{"type": "VirtualCamera"}]},
  {"id": "hud", "name": "HUD", "components": [{"type": "IngameUI", "fields": {"gM": {"ref": "gm#gamemanager"}, "rC": {"ref": "s#newrocketContrlr"}}}],
   "children": [{"id": "canvas", "name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
    {"id": "bar", "name": "Fire Mode Bar", "rect": {}, "components": [{"type": "FireModeBarUI", "fields": {
       "_container": {"ref": "panel#RectTransform"}, "_fillImage": {"ref": "fill#Image"}, "_powerText": {"ref": "number#Text"},
       "_fireBarFx": {"ref": "marker"}, "_onFirePulseTarget": {"ref": "icon"}, "_powerFlameOnFire": {"ref": "flame"},
       "_flightPhaseIcon": {"asset": "icons/flight"}, "_bombPhaseIcon": {"asset": "icons/bomb"},
       "_onFireCamera": {"ref": "vcam#VirtualCamera"},
       "_almostOnFireVfx": [{"ref": "near#ParticleSystem"}], "_onFireVfx": [{"ref": "fire#ParticleSystem"}],
       "_onFireTriggerVfx": {"ref": "burst#ParticleSystem"},
       "_goodTierVfx": {"ref": "good"}, "_superTierVfx": {"ref": "super"}, "_excellentTierVfx": {"ref": "excellent"},
       "_powerFlameBombEndLocalPosition": [10, 20, 0], "_powerFlameBombEndScale": [0.5, 0.5, 0.5]}}],
     "children": [
      {"id": "panel", "name": "Panel", "rect": {"pos": [0, 0], "size": [600, 80]}, "children": [
        {"id": "fill", "name": "Fill", "rect": {}, "components": [{"type": "Image", "fields": {"type": "Filled", "fillMethod": "Horizontal"}}]},
        {"id": "number", "name": "Number", "rect": {}, "components": [{"type": "Text"}]},
        {"id": "marker", "name": "Marker", "rect": {"pos": [-300, 7]}},
        {"id": "icon", "name": "Icon", "rect": {}, "components": [{"type": "Image"}]},
        {"id": "flame", "name": "Flame", "rect": {"pos": [3, 4]}, "active": false}]},
      {"id": "near", "name": "Near", "components": [{"type": "ParticleSystem", "fields": {"main": {"playOnAwake": false}}}]},
      {"id": "fire", "name": "Fire", "components": [{"type": "ParticleSystem", "fields": {"main": {"playOnAwake": false}}}]},
      {"id": "burst", "name": "Burst", "components": [{"type": "ParticleSystem", "fields": {"main": {"playOnAwake": false}}}]},
      {"id": "good", "name": "Good", "components": [{"type": "ParticleSystem", "fields": {"main": {"playOnAwake": false}}}]},
      {"id": "super", "name": "Super", "components": [{"type": "ParticleSystem", "fields": {"main": {"playOnAwake": false}}}]},
      {"id": "excellent", "name": "Excellent", "active": false, "components": [{"type": "ParticleSystem", "fields": {"main": {"playOnAwake": false}}}],
       "children": [{"id": "sparks", "name": "Sparks", "components": [{"type": "ParticleSystem", "fields": {"main": {"playOnAwake": false}}}]}]}]}]}]}
]})";
}

// The test framework builds a new fixture for each test, so the world and the recorded broadcasts
// start out empty.
struct FireModeBarFixture : ::testing::Test {
  eng::testing::World world;
  FireModeBarUI* bar = nullptr;
  newrocketContrlr* stack = nullptr;
  SkillLayerRuntimeTracker* tracker = nullptr;
  // The values sent by OnFireStateChanged in order: true when the on-fire stage begins, false when
  // its end is announced.
  std::vector<bool> broadcasts;

  // The bar needs both conditions, the remote value and a rocket level, so each can be switched
  // off separately. With fireMode false the remote value is left absent, not set to "false".
  void Load(bool fireMode, bool rocketLevel = true) {
    // The sprites behind the two phase icons; the phase test tells them apart by name.
    for (const char* icon : {"flight", "bomb"})
      world.AddFile(std::string("assets/icons/") + icon + ".asset.json", R"({"type": "Sprite", "size": [1, 1]})");
    // Each obstacle shot down is worth 25 points of the bar.
    world.AddFile("assets/skill/Test.asset.json", R"({"type": "SkillLayerConfig", "fields": {
        "FlightObstacleWeights": {"Destroyed": 25}, "BombObstacleWeights": {"Destroyed": 40}}})");
    if (fireMode) world.sdk().remoteValues["6_firemode"] = "true";
    world.Load(FireModeScene(rocketLevel));
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    world.Frames(1);
    bar = world.Find<FireModeBarUI>("HUD/Canvas/Fire Mode Bar");
    stack = world.Find<newrocketContrlr>("Stack");
    tracker = world.Find<SkillLayerRuntimeTracker>("Tracker");
    ASSERT_TRUE(bar && stack && tracker);
    // Added after the first frame, so anything broadcast while the scene starts up is not
    // recorded.
    bar->OnFireStateChanged.Add([this](bool v) { broadcasts.push_back(v); });
  }
  // The panel is the part that slides; its y is 250 when the bar is hidden.
  RectTransform* Panel() const { return world.Find<RectTransform>("HUD/Canvas/Fire Mode Bar/Panel"); }
  Transform* Marker() const { return world.FindObject("HUD/Canvas/Fire Mode Bar/Panel/Marker")->transform(); }
  std::string Number() const { return world.Find<Text>("HUD/Canvas/Fire Mode Bar/Panel/Number")->text; }
  // Applies p and lets the fill and number animations end.
  void Show(float p) {
    bar->ApplyPercent(p);
    world.Seconds(0.3f);
  }
  // Shared by the two tests in which one of the conditions is missing. It makes the calls that
  // would normally bring the bar up and expects each to have no visible effect.
  void ExpectNeverShows() {
    EXPECT_FALSE(FireModeBarUI::IsFeatureEnabled());
    // Moves the panel away from the hidden position first, so finding it at 250 later shows that
    // the calls put it there.
    Panel()->set_anchoredPosition(Vec2(0, -265));
    bar->Bind(tracker, stack);
    bar->ShowAnimated();
    EXPECT_FALSE(bar->IsShown());
    EXPECT_FLOAT_EQ(Panel()->anchoredPosition().y, 250) << "hidden at once";
    world.Seconds(0.3f);
    EXPECT_FLOAT_EQ(bar->LastRequestedPercent(), 0) << "no poll";
    // Three upgrades would play the Super burst if the feature were enabled.
    EXPECT_FALSE(bar->TryPlayGateUpgradeTierFeedback(3));
  }
  // Obstacles shot down in the stack's current phase.
  void Destroy(int destroyed) {
    // Each obstacle is registered and then marked as destroyed, both under the stack's phase at
    // that moment, so set isAttackLevel before calling this for bomb-phase points. In flight, two
    // obstacles give 2 x 25 = 50. Object names repeat between calls, but each call makes new
    // objects and their points add up.
    for (int i = 0; i < destroyed; ++i) {
      auto* obstacle = new GameObject("Obstacle" + std::to_string(i));
      tracker->RegisterObstacle(obstacle, ObstacleKind::Obs, stack->GetCurrentSkillPhase(), -1, true);
      tracker->MarkObstacleDestroyed(obstacle, stack->GetCurrentSkillPhase(), -1, ObstacleKind::Obs);
    }
  }
};

}  // namespace

TEST_F(FireModeBarFixture, TheBarGoesOnFireOnlyAtTheThresholdAndBroadcastsEachChangeOnce) {
  Load(true);
  bar->ShowAnimated();
  struct Case {
    float percent;
    FireModeStage stage;
  };
  // The cases run in order on one bar, so the stage carries over from one to the next. 99.99, 100
  // and 150 belong to a single on-fire period, 50 ends it and the last 100 starts another, which
  // makes three broadcasts for six changes of percent.
  for (Case c :
       {Case{99.98f, FireModeStage::Normal}, Case{99.99f, FireModeStage::OnFire}, Case{100, FireModeStage::OnFire},
        Case{150, FireModeStage::OnFire}, Case{50, FireModeStage::Normal}, Case{100, FireModeStage::OnFire}}) {
    Show(c.percent);
    EXPECT_EQ(bar->CurrentStage(), c.stage) << c.percent;
  }
  EXPECT_EQ(broadcasts, (std::vector<bool>{true, false, true}));
  EXPECT_FLOAT_EQ(bar->LastRequestedPercent(), 100) << "clamped to 100";
  EXPECT_TRUE(world.FindObject("HUD/Canvas/Fire Mode Bar/Panel/Flame")->activeSelf());
  EXPECT_TRUE(world.Find<ParticleSystem>("HUD/Canvas/Fire Mode Bar/Fire")->isPlaying());
  // The camera needs more time than the 0.3 s that Show waits. Its field of view goes from 60 to
  // 65 on fire and returns to 60 after the drop to 10.
  world.Seconds(0.4f);
  EXPECT_NEAR(world.Find<VirtualCamera>("OnFireCam")->lens.fieldOfView, 65, 1e-3f) << "the on-fire camera widens";
  Show(10);
  EXPECT_FALSE(world.FindObject("HUD/Canvas/Fire Mode Bar/Panel/Flame")->activeSelf());
  world.Seconds(0.4f);
  EXPECT_NEAR(world.Find<VirtualCamera>("OnFireCam")->lens.fieldOfView, 60, 1e-3f);
}

TEST_F(FireModeBarFixture, PulseMarkerAndNumberFollowThePercent) {
  Load(true);
  bar->ShowAnimated();
  // Gives the slide-in time to finish before the panel's scale is sampled.
  world.Seconds(0.5f);
  Transform* panel = Panel()->transform();
  struct Case {
    float percent;
    float extreme;  // the scale the pulse reaches; 1 for none
    // The marker is visible between the ends of the bar but hidden at 0, 90 and 100; in those rows
    // markerX is not read.
    bool marker;
    // The marker travels 457 units from x -300 in proportion to the percent, so 50 gives -300 +
    // 228.5 = -71.5.
    float markerX;
    // The number is rounded to a whole one with exact halves going to the even neighbour: 42.5
    // shows 42 and 43.5 shows 44, while 42.5009 is past the half and shows 43.
    const char* number;
  };
  // Each row is a change from the row before, so the order matters. 42.5 to 42.5009 is too small a
  // step to pulse, and a rise swells the panel to 1.05 while a fall such as 50 to 20 shrinks it to
  // 0.95. 150 is clamped to 100, so the 100.5 that follows is no change at all.
  for (Case c :
       {Case{42.5f, 1.05f, true, -300 + 0.425f * 457, "42"}, Case{42.5009f, 1, true, -300 + 0.425009f * 457, "43"},
        Case{43.5f, 1.05f, true, -300 + 0.435f * 457, "44"}, Case{50, 1.05f, true, -71.5f, "50"},
        Case{20, 0.95f, true, -300 + 0.2f * 457, "20"}, Case{90, 1.05f, false, 0, "90"}, Case{0, 0.95f, false, 0, "0"},
        Case{150, 1.05f, false, 0, "100"}, Case{100.5f, 1, false, 0, "100"}}) {
    bar->ApplyPercent(c.percent);
    // Both start at the resting scale, so a pulse in one direction leaves the other extreme at
    // exactly 1. The 18 frames cover 0.3 s, and the peak is compared with a tolerance because it
    // can fall between two frames.
    float lo = 1, hi = 1;
    for (int i = 0; i < 18; ++i) {
      world.Frames(1);
      lo = std::min(lo, panel->localScale().x);
      hi = std::max(hi, panel->localScale().x);
    }
    if (c.extreme > 1) {
      EXPECT_NEAR(hi, c.extreme, 2e-3f) << c.percent;
      EXPECT_FLOAT_EQ(lo, 1) << c.percent;
    } else if (c.extreme < 1) {
      EXPECT_NEAR(lo, c.extreme, 2e-3f) << c.percent;
      EXPECT_FLOAT_EQ(hi, 1) << c.percent;
    } else {
      EXPECT_FLOAT_EQ(lo, 1) << c.percent << ": a change of 0.001 or less does not pulse";
      EXPECT_FLOAT_EQ(hi, 1) << c.percent;
    }
    EXPECT_EQ(Marker()->gameObject()->activeSelf(), c.marker) << c.percent;
    if (c.marker) {
      EXPECT_NEAR(Marker()->localPosition().x, c.markerX, 1e-3f) << c.percent;
    }
    // The scene places the marker at y 7, and only x may follow the percent.
    EXPECT_FLOAT_EQ(Marker()->localPosition().y, 7) << "y unchanged";
    EXPECT_EQ(Number(), c.number) << c.percent;
  }
}

TEST_F(FireModeBarFixture, TheBarPollsTheTrackerOfItsPhaseAndRestartsFromZeroInTheBombPhase) {
  Load(true);
  // Binding supplies the score to poll and the stack whose phase decides which score is read.
  bar->Bind(tracker, stack);
  bar->ShowAnimated();
  world.Seconds(0.5f);
  Destroy(2);
  ASSERT_FLOAT_EQ(tracker->FlightNormalized(), 50);
  world.Frames(1);
  world.Seconds(0.1f);
  EXPECT_FLOAT_EQ(bar->LastRequestedPercent(), 50) << "read within one poll interval";
  Destroy(2);
  // Each poll starts the fill again towards the same percent, so the fill
  // reaches the threshold after a few polls.
  world.Seconds(1);
  EXPECT_FLOAT_EQ(tracker->FlightNormalized(), 100) << tracker->LastEvent();
  EXPECT_FLOAT_EQ(bar->LastRequestedPercent(), 100);
  EXPECT_EQ(bar->CurrentStage(), FireModeStage::OnFire);
  // The stage is on fire, but this query also requires the bomb phase, and the stack is still in
  // flight.
  EXPECT_FALSE(bar->IsOnFireInBombPhase());
  ASSERT_EQ(broadcasts, std::vector<bool>{true});

  // The bomb phase: the bar slides out, resets half-way and slides back in.
  stack->isAttackLevel = true;
  // One frame is enough for the bar to notice the stack's flag and begin the transition.
  world.Frames(1);
  EXPECT_TRUE(bar->IsPhaseTransitioning());
  EXPECT_EQ(broadcasts, std::vector<bool>{true}) << "nothing broadcast when the transition starts";
  world.Seconds(0.25f);
  EXPECT_EQ(broadcasts, (std::vector<bool>{true, false})) << "the reset half-way broadcasts the end of the stage";
  EXPECT_EQ(world.Find<Image>("HUD/Canvas/Fire Mode Bar/Panel/Icon")->sprite->name(), "bomb");
  world.Seconds(0.45f);
  EXPECT_FALSE(bar->IsPhaseTransitioning());
  // The flight score of 100 is not carried over; the bar now reads the bomb score, which is still
  // empty.
  EXPECT_FLOAT_EQ(bar->LastRequestedPercent(), 0) << "the bomb phase starts from its own score";
  Destroy(3);  // bomb-phase obstacles: 40 points each
  world.Seconds(1);
  // Three obstacles make 3 x 40 = 120, and the request is capped at 100.
  EXPECT_FLOAT_EQ(bar->LastRequestedPercent(), 100);
  EXPECT_TRUE(bar->IsOnFireInBombPhase());
}

TEST_F(FireModeBarFixture, HidingBroadcastsTheEndOfTheStageAndOnlyAnAnimatedHideLeavesIt) {
  Load(true);
  bar->ShowAnimated();
  Show(100);
  // An immediate hide announces the end of the fire but leaves the stage itself untouched, so the
  // event and IsOnFireActive disagree until the bar is shown again.
  bar->HideImmediate();
  EXPECT_EQ(broadcasts, (std::vector<bool>{true, false}));
  EXPECT_TRUE(bar->IsOnFireActive()) << "the stage stays until the next reset";
  EXPECT_FALSE(bar->IsShown());
  EXPECT_FLOAT_EQ(Panel()->anchoredPosition().y, 250);
  // This reset ends the stage without another broadcast, since false was already sent by the hide.
  // That is why the full list further down holds only two false values.
  bar->ShowAnimated();
  EXPECT_FALSE(bar->IsOnFireActive()) << "showing resets";
  Show(100);
  // Here the stage ends as soon as the call is made, before the panel has moved; only the slide to
  // 250 takes time.
  bar->HideAnimated();
  EXPECT_FALSE(bar->IsOnFireActive());
  EXPECT_EQ(broadcasts, (std::vector<bool>{true, false, true, false}));
  world.Seconds(0.3f);
  EXPECT_FLOAT_EQ(Panel()->anchoredPosition().y, 250);
}

TEST_F(FireModeBarFixture, TierBurstsByUpgradeCount) {
  Load(true);
  struct Case {
    int upgrades;
    const char* burst;  // none: nothing plays
  };
  // The limits of each tier: 1 and 2 give Good, 3 and 4 give Super, 5 and above give Excellent.
  // Zero and negative counts play nothing and return false.
  for (Case c : {Case{0, nullptr}, Case{-1, nullptr}, Case{1, "Good"}, Case{2, "Good"}, Case{3, "Super"},
                 Case{4, "Super"}, Case{5, "Excellent"}, Case{9, "Excellent"}}) {
    // Stops and clears what the previous case started, so isPlaying reports only the burst chosen
    // by this call.
    for (const char* name : {"Good", "Super", "Excellent"})
      world.Find<ParticleSystem>(std::string("HUD/Canvas/Fire Mode Bar/") + name)
          ->Stop(true, StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(bar->TryPlayGateUpgradeTierFeedback(c.upgrades), c.burst != nullptr) << c.upgrades;
    for (const char* name : {"Good", "Super", "Excellent"}) {
      const bool chosen = c.burst && std::string(c.burst) == name;
      EXPECT_EQ(world.Find<ParticleSystem>(std::string("HUD/Canvas/Fire Mode Bar/") + name)->isPlaying(), chosen)
          << c.upgrades << " " << name;
    }
  }
  EXPECT_TRUE(world.Find<ParticleSystem>("HUD/Canvas/Fire Mode Bar/Excellent/Sparks")->isPlaying())
      << "every system under the burst, activated first";
  // Three upgrades still select the Super tier, and with its object gone the call returns false.
  bar->_superTierVfx = nullptr;
  EXPECT_FALSE(bar->TryPlayGateUpgradeTierFeedback(3)) << "a missing burst";
}

TEST_F(FireModeBarFixture, WithFireModeOffTheBarNeverShows) {
  // The remote value is never set here, although the level is a rocket level.
  Load(false);
  ExpectNeverShows();
}

TEST_F(FireModeBarFixture, OutsideRocketLevelsTheBarNeverShowsEvenWithFireModeOn) {
  // The opposite case: the remote value is "true" but the game manager reports no rocket level.
  Load(true, false);
  ExpectNeverShows();
}

TEST_F(FireModeBarFixture, TheFlameShrinksMovesAndGrowsWhenTheBombPhaseEnds) {
  Load(true);
  bar->ShowAnimated();
  // The flame is inactive in the scene and appears with the on-fire stage, so the bar has to be
  // full before the flame can be animated.
  Show(100);
  Transform* flame = world.FindObject("HUD/Canvas/Fire Mode Bar/Panel/Flame")->transform();
  bar->AnimatePowerFlameOnBombPhaseEnd();
  // The flame shrinks first, then reappears at the end position and scale given in the scene, (10,
  // 20) and 0.5, having started at (3, 4).
  world.Seconds(0.13f);
  EXPECT_LT(flame->localScale().x, 0.2f) << "shrinking";
  world.Seconds(0.4f);
  EXPECT_NEAR(flame->localPosition().x, 10, 1e-3f);
  EXPECT_NEAR(flame->localPosition().y, 20, 1e-3f);
  EXPECT_NEAR(flame->localScale().x, 0.5f, 1e-3f);
}

TEST_F(FireModeBarFixture, TheHudRefreshShowsTheBarOnlyDuringARunWithFireModeOn) {
  Load(false);
  IngameUI* hud = world.Find<IngameUI>("HUD");
  gamemanager* gm = world.Find<gamemanager>("GM");
  // The HUD in the scene has no field that refers to the bar, so the object's name is the only
  // link.
  EXPECT_EQ(hud->FireModeBar(), bar) << "found by its name under the HUD";
  struct Case {
    const char* label;
    const char* remote;
    // In these cases isDone on the game manager stands for a run that has started, and isEnd on
    // the HUD for one that is over. The bar needs the first without the second.
    bool started, ended, shown;
  };
  for (Case c :
       {Case{"menu", "true", false, false, false}, Case{"run, fire mode on", "true", true, false, true},
        Case{"run, fire mode off", "false", true, false, false}, Case{"run ended", "true", true, true, false}}) {
    gm->isDone = c.started;
    hud->isEnd = c.ended;
    world.sdk().remoteValues["6_firemode"] = c.remote;
    // Applying the toggles is what makes the HUD look again at the run state and the remote value
    // set above. The cases share one bar, so it must also hide again after having been shown.
    ABFeatureToggleService::Apply(ABmanager::Instance.get());  // remote values arrived
    EXPECT_EQ(bar->IsShown(), c.shown) << c.label;
  }
}

TEST_F(FireModeBarFixture, AHudWhoseBarObjectHasNoComponentGetsOne) {
  world.sdk().remoteValues["6_firemode"] = "true";
  // This test loads its own small scene instead of calling Load, so the fixture's bar, stack and
  // tracker stay null and must not be used.
  world.Load(R"({"objects": [{"id": "hud", "name": "HUD", "components": [{"type": "IngameUI"}],
                 "children": [{"id": "bar", "name": "Fire Mode Bar"}]}]})");
  world.Frames(1);
  IngameUI* hud = world.Find<IngameUI>("HUD");
  FireModeBarUI* added = hud->FireModeBar();
  ASSERT_TRUE(added);
  EXPECT_EQ(added->gameObject()->name(), "Fire Mode Bar");
}

TEST_F(FireModeBarFixture, TheStackBurnsItsBombsWhileTheBarIsOnFireInTheBombPhase) {
  Load(true);
  bar->Bind(tracker, stack);
  stack->AddRocket(3, Vec3::zero, false, true);
  // Counts the bombs in the stack whose trail flag is set, each flag adding 0 or 1.
  auto trails = [this] {
    int on = 0;
    for (const auto& bomb : stack->activeRocketList) on += bomb->_bombTrailActive;
    return on;
  };
  bar->ShowAnimated();
  world.Seconds(0.5f);
  // Four obstacles in flight give the full 100, so the bar burns before the bomb phase begins.
  Destroy(4);
  world.Seconds(1);
  ASSERT_TRUE(bar->IsOnFireActive());
  EXPECT_EQ(trails(), 0) << "on fire in flight: no trail";

  stack->isAttackLevel = true;
  // Long enough for the whole slide out and back in, after which the bar shows the bomb score of
  // 0.
  world.Seconds(0.8f);
  EXPECT_FALSE(bar->IsOnFireActive()) << "the bomb phase starts from 0";
  Destroy(3);
  world.Seconds(1);
  ASSERT_TRUE(bar->IsOnFireInBombPhase());
  // One more frame lets the stack act on the bar's state.
  world.Frames(1);
  EXPECT_EQ(trails(), 3) << "every bomb burns";
  stack->AddRocket(1, Vec3::zero, false, false);
  EXPECT_EQ(trails(), 4) << "an added bomb takes the trail";
  // Taken before the removal, because the last bomb is the one that leaves the list.
  meshRocket* last = stack->activeRocketList.back().get();
  stack->RemoveRocket(1, Vec3::zero);
  EXPECT_FALSE(last->_bombTrailActive) << "a removed bomb loses it";

  // Nothing has lowered the bar's percent at this point, so it is this call that puts the trails
  // out.
  stack->OnBombDropPhaseCompleted();
  EXPECT_EQ(trails(), 0) << "the last missile fired: off everywhere";
}
