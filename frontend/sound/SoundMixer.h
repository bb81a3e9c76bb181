#pragma once
// Mixes the playing sounds into SDL2's audio output. The engine's audio
// commands start, stop and pause voices; once per frame Sync() follows each
// voice's source (volume, pitch, mute, the listener's volume and pause), so
// fades and mutes made after a Play are heard too. The mixing itself runs on
// SDL's audio thread; every voice change is taken under a lock.

#include <SDL.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/core/Ref.h"
#include "frontend/sound/SoundBank.h"

namespace frontend {

class SoundMixer {
 public:
  explicit SoundMixer(SoundBank bank);
  ~SoundMixer();
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;

  // Opens SDL's default output; false with the reason (the mixer then still
  // keeps its voices, nothing is heard).
  bool Open(std::string& error);

  void Submit(const eng::AudioLogEntry& entry);
  void Sync();

  // Writes `frames` mono samples (the audio thread's work, also for tests).
  void Mix(float* out, int frames);

  struct VoiceState {
    std::string source, clip;
    float gain, rate;
    bool loop, paused, oneShot;
  };
  std::vector<VoiceState> voices() const;

 private:
  struct Voice {
    SoundBank::Samples samples;
    std::string source, clip;
    eng::Ref<eng::AudioSource> emitter;
    double position = 0;  // in samples
    float gain = 1, rate = 1;
    float scale = 1;  // a one-shot's volume scale over its source's volume
    bool loop = false, paused = false, oneShot = false;
    bool hadEmitter = false;
  };
  static void Callback(void* self, Uint8* stream, int len);
  static eng::AudioSource* FindEmitter(const eng::AudioLogEntry& e);

  SoundBank bank_;
  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  SDL_AudioDeviceID device_ = 0;
};

// The engine's audio backend: hands the commands to a mixer the front end
// shares (the engine's run owns this object, the front end the mixer).
class SdlAudioBackend final : public eng::IAudioBackend {
 public:
  explicit SdlAudioBackend(std::shared_ptr<SoundMixer> mixer) : mixer_(std::move(mixer)) {}
  void Submit(const eng::AudioLogEntry& entry) override { mixer_->Submit(entry); }

 private:
  std::shared_ptr<SoundMixer> mixer_;
};

}  // namespace frontend
