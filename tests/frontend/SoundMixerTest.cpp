/*
 * Drives an engine AudioSource and checks what reaches the mixer, both as entries in voices() and
 * as mixed samples. SetUp installs an audio backend that shares the test's mixer, so Play, Pause
 * and Stop show in the voice list at once. Volume and mute are plain fields on the source, so the
 * tests call Sync after changing them and before reading a voice's gain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/testing/World.h"
#include "frontend/sound/SoundMixer.h"

using frontend::SoundBank;
using frontend::SoundMixer;

namespace {

class SoundMixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world.AddFile("assets/beep.asset.json", R"({"type": "AudioClip", "fields": {"length": 0.2}})");
    world.Load(R"({"objects": [{"id": "speaker", "name": "Speaker",
        "components": [{"type": "AudioSource", "fields": {"clip": {"asset": "assets/beep"}, "playOnAwake": false}}]}]})");
    mixer = std::make_shared<SoundMixer>(SoundBank::FromJson(
        R"({"sounds": {"beep": {"wave": "square", "frequency": 441, "length": 0.2, "attack": 0, "release": 0, "sustain": 1, "gain": 0.5}}})",
        "test"));
    eng::AudioService::Get().SetBackend(std::make_unique<frontend::SdlAudioBackend>(mixer));
    source = world.Find<eng::AudioSource>("Speaker");
    ASSERT_NE(source, nullptr);
  }

  float PeakOf(int frames) {
    // One float is reserved for each frame. Mixing also moves the voices forward, so calling this
    // uses up playing time.
    std::vector<float> out(static_cast<std::size_t>(frames));
    mixer->Mix(out.data(), frames);
    float p = 0;
    for (float v : out) p = std::max(p, std::fabs(v));
    return p;
  }

  eng::testing::World world;
  std::shared_ptr<SoundMixer> mixer;
  eng::AudioSource* source = nullptr;
};

TEST_F(SoundMixerTest, PlayIsHeardAndFollowsVolumeMuteAndListener) {
  source->Play();
  ASSERT_EQ(mixer->voices().size(), 1u);
  EXPECT_EQ(mixer->voices()[0].clip, "beep");
  EXPECT_GT(PeakOf(256), 0.25f);

  source->volume = 0.5f;
  mixer->Sync();
  // The voice's gain leaves out the bank's own gain of 0.5; otherwise this would be 0.25.
  EXPECT_FLOAT_EQ(mixer->voices()[0].gain, 0.5f);
  eng::AudioListener::volume = 0.5f;
  mixer->Sync();
  // Source and listener volumes multiply: 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(mixer->voices()[0].gain, 0.25f);
  source->mute = true;
  mixer->Sync();
  EXPECT_FLOAT_EQ(mixer->voices()[0].gain, 0.f);
  EXPECT_EQ(PeakOf(256), 0.f);
}

TEST_F(SoundMixerTest, PauseUnpauseAndStop) {
  source->Play();
  source->Pause();
  EXPECT_TRUE(mixer->voices()[0].paused);
  EXPECT_EQ(PeakOf(256), 0.f);
  source->UnPause();
  mixer->Sync();
  EXPECT_FALSE(mixer->voices()[0].paused);
  EXPECT_GT(PeakOf(256), 0.f);
  source->Stop();
  EXPECT_TRUE(mixer->voices().empty());
}

TEST_F(SoundMixerTest, PitchShortensTheSoundAndOneShotsKeepTheirScale) {
  source->pitch = 2;
  source->Play();
  EXPECT_FLOAT_EQ(mixer->voices()[0].rate, 2.f);
  // 0.2 s at double speed is over after 0.1 s.
  PeakOf(static_cast<int>(0.1 * SoundBank::kSampleRate) + 2);
  EXPECT_TRUE(mixer->voices().empty());

  source->pitch = 1;
  source->PlayOneShot(source->clip.get(), 0.5f);
  ASSERT_EQ(mixer->voices().size(), 1u);
  EXPECT_TRUE(mixer->voices()[0].oneShot);
  source->volume = 0.8f;
  mixer->Sync();
  // The one-shot's scale stays with the voice and is multiplied by the new source volume: 0.5 *
  // 0.8 = 0.4.
  EXPECT_FLOAT_EQ(mixer->voices()[0].gain, 0.4f);
}

TEST_F(SoundMixerTest, DestroyedSourceTakesItsSoundAlong) {
  source->loop = true;
  source->Play();
  ASSERT_EQ(mixer->voices().size(), 1u);
  EXPECT_TRUE(mixer->voices()[0].loop);
  eng::Object::Destroy(source->gameObject());
  // The destruction is carried out by the frame, and the Sync after it drops the looping voice,
  // which would not end by itself.
  world.Frames(1);
  mixer->Sync();
  EXPECT_TRUE(mixer->voices().empty());
}

}  // namespace
