// Missiles flying their arcs and landing; pooled explosions per bomb type with
// the throttled, rising blast sound, the decals and the green-bomb order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/endphase/endPart.h"
#include "combat/endphase/destroyer/explosion.h"
#include "combat/endphase/destroyer/explosionParent.h"
#include "combat/endphase/partrocket.h"
#include "engine/testing/World.h"
#include "tests/combat/endphase/EndZoneFixture.h"
#include "tests/support/LogCapture.h"

using namespace eng;
using endzone_test::EndZoneFixture;

namespace {
// Holds two explosions, two effects in each, two decals and three clips. As there are more clips
// than effects, a bomb type past the end shows that each list is limited by its own length. The
// effects start inactive, so one that plays must have been switched on by a blast.
constexpr const char* kBlasts = R"({"objects": [
  {"id": "rc", "components": [{"type": "OV_RemoteConfigHelper"}]},
  {"id": "ab", "components": [{"type": "ABmanager"}]},
  {"id": "fx", "name": "Explosions", "components": [{"type": "explosionParent", "fields": {
     "Effect": [{"ref": "e0#explosion"}, {"ref": "e1#explosion"}],
     "DecalEffect": [{"ref": "d0#ParticleSystem"}, {"ref": "d1#ParticleSystem"}],
     "rocektAudioClip": [{"asset": "assets/Rocket1_Fire"}, {"asset": "assets/Rocket2_Gas"}, {"asset": "assets/Nuke"}],
     "pitch": 1}}],
   "children": [
     {"id": "e0", "name": "E0", "components": [{"type": "AudioSource"}, {"type": "explosion", "fields": {
        "myaudio": {"ref": "e0#AudioSource"}, "fx": [{"ref": "e0f#ParticleSystem"}, {"ref": "e0g#ParticleSystem"}]}}],
      "children": [{"id": "e0f", "name": "FireBlast", "active": false, "components": [{"type": "ParticleSystem"}]},
                   {"id": "e0g", "name": "GreenBlast", "active": false, "components": [{"type": "ParticleSystem"}]}]},
     {"id": "e1", "name": "E1", "components": [{"type": "AudioSource"}, {"type": "explosion", "fields": {
        "myaudio": {"ref": "e1#AudioSource"}, "fx": [{"ref": "e1f#ParticleSystem"}, {"ref": "e1g#ParticleSystem"}]}}],
      "children": [{"id": "e1f", "name": "FireBlast", "active": false, "components": [{"type": "ParticleSystem"}]},
                   {"id": "e1g", "name": "GreenBlast", "active": false, "components": [{"type": "ParticleSystem"}]}]},
     {"id": "d0", "name": "D0", "components": [{"type": "ParticleSystem"}]},
     {"id": "d1", "name": "D1", "components": [{"type": "ParticleSystem"}]}]}
]})";

// Loads only the explosion pool, without stack or targets, so tests call the blasts directly and
// control exactly how many happen in one frame.
struct BlastFixture : ::testing::Test {
  eng::testing::World world;
  explosionParent* blasts = nullptr;
  // The clips are written before the scene that refers to them is loaded. A clip takes its name
  // from its file, which is what the tests compare. A failed ASSERT in here keeps the test body
  // from running, so no test meets a null blasts.
  void SetUp() override {
    for (const char* clip : {"Rocket1_Fire", "Rocket2_Gas", "Nuke"})
      world.AddFile(std::string("assets/") + clip + ".asset.json", R"({"type": "AudioClip", "length": 0.5})");
    world.Load(kBlasts);
    ASSERT_TRUE(world.lastLoadErrors().empty()) << world.lastLoadErrors().front();
    world.Frames(1);
    blasts = world.Find<explosionParent>("Explosions");
    ASSERT_TRUE(blasts);
  }
  // Index 0 is the first explosion of the pool; any other value gives the second.
  AudioSource* Source(int i) { return world.Find<AudioSource>(i ? "Explosions/E1" : "Explosions/E0"); }
  ParticleSystem* Effect(const char* path) { return world.Find<ParticleSystem>(path); }
};
}  // namespace

// Ten blasts raise the pitch from 1 to 1 + 10 x 0.02 = 1.2, whether they sound or not. A blast
// plays at the current pitch and raises it afterwards, so the first one sounds at 1 and the
// eleventh at 1.2, not 1.22.
TEST_F(BlastFixture, BlastsCycleThePoolThrottleTheSoundAndRaiseThePitch) {
  // All ten fall within one frame, so no time passes and the throttle stays closed after the
  // first.
  for (int i = 0; i < 10; ++i) blasts->PlayFx(Vec3(static_cast<float>(i), 0, 0), 0, true);
  EXPECT_NEAR(blasts->pitch, 1.2f, 1e-5f) << "every blast raises the pitch by 0.02";
  EXPECT_EQ(blasts->effectNo, 0) << "ten blasts over a pool of two";
  EXPECT_EQ(Source(0)->pitch, 1.f) << "only the first blast of the burst sounds";
  EXPECT_TRUE(Source(0)->isPlaying());
  EXPECT_FALSE(Source(1)->isPlaying());
  // 0.05 s is just beyond the 0.035 s throttle. The pool stands at index 0 again, so the next
  // blast sounds from the first source.
  world.Seconds(0.05f);
  EXPECT_FALSE(blasts->IsDelay) << "the throttle clears after 0.035 s";
  blasts->PlayFx(Vec3::zero, 0, true);
  EXPECT_NEAR(Source(0)->pitch, 1.2f, 1e-5f);
}

// Type 7 is limited separately in each list, to the third clip and to the second effect. Type -3
// falls back to the first entry of both, and plays in E1 because every blast moves on to the next
// explosion of the pool.
TEST_F(BlastFixture, BombTypesOutsideTheListsUseTheirEnds) {
  blasts->PlayFx(Vec3(1, 2, 3), 7, true);
  EXPECT_EQ(blasts->currentClip->name(), "Nuke") << "past the clips: the last clip";
  EXPECT_TRUE(Effect("Explosions/E0/GreenBlast")->isPlaying()) << "past the effects: the last effect";
  EXPECT_EQ(Effect("Explosions/E0/GreenBlast")->transform()->position(), Vec3(1, 2, 3));
  blasts->PlayFx(Vec3::zero, -3, true);
  EXPECT_EQ(blasts->currentClip->name(), "Rocket1_Fire");
  EXPECT_TRUE(Effect("Explosions/E1/FireBlast")->isPlaying());
}

// With false as its last argument PlayFx also places a decal, at height 0 whatever the height of
// the blast: (4, 9, 5) becomes (4, 0, 5). PlayDecal puts its second argument in place of y, so (1,
// 1, 1) with 2 becomes (1, 2, 1). The third decal is back on D0 and moves it.
TEST_F(BlastFixture, DecalsCycleAtGroundHeightAndAnEmptyListIsLoggedAndSkipped) {
  blasts->PlayFx(Vec3(4, 9, 5), 0, false);
  EXPECT_EQ(Effect("Explosions/D0")->transform()->position(), Vec3(4, 0, 5));
  blasts->PlayDecal(Vec3(1, 1, 1), 2);
  blasts->PlayDecal(Vec3(2, 2, 2), 3);
  EXPECT_EQ(Effect("Explosions/D1")->transform()->position(), Vec3(1, 2, 1));
  EXPECT_EQ(Effect("Explosions/D0")->transform()->position(), Vec3(2, 3, 2));
  blasts->DecalEffect.clear();
  // The capture starts after the earlier calls, so the single line expected below can only come
  // from the blast with the empty list.
  test_support::LogCapture log;
  blasts->PlayFx(Vec3::zero, 0, false);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("no decal to play"), std::string::npos);
}

// Type 0 would normally give Rocket1_Fire and FireBlast; with the flag it takes the second entry
// of both lists.
TEST_F(BlastFixture, TheGreenBombFirstSwapsTheFirstEffectsAndClips) {
  // Set after the scene has loaded and run a frame, so this also shows that the flag is not fixed
  // at startup.
  world.sdk().remoteValues["ex_green_bomb"] = "true";
  blasts->PlayFx(Vec3::zero, 0, true);
  EXPECT_EQ(blasts->currentClip->name(), "Rocket2_Gas");
  EXPECT_TRUE(Effect("Explosions/E0/GreenBlast")->isPlaying());
}

TEST_F(EndZoneFixture, AMissileFliesItsPathPointByPointAndLands) {
  Build(1, {{1000}});
  targets[0]->gameObject()->SetActive(true);
  end->SetBuildings(true);
  // The check for an empty list is needed because front() on an empty vector is undefined. Nothing
  // may be stored before the first launch.
  partrocket* missile = end->storedpRocket.empty() ? nullptr : end->storedpRocket.front().get();
  ASSERT_EQ(missile, nullptr);
  Fire(100);
  world.Frames(1);
  ASSERT_EQ(end->storedpRocket.size(), 1u);
  missile = end->storedpRocket.front().get();
  EXPECT_TRUE(missile->canmove);
  EXPECT_EQ(missile->moveSpeed, 30) << "a new missile takes the zone's starting speed";
  // The target stands at z 40, so a last point at 95 % lies at z 38. The path thus ends just short
  // of the aim point.
  ASSERT_EQ(missile->movePoints.size(), 20u);
  // The arc's last point lies at 95 % of the way to the aim point.
  EXPECT_NEAR(missile->movePoints.back().z, 40 * 0.95f, 1e-3f);
  world.Frames(1, 1.f / 30);  // the missile starts on its first point and takes the next one
  EXPECT_EQ(missile->moveCount, 1);
  // At speed 30 a frame of 1/30 s covers 1 unit. The points are about 38 / 19 = 2 units apart, so
  // the step stays on one straight piece and the measured distance equals the distance flown.
  const Vec3 before = missile->transform()->position();
  world.Frames(1, 1.f / 30);
  EXPECT_NEAR(Vec3::Distance(before, missile->transform()->position()), 1, 1e-3f) << "1 unit per frame of 1/30 s";
  // At 30 units per second, 3 s allow for 90 units, more than twice the distance to the target.
  world.Seconds(3);
  EXPECT_FALSE(missile->canmove);
  EXPECT_FALSE(missile->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(targets[0]->UIHealth, 900) << "the landing shows the booked damage";
  // One missile now stands in both lists: storedpRocket still holds it, and pRocket offers it for
  // the next launch.
  ASSERT_EQ(end->pRocket.size(), 1u);
  EXPECT_EQ(end->pRocket.front().get(), missile) << "the missile waits to be reused";
}
