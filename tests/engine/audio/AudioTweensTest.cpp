/*
 * Fades a source's volume with a tween, kills it halfway by passing the source as the target, and
 * checks that the volume then stays put.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioTweens.h"
#include "engine/testing/World.h"
#include "engine/tween/Tweens.h"

using namespace eng;

TEST(AudioTweensTest, AFadeMovesTheVolumeAndAKillByTheSourceStopsIt) {
  eng::testing::World world;
  world.Load(R"({"objects": [{"id": "jet", "components": [{"type": "AudioSource"}]}]})");
  auto* jet = world.Find<AudioSource>("jet");
  jet->volume = 1;
  tw::Fade(jet, 0, 1).SetEase(tw::Ease::Linear);
  world.Seconds(0.5f);
  EXPECT_NEAR(jet->volume, 0.5f, 0.02f);
  // Kill returns how many tweens it ended.
  EXPECT_EQ(tw::Kill(jet), 1);
  world.Seconds(1);
  EXPECT_NEAR(jet->volume, 0.5f, 0.02f);
  // A null target is skipped with a warning.
  tw::Fade(static_cast<AudioSource*>(nullptr), 0, 1);
  EXPECT_EQ(world.LogTexts(LogType::Warning),
            std::vector<std::string>{"Tween: Fade was given no target; the tween is skipped"});
}
