// What the player sees, hears and feels while building in the shipped base
// scene: the looping throw sound while the button is held, the button's
// shake, one light haptic per arriving brick at most every 0.05 s, the
// smoke of each arriving brick, a completed building's boost-bar pulse and
// bursts, and the camera shake of an explosion on the base.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "base/Base.h"
#include "base/buildings/BaseBuilding.h"
#include "base/PlayerBase.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/storage/Prefs.h"
#include "engine/testing/World.h"
#include "progression/stores/ArmoryDataSaver.h"
#include "tests/support/ProjectData.h"
#include "tests/support/TempFolder.h"

using eng::Prefs;

namespace {

// Plays the shipped base scene with 100 bricks in hand and samples what the world records while
// bricks are thrown: audio events, haptics, animator states, live particles and the camera's
// position. The throws are made by calling PlayerBase directly, and the frames stepped afterwards
// let the bricks arrive and set off their effects. Since those effects are short, the tests look
// at them after each frame and remember whether they were ever seen.
std::string FeedbackBaseScene() {
  std::ifstream in(std::string(BOMBRUN_SOURCE_DIR) + "/data/scenes/Base.scene.json");
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct BaseFeedback : ::testing::Test {
  test_support::TempFolder dir{"player-base-feedback"};
  // Members are initialised in the order they are declared, so dir must stay above world: this
  // lambda reads its path. On teardown the world goes first and the folder after it.
  eng::testing::World world{[this] {
    eng::EngineConfig cfg = test_support::ProjectDataConfig();
    cfg.dataRoot = dir.path();
    return cfg;
  }()};
  PlayerBase* pb = nullptr;

  // The preferences are written before the scene loads, because PlayerBase takes its brick count
  // from them as it starts; setting them later would leave the counter as it was.
  void SetUp() override {
    Prefs::SetInt(ArmoryDataSaver::kInstallationMarker, 1);
    Prefs::SetInt("brickNoPref", 100);
    world.Load(FeedbackBaseScene());
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    world.Frames(2);
    pb = world.Find<PlayerBase>("/========= UI ============/PlayerBaseCanvas");
    ASSERT_TRUE(pb);
  }
  // Steps `seconds` of frames; true when `ps` had live particles at any of them.
  bool BurstWithin(const eng::ParticleSystem* ps, float seconds) {
    bool seen = false;
    // At 60 frames a second, 2 seconds are 120 steps. The loop does not stop at the first live
    // particle, so the whole time passes and the later bricks get to land as well.
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
      world.Frames(1);
      seen = seen || ps->IsAlive();
    }
    return seen;
  }
  int AudioOf(eng::AudioCommand command) {
    int n = 0;
    // Counts the events of one command from the source named ThrowAudio; sounds from other sources
    // in the scene do not disturb the count.
    for (const auto& e : world.audio()) n += e.source == "ThrowAudio" && e.command == command ? 1 : 0;
    return n;
  }
};

TEST_F(BaseFeedback, HoldingTheButtonLoopsTheThrowSoundAndShakesTheButtonUntilReleased) {
  pb->StartShoot();
  pb->StartShoot();  // a second press does not restart it
  EXPECT_EQ(AudioOf(eng::AudioCommand::Play), 1);
  EXPECT_TRUE(pb->brickThrowAudio->loop);
  EXPECT_EQ(pb->brickThrowAudio->clip->name(), "brickthrow");
  // The pointer is pressed as well as StartShoot called, and later both are released, so the input
  // state and the component agree while the frames run.
  world.input().MouseDown(0, {540, 310});
  world.Frames(3);
  eng::Animator* button = pb->mainbrickButtonAnim.get();
  ASSERT_TRUE(button);
  EXPECT_TRUE(button->GetBool("ContinueShake"));
  EXPECT_EQ(button->currentStateName(), "Shake");
  world.input().MouseUp(0);
  pb->ReleaseShoot();
  world.Frames(2);
  EXPECT_FALSE(button->GetBool("ContinueShake"));
  EXPECT_EQ(button->currentStateName(), "Idle");
  EXPECT_EQ(AudioOf(eng::AudioCommand::Stop), 1);
}

TEST_F(BaseFeedback, ArrivingBricksSmokeAndBuzzAtMostEveryTwentiethOfASecond) {
  const auto* building = world.Find<BaseBuilding>("/Base/Environment0/Buildings/Building0");
  ASSERT_TRUE(building && building->smokeParticle);
  for (int i = 0; i < 10; ++i) pb->SpawnBrick();
  EXPECT_TRUE(BurstWithin(building->smokeParticle.get(), 2)) << "the smoke of the arrivals played";
  const auto& haptics = world.haptics();
  ASSERT_FALSE(haptics.empty());
  EXPECT_LT(haptics.size(), 10u) << "ten arrivals close together buzz fewer times";
  // Neighbouring haptics are compared in unscaled time, so a change of the game's speed cannot
  // shorten the gap; the small margin absorbs float rounding in the subtraction.
  for (std::size_t i = 1; i < haptics.size(); ++i)
    EXPECT_GE(haptics[i].unscaledTime - haptics[i - 1].unscaledTime, 0.05f - 1e-4f);
  for (const auto& h : haptics) EXPECT_EQ(h.kind, eng::HapticKind::Light);
}

TEST_F(BaseFeedback, ACompletedBuildingPulsesTheBoostBarAndBurstsWhereItStands) {
  const auto* building = world.Find<BaseBuilding>("/Base/Environment0/Buildings/Building0");
  ASSERT_TRUE(building && building->SuccessParticle);
  const Base* base = world.Find<Base>("/Base");
  ASSERT_TRUE(base->UnlockedParticle);
  // Sixty bricks fill the first building exactly, and the 100 in hand cover them.
  for (int i = 0; i < 60; ++i) pb->SpawnBrick();
  bool pulsed = false, success = false, unlocked = false;
  // Each effect may begin and end within this second and at a different frame, so each has its own
  // flag that stays true once set.
  for (int f = 0; f < 60; ++f) {
    world.Frames(1);
    pulsed = pulsed || pb->boostBarAnim->currentStateName() == "Go";
    success = success || building->SuccessParticle->IsAlive();
    unlocked = unlocked || base->UnlockedParticle->IsAlive();
  }
  ASSERT_EQ(pb->baseLevelNopref, 1);
  EXPECT_TRUE(pulsed) << "the boost bar's pulse";
  EXPECT_TRUE(success) << "the building's own burst";
  EXPECT_TRUE(unlocked) << "the base's burst where the building stands";
}

TEST_F(BaseFeedback, AnExplosionOnTheBaseShakesItsCameraForAMoment) {
  Base* base = world.Find<Base>("/Base");
  const eng::Transform* camera = world.FindObject("/CameraRig/Main Camera")->transform();
  world.Frames(2);
  // A copy taken before the blast; the later positions are measured against it.
  const eng::Vec3 rest = camera->position();
  EXPECT_NEAR(rest.y, 24.f, 1e-3f) << "the camera stands where the base's view puts it";
  EXPECT_NEAR(rest.z, -25.f, 1e-3f);
  base->BlastShake(eng::Vec3(0, 0, 0));
  ASSERT_TRUE(base->cI);
  EXPECT_EQ(base->cI->impulseCount(), 1);
  float moved = 0;
  // The largest distance over 20 frames is kept, because a shake swings through its rest position
  // and a single frame might catch it there.
  for (int f = 0; f < 20; ++f) {
    world.Frames(1);
    moved = std::max(moved, (camera->position() - rest).magnitude());
  }
  EXPECT_GT(moved, 0.01f) << "the camera shook";
  world.Seconds(1);
  EXPECT_LT((camera->position() - rest).magnitude(), 1e-3f) << "and came to rest again";
}

}  // namespace
