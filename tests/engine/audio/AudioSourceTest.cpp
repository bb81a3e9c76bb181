/*
 * Checks when an AudioSource counts as playing, how loud it is, and what it writes to the audio
 * log. The fixture loads three sources: one started by hand, one looping from the load on, and one
 * without a clip. Tests issue commands, advance the world, and read either the source's own state
 * or the log, which is shared by the sources and holds an entry for each command. The last tests
 * cover what outlives a single source: the listener's settings between worlds and the size of the
 * log.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/testing/AudioTesting.h"
#include "engine/testing/World.h"

using namespace eng;

namespace {

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clips carry only a length, which is enough to decide when playback ends.
    world.AddFile("assets/sfx/beep.asset.json", R"({"type": "AudioClip", "fields": {"length": 1}})");
    world.AddFile("assets/sfx/music.asset.json", R"({"type": "AudioClip", "fields": {"length": 4}})");
    world.AddFile("assets/mix/Sfx.asset.json", R"({"type": "AudioMixerGroup"})");
    world.Load(R"({"objects": [
      {"id": "Speaker", "components": [{"type": "AudioSource",
         "fields": {"clip": {"asset": "sfx/beep"}, "playOnAwake": false, "volume": 0.5,
                    "outputAudioMixerGroup": {"asset": "mix/Sfx"}}}]},
      {"id": "Radio", "components": [{"type": "AudioSource",
         "fields": {"clip": {"asset": "sfx/music"}, "loop": true}}]},
      {"id": "Silent", "components": [{"type": "AudioSource", "fields": {"playOnAwake": true}}]}
    ]})");
    EXPECT_TRUE(world.lastLoadErrors().empty());
    speaker = world.Find<AudioSource>("Speaker");
    radio = world.Find<AudioSource>("Radio");
  }
  eng::testing::World world;
  AudioSource* speaker = nullptr;
  AudioSource* radio = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOverPitchInRealTimeWhateverTheTimeScale) {
  struct Case {
    float pitch;
    float seconds;
  };
  // Playing time is the length divided by the size of the pitch: a 1 s clip at pitch 2 or -2 lasts
  // 0.5 s.
  for (Case c : {Case{1, 1.f}, Case{2, 0.5f}, Case{-2, 0.5f}}) {
    SCOPED_TRACE(c.pitch);
    // With the time scale at 0 game time stands still, so a source that followed it would never
    // finish.
    Time::set_timeScale(0);
    speaker->pitch = c.pitch;
    speaker->Play();
    EXPECT_TRUE(speaker->isPlaying());
    // The source is sampled 0.05 s before its end and again 0.05 s after it.
    world.Seconds(c.seconds - 0.05f);
    EXPECT_TRUE(speaker->isPlaying());
    world.Seconds(0.1f);
    EXPECT_FALSE(speaker->isPlaying());
    EXPECT_EQ(speaker->time, 0);
  }
}

TEST_F(AudioSourceTest, LoopingPlaysOnAndPauseStopAndDisableEndIt) {
  ASSERT_TRUE(radio->isPlaying());  // play on awake
  world.Seconds(9);
  EXPECT_TRUE(radio->isPlaying());
  // Nine seconds of a 4 s loop are two full passes and 1 s of the third, so the position should be
  // near 1.
  EXPECT_GT(radio->time, 0.5f);
  EXPECT_LT(radio->time, 1.5f);
  radio->Pause();
  // Pause keeps the position for UnPause to go on from, while Stop below sets it back to 0.
  float at = radio->time;
  EXPECT_FALSE(radio->isPlaying());
  world.Seconds(1);
  EXPECT_EQ(radio->time, at);
  radio->UnPause();
  EXPECT_TRUE(radio->isPlaying());
  radio->Stop();
  EXPECT_FALSE(radio->isPlaying());
  EXPECT_EQ(radio->time, 0);
  radio->Play();
  world.FindObject("Radio")->SetActive(false);
  EXPECT_FALSE(radio->isPlaying());
  world.FindObject("Radio")->SetActive(true);
  EXPECT_TRUE(radio->isPlaying());  // play on awake again on enable
}

TEST_F(AudioSourceTest, OneShotSoundsOverTheSourceWithoutChangingItsClip) {
  AudioClip* music = radio->clip.get();
  // The shot's scale multiplies the source's own volume: 0.5 x 0.5 gives the 0.25 seen in the log.
  speaker->PlayOneShot(music, 0.5f);
  EXPECT_EQ(speaker->clip->name(), "beep");
  EXPECT_TRUE(speaker->isPlaying());
  // The 4 s length of the borrowed clip decides how long the source counts as playing, not the 1 s
  // of its own. The checks fall at 3.9 and 4.1 s.
  world.Seconds(3.9f);
  EXPECT_TRUE(speaker->isPlaying());
  world.Seconds(0.2f);
  EXPECT_FALSE(speaker->isPlaying());
  auto shots = eng::testing::AudioLogOf(AudioCommand::PlayOneShot);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].clip, "music");
  EXPECT_FLOAT_EQ(shots[0].volume, 0.25f);
  EXPECT_EQ(shots[0].source, "Speaker");

  speaker->PlayOneShot(nullptr);
  EXPECT_EQ(world.LogTexts(LogType::Warning),
            std::vector<std::string>{"PlayOneShot was called with a null AudioClip."});
}

TEST_F(AudioSourceTest, ASourceWithoutAClipPlaysNothing) {
  auto* silent = world.Find<AudioSource>("Silent");
  // Neither play on awake nor an explicit Play starts a source that has no clip.
  silent->Play();
  EXPECT_FALSE(silent->isPlaying());
  world.Frames(2);
  EXPECT_FALSE(silent->isPlaying());
}

TEST_F(AudioSourceTest, TheLogRecordsEveryCommandWithFrameNameClipVolumePitchLoopAndGroup) {
  // Loading the scene already started the radio, so the log is emptied to make the indices below
  // count from this test's first command.
  eng::testing::ClearAudioLog();
  world.Frames(3);
  speaker->pitch = 1.5f;
  speaker->Play();
  speaker->Pause();
  radio->Stop();
  const auto& log = eng::testing::AudioLog();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].command, AudioCommand::Play);
  EXPECT_EQ(log[0].frame, Time::frameCount());
  EXPECT_EQ(log[0].source, "Speaker");
  EXPECT_EQ(log[0].clip, "beep");
  EXPECT_FLOAT_EQ(log[0].volume, 0.5f);
  EXPECT_FLOAT_EQ(log[0].pitch, 1.5f);
  EXPECT_FALSE(log[0].loop);
  EXPECT_EQ(log[0].mixerGroup, "Sfx");
  EXPECT_EQ(log[1].command, AudioCommand::Pause);
  EXPECT_EQ(log[2].command, AudioCommand::Stop);
  EXPECT_EQ(log[2].source, "Radio");
  EXPECT_TRUE(log[2].loop);
  // A source with no mixer group is logged with an empty group name.
  EXPECT_EQ(log[2].mixerGroup, "");
}

TEST_F(AudioSourceTest, ListenerVolumeAndPauseSilenceEverySourceUntilRestored) {
  AudioListener::volume = 0;
  EXPECT_EQ(speaker->effectiveVolume(), 0);
  EXPECT_EQ(radio->effectiveVolume(), 0);
  speaker->Play();
  // An entry holds the effective volume at the moment of its command. Play is therefore called
  // again after the listener is restored, to get a new entry.
  EXPECT_EQ(eng::testing::AudioLog().back().effectiveVolume, 0);
  AudioListener::volume = 1;
  EXPECT_FLOAT_EQ(speaker->effectiveVolume(), 0.5f);
  EXPECT_FLOAT_EQ(radio->effectiveVolume(), 1);
  speaker->Play();
  EXPECT_FLOAT_EQ(eng::testing::AudioLog().back().effectiveVolume, 0.5f);
  AudioListener::pause = true;
  EXPECT_EQ(radio->effectiveVolume(), 0);
  AudioListener::pause = false;
  radio->mute = true;
  // Mute brings the effective volume to 0 although the listener is back to normal.
  EXPECT_EQ(radio->effectiveVolume(), 0);
}

// The listener's settings are static, so they would leak from one run to the next if a world did
// not reset them. The inner braces end the first world before the second begins.
TEST(AudioListenerTest, ANewRunStartsAtFullVolume) {
  {
    eng::testing::World first;
    AudioListener::volume = 0;
    AudioListener::pause = true;
  }
  eng::testing::World second;
  EXPECT_EQ(static_cast<float>(AudioListener::volume), 1);
  EXPECT_FALSE(AudioListener::pause);
}

}  // namespace

// The log grows to twice kKeptEntries, and the next command drops the oldest kKeptEntries. With 2k
// entries held, one more leaves k + 1. From there the size climbs back to 2k at each further
// multiple of k, so 10k commands also end at 2k.
TEST(AudioServiceLog, KeepsABoundedTailOfTheLatestCommands) {
  eng::testing::World world;
  eng::AudioService& audio = eng::AudioService::Get();
  const std::size_t kept = eng::AudioService::kKeptEntries;
  // Rows: the commands submitted so far and the size the log then has.
  struct Case {
    std::size_t submitted, size;
  };
  // The count carries over from row to row, so each row submits only the difference.
  std::size_t submitted = 0;
  for (const Case& c :
       {Case{1, 1}, Case{2 * kept, 2 * kept}, Case{2 * kept + 1, kept + 1}, Case{10 * kept, 2 * kept}}) {
    for (; submitted < c.submitted; ++submitted) {
      eng::AudioLogEntry e;
      // The frame field serves as a serial number, which shows that the newest entry survives the
      // trimming.
      e.frame = static_cast<int>(submitted);
      audio.Submit(e);
    }
    EXPECT_EQ(audio.log().size(), c.size) << c.submitted;
    EXPECT_EQ(audio.log().back().frame, static_cast<int>(submitted - 1)) << c.submitted;
  }
}
