// The stack's own displays and effects: the number and its slider, the bomb
// count and its slider, the reduce label, the collect effects with their
// sounds and haptics, the upgrade effects and the tier haptics.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/testing/AudioTesting.h"
#include "engine/testing/World.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/graphics/Text.h"
#include "run/gamemanager.h"
#include "run/stack/newrocketContrlr.h"

using namespace eng;

namespace {

// Builds the audio library as JSON with one entry per sound. Each sound has the same name as its
// clip, so the clip names in the audio log can be compared directly with the sound names. The
// comma goes in only once there is an entry, since JSON allows none at the start or the end.
std::string Sounds() {
  std::string entries;
  for (const char* s : {"correct", "wrong", "evolve", "blast"}) {
    if (!entries.empty()) entries += ", ";
    entries += std::string(R"({"_name": ")") + s + R"(", "_clip": {"asset": "clips/)" + s + R"("}})";
  }
  return R"({"type": "AudioLibraryConfig", "fields": {"_entries": [)" + entries + "]}}";
}

// Scene with each display and effect wired to the stack. Objects without a name are found by their
// id, such as fx/gain. The order in collectParticles is the effect number used by the code: 0
// gain, 1 loss, 2 evolve, 3 added. Both sliders have a high maximum, so the test values are not
// clamped; only the level slider is limited to whole numbers.
constexpr const char* kDisplayStack = R"({"objects": [
  {"id": "audio", "components": [{"type": "AudioManager"}]},
  {"id": "haptics", "components": [{"type": "VibrationManager"}]},
  {"id": "gm", "name": "GM", "components": [{"type": "gamemanager", "fields": {"isRocketGame": true, "WinPowerNo": 1000}}]},
  {"id": "s", "name": "Stack", "components": [{"type": "newrocketContrlr", "fields": {
     "rocketObj": {"ref": "ro"}, "moveParent": {"ref": "mp"}, "rocketPrefab": {"ref": "bomb#meshRocket"},
     "pC": {"ref": "plane#planeCntrlr"}, "gM": {"ref": "gm#gamemanager"}, "planeAnim": {"ref": "plane#Animator"},
     "LevelNoText": {"ref": "number#Text"}, "RocketNoText": {"ref": "count#Text"},
     "levelIndiSlider": {"ref": "levelSlider#Slider"}, "RocketIndiSlider": {"ref": "countSlider#Slider"},
     "reduceLevelText": {"ref": "reduce#Text"}, "reduceLevelAnim": {"ref": "reduce#Animator"},
     "textColors": [[0, 1, 0, 1], [1, 0, 0, 1]],
     "LevelDisplayObj": {"ref": "display"}, "powerNoText": {"ref": "power#Text"},
     "PowerDisplayPos": {"ref": "powerPos"}, "BigCamDisplayPos": {"ref": "bigPos"},
     "collectParticles": [{"ref": "gain#ParticleSystem"}, {"ref": "loss#ParticleSystem"},
                          {"ref": "evolve#ParticleSystem"}, {"ref": "added#ParticleSystem"}],
     "smokePart": [{"ref": "smoke0#ParticleSystem"}, {"ref": "smoke1#ParticleSystem"}]}}],
   "children": [{"id": "mp", "name": "MP", "children": [{"id": "ro", "name": "RocketObj"}]},
                {"id": "plane", "name": "Plane", "components": [{"type": "Animator"}, {"type": "planeCntrlr", "fields": {"maxCapacity": 100, "stopPlane": true}}]}]},
  {"id": "display", "rect": {}, "components": [{"type": "Canvas", "fields": {"renderMode": "WorldSpace"}}], "children": [
    {"id": "number", "rect": {}, "components": [{"type": "Text"}]},
    {"id": "power", "rect": {}, "components": [{"type": "Text"}]},
    {"id": "count", "rect": {}, "components": [{"type": "Text"}]},
    {"id": "levelSlider", "rect": {}, "components": [{"type": "Slider", "fields": {"maxValue": 100000, "wholeNumbers": true}}]},
    {"id": "countSlider", "rect": {}, "components": [{"type": "Slider", "fields": {"maxValue": 1000}}]},
    {"id": "reduce", "rect": {}, "components": [{"type": "Text"}, {"type": "Animator", "fields": {"controllerPath": "stack/reduce"}}]}]},
  {"id": "fx", "children": [
    {"id": "gain", "components": [{"type": "ParticleSystem"}]}, {"id": "loss", "components": [{"type": "ParticleSystem"}]},
    {"id": "evolve", "components": [{"type": "ParticleSystem"}]}, {"id": "added", "components": [{"type": "ParticleSystem"}]},
    {"id": "smoke0", "components": [{"type": "ParticleSystem"}]}, {"id": "smoke1", "components": [{"type": "ParticleSystem"}]}]},
  {"id": "powerPos", "transform": {"p": [0, 3, 4], "r": [30, 0, 0], "s": [1, 1, 1]}},
  {"id": "bigPos", "transform": {"p": [0, 6, 8], "r": [20, 0, 0], "s": [3, 3, 3]}},
  {"id": "bomb", "name": "Bomb", "active": false, "components": [{"type": "meshRocket"}]}
]})";

struct StackDisplaysFixture : ::testing::Test {
  eng::testing::World world;
  newrocketContrlr* stack = nullptr;
  void SetUp() override {
    // Clips, library and animator controller are added before the scene is loaded, because its
    // components look for them.
    for (const char* s : {"correct", "wrong", "evolve", "blast"})
      world.AddFile(std::string("assets/clips/") + s + ".asset.json",
                    R"({"type": "AudioClip", "fields": {"length": 1}})");
    world.AddFile("resources/Audio/AudioLibrary.asset.json", Sounds());
    // The controller declares the trigger but has no transition that would consume it. Once set it
    // stays set, which lets a test read it later.
    world.AddFile("anim/stack/reduce.controller.json",
                  R"({"parameters": [{"name": "reduce", "type": "Trigger"}], "states": [{"name": "idle"}]})");
    world.Load(kDisplayStack);
    // Checked before anything else, so that a wrong reference in the scene is reported by its own
    // message and not as a null pointer in some later test.
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    world.Frames(1);
    stack = world.Find<newrocketContrlr>("Stack");
    ASSERT_TRUE(stack);
  }
  std::string Number() const { return world.Find<Text>("display/number")->text; }
  std::string Count() const { return world.Find<Text>("display/count")->text; }
  Slider* LevelSlider() const { return world.Find<Slider>("display/levelSlider"); }
  // Returns the clips of the play commands in the order they were issued. The list grows during a
  // test, so callers compare with its earlier size or look at the last entry.
  std::vector<std::string> PlayedSounds() const {
    std::vector<std::string> names;
    for (const AudioLogEntry& e : eng::testing::AudioLogOf(AudioCommand::Play)) names.push_back(e.clip);
    return names;
  }
};

}  // namespace

TEST_F(StackDisplaysFixture, TheCountTextCountsAlongWithItsSlider) {
  stack->AddRocket(10, Vec3::zero, false, true);
  EXPECT_EQ(Count(), "10") << "the start sets the count without animation";
  // The slider is put at 10 by hand so that the next animation starts from the count already
  // shown.
  world.Find<Slider>("display/countSlider")->set_value(10);
  stack->AddRocket(3, Vec3::zero, false, false);
  std::set<std::string> shown;
  for (int i = 0; i < 36; ++i) {
    world.Frames(1);
    // One sample per frame; the set drops repeats and leaves the distinct texts that were visible
    // on the way.
    shown.insert(Count());
  }
  EXPECT_EQ(Count(), "13");
  int between = 0;
  for (const std::string& s : shown) between += s != "10" && s != "13";
  // Only two whole numbers lie between 10 and 13, so five distinct texts require fractions. The
  // count text follows the slider's value as it moves, and this slider is not limited to whole
  // numbers.
  EXPECT_GE(between, 5) << "intermediate values while the slider moves for 0.3 s";
  EXPECT_EQ(world.Find<Text>("display/count")->color, Color(1, 1, 1, 1)) << "flashed and back to white";
}

TEST_F(StackDisplaysFixture, TheNumberFollowsTheLevelSliderAndInTheEndPhaseThePower) {
  stack->AddRocket(4, Vec3::zero, false, true);
  stack->SetStartRockeLevel(10);
  world.Seconds(0.4f);
  EXPECT_EQ(Number(), "10");
  EXPECT_FLOAT_EQ(LevelSlider()->value(), 10);

  stack->AddInGameLevel(20, Vec3::zero);
  EXPECT_TRUE(stack->startDisplay);
  // A moment inside the animation: the number has left 10 but not reached 30. The red part below
  // 0.5 shows the text on its way from white to the first entry of textColors, which has no red.
  world.Seconds(0.15f);
  const int midway = std::stoi(Number());
  EXPECT_GT(midway, 10);
  EXPECT_LT(midway, 30) << "the number counts along with the slider";
  EXPECT_LT(world.Find<Text>("display/number")->color.r, 0.5f) << "towards the add colour";
  world.Seconds(0.6f);
  EXPECT_EQ(Number(), "30");
  EXPECT_FALSE(stack->startDisplay);
  EXPECT_EQ(world.Find<Text>("display/number")->color, Color(1, 1, 1, 1));

  // In the end phase a level gate animates the slider to the power.
  stack->isEndPart = true;
  stack->AddInGameLevel(5, Vec3::zero);
  world.Seconds(0.4f);
  EXPECT_EQ(stack->powerLevel, 35 * 4);
  EXPECT_FLOAT_EQ(LevelSlider()->value(), 140);
  EXPECT_EQ(Number(), "140");
  // Takes 40 off the power itself, 140 - 40 = 100, and the slider and the number follow it.
  stack->ReducePower(40);
  world.Seconds(0.4f);
  EXPECT_EQ(stack->powerLevel, 100);
  EXPECT_EQ(Number(), "100");
}

TEST_F(StackDisplaysFixture, TheReduceLabelShowsOnlyInFlight) {
  struct Case {
    const char* label;
    bool bombPhase, dropFormation, shown;
  };
  Animator* anim = world.Find<Animator>("display/reduce");
  for (Case c : {Case{"flight", false, false, true}, Case{"bomb phase", true, false, false},
                 Case{"drop formation", false, true, false}}) {
    // The trigger and the text are cleared for each case, because both would otherwise keep the
    // result of the flight case and hide a label that wrongly stays away or appears.
    anim->ResetTrigger("reduce");
    world.Find<Text>("display/reduce")->text.clear();
    stack->isAttackLevel = c.bombPhase;
    stack->StartDropRocket = c.dropFormation;
    stack->ShowReduceRocket(3);
    EXPECT_EQ(world.Find<Text>("display/reduce")->text, c.shown ? "-3 Bomb" : "") << c.label;
    EXPECT_EQ(anim->GetBool("reduce"), c.shown) << c.label;
  }
  // Both flags have to be off for the label to show. The wording stays the same for one bomb and
  // for several.
  stack->isAttackLevel = stack->StartDropRocket = false;
  stack->ShowReduceRocket(1);
  EXPECT_EQ(world.Find<Text>("display/reduce")->text, "-1 Bomb");
}

TEST_F(StackDisplaysFixture, EachCollectEffectPlaysWithItsSoundAndHaptic) {
  struct Case {
    int no;
    const char* sound;
    HapticKind haptic;
    const char* effect;
  };
  for (Case c : {Case{0, "correct", HapticKind::Heavy, "gain"}, Case{1, "wrong", HapticKind::Failure, "loss"},
                 Case{2, "evolve", HapticKind::Success, "evolve"}, Case{3, "correct", HapticKind::Heavy, "added"}}) {
    // Sizes from before the call, so each case can demand exactly one new sound and one new
    // haptic.
    const std::size_t sounds = PlayedSounds().size(), haptics = world.haptics().size();
    Transform* parent = world.FindObject("Stack/MP")->transform();
    stack->PlayCollectParticle(c.no, Vec3(1, 2, 3), parent);
    ParticleSystem* effect = stack->collectParticles[static_cast<std::size_t>(c.no)].get();
    EXPECT_EQ(effect->gameObject()->name(), c.effect) << c.no;
    EXPECT_EQ(stack->currentCollectPart.get(), effect) << c.no;
    EXPECT_TRUE(effect->isPlaying()) << c.no;
    // The evolution effect ignores the given position and sits at the origin of its parent, so it
    // moves along with it. The other three are placed at the position in world space.
    if (c.no == 2) {
      EXPECT_EQ(effect->transform()->parent(), parent) << "the evolution effect sits under its parent";
      EXPECT_EQ(effect->transform()->localPosition(), Vec3::zero);
    } else {
      EXPECT_EQ(effect->transform()->position(), Vec3(1, 2, 3)) << c.no;
    }
    ASSERT_EQ(PlayedSounds().size(), sounds + 1) << c.no;
    EXPECT_EQ(PlayedSounds().back(), c.sound) << c.no;
    ASSERT_EQ(world.haptics().size(), haptics + 1) << c.no;
    EXPECT_EQ(world.haptics().back().kind, c.haptic) << c.no;
  }
  // Turns the gain effect by 90 degrees about the x axis.
  stack->ChangeCollectParticleUp();
  EXPECT_EQ(world.FindObject("fx/gain")->transform()->localEulerAngles(), Vec3(90, 0, 0));
}

TEST_F(StackDisplaysFixture, SmokeTakesItsEffectsInTurnAndBlastSoundsAfterItsHaptic) {
  Transform* at = world.FindObject("Stack/MP")->transform();
  // Three calls over two effects show that the choice goes round: after the last effect the first
  // is used again.
  for (const char* expected : {"smoke0", "smoke1", "smoke0"}) {
    // All are stopped and cleared before each call. An effect still running from the round before
    // would otherwise count as playing and hide which one was chosen.
    for (const auto& smoke : stack->smokePart) smoke->Stop(true, StopBehavior::StopEmittingAndClear);
    stack->PlaySmokeParticle(at);
    for (const auto& smoke : stack->smokePart) {
      const bool chosen = smoke->gameObject()->name() == expected;
      EXPECT_EQ(smoke->isPlaying(), chosen) << expected;
      if (chosen) {
        EXPECT_EQ(smoke->transform()->parent(), at) << "placed under the position it plays at";
      }
    }
  }
  stack->BlastEffect();
  EXPECT_EQ(PlayedSounds().back(), "blast");
  EXPECT_EQ(world.haptics().back().kind, HapticKind::Failure);
}

TEST_F(StackDisplaysFixture, UpgradeEffectsPlayUnderThePlaneInFlightAndAtTheStackInTheBombPhase) {
  struct Case {
    const char* label;
    bool forward, bombPhase, isReduce;
    const char* evolveParent;  // where the evolution effect ends up, or none when it does not play
  };
  // The evolution effect hangs under the plane in flight, for an upgrade and a downgrade alike. In
  // the bomb phase it hangs under MP and plays for an upgrade only.
  for (Case c :
       {Case{"flight upgrade", true, false, false, "Plane"}, Case{"flight downgrade", true, false, true, "Plane"},
        Case{"bomb phase upgrade", false, true, false, "MP"},
        Case{"bomb phase downgrade", false, true, true, nullptr}}) {
    ParticleSystem* evolve = stack->collectParticles[2].get();
    evolve->Stop(true, StopBehavior::StopEmittingAndClear);
    // Moved back to its starting place, so that a parent left over from the previous case cannot
    // pass for the result of this one.
    evolve->transform()->SetParent(world.FindObject("fx")->transform(), false);
    stack->isForward = c.forward;
    stack->isAttackLevel = c.bombPhase;
    stack->IngameUpgradeEffects(c.isReduce, nullptr);
    if (c.evolveParent) {
      EXPECT_TRUE(evolve->isPlaying()) << c.label;
      EXPECT_EQ(evolve->transform()->parent()->gameObject()->name(), c.evolveParent) << c.label;
    } else {
      EXPECT_FALSE(evolve->isPlaying()) << c.label;
    }
  }
}

TEST_F(StackDisplaysFixture, TierHapticsComeInTwoAtTheTierInterval) {
  struct Case {
    float field, interval;
  };
  // A positive interval is used as it is; 0 and negative values fall back to 0.08 s, so the two
  // haptics do not fall together.
  for (Case c : {Case{0.2f, 0.2f}, Case{0, 0.08f}, Case{-1, 0.08f}}) {
    stack->_tierUpgradeHapticInterval = c.field;
    EXPECT_FLOAT_EQ(stack->GetTierUpgradeHapticInterval(), c.interval) << c.field;
  }
  stack->_tierUpgradeHapticInterval = 0.1f;
  const std::size_t before = world.haptics().size();
  stack->PlayTierUpgradeHaptics();
  // Waits three times the interval, so a third haptic at the same spacing would be counted and
  // fail the check.
  world.Seconds(0.3f);
  ASSERT_EQ(world.haptics().size(), before + 2);
  // The gap is measured in unscaled time, the clock the haptic log records. The tolerance of 0.02
  // s allows for the haptic waiting for the next frame.
  EXPECT_NEAR(world.haptics()[before + 1].unscaledTime - world.haptics()[before].unscaledTime, 0.1f, 0.02f);
}

TEST_F(StackDisplaysFixture, TheEndPhaseDisplayShowsThePowerAtItsPoses) {
  stack->AddRocket(5, Vec3::zero, false, true);
  // 5 bombs x level 8 = 40, the power expected on the display. The slider stands at the level, 8,
  // until the end phase display switches it over.
  stack->SetStartRockeLevel(8);
  world.Seconds(0.4f);
  ASSERT_EQ(stack->powerLevel, 40);
  Transform* display = world.FindObject("display")->transform();
  stack->SetPowerDisplay();
  EXPECT_EQ(display->parent(), world.FindObject("Stack/MP")->transform()) << "carried by the stack";
  EXPECT_EQ(stack->LevelNoText.get(), world.Find<Text>("display/power")) << "the power number takes over";
  // By now the display has reached the pose of powerPos, taken as local values under the stack.
  // The slider has not moved yet, since its own wait is longer than the move.
  world.Seconds(0.6f);
  EXPECT_NEAR((display->localPosition() - Vec3(0, 3, 4)).magnitude(), 0, 1e-3f);
  EXPECT_NEAR(display->localEulerAngles().x, 30, 1e-2f);
  EXPECT_FLOAT_EQ(LevelSlider()->value(), 8) << "the slider waits 1.2 s";
  // 1.6 s after the call the wait of 1.2 s is over and the slider has gone from 8 to 40, with the
  // new text following it.
  world.Seconds(1.0f);
  EXPECT_FLOAT_EQ(LevelSlider()->value(), 40);
  EXPECT_EQ(world.Find<Text>("display/power")->text, "40");

  stack->SetBigCamDisplay();
  world.Seconds(0.9f);
  EXPECT_NEAR(display->localPosition().z, 4, 1e-3f) << "the move waits 1 s";
  // 1.4 s after the call the display has reached the second pose, scale included. The wait takes 1
  // s of that, so the move itself has to be done within 0.4 s.
  world.Seconds(0.5f);
  EXPECT_NEAR((display->localPosition() - Vec3(0, 6, 8)).magnitude(), 0, 1e-3f);
  EXPECT_NEAR(display->localScale().x, 3, 1e-3f);
}
