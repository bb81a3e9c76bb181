/*
 * Passes audio commands to a log and an optional backend, and moves the registered sources forward
 * once per frame. AudioListener's fields hold no data: reading or assigning them goes to the
 * service of the current run. Sources register themselves and are walked by Tick, which also
 * removes those destroyed in the meantime.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LogTail.h"
#include "engine/time/FrameHooks.h"
#include "engine/time/Time.h"

namespace eng {

// The entry is logged with or without a backend, so the log can be read even when no sound is
// produced.
void AudioService::Submit(const AudioLogEntry& e) {
  KeepTail(log_, kKeptEntries);
  log_.push_back(e);
  if (backend_) backend_->Submit(e);
}

void AudioService::Register(AudioSource* s) {
  for (const auto& r : sources_)
    if (r.get() == s) return;
  sources_.push_back(s);
}

void AudioService::Unregister(AudioSource* s) {
  sources_.erase(
      std::remove_if(sources_.begin(), sources_.end(), [s](const Ref<AudioSource>& r) { return r.get() == s; }),
      sources_.end());
}

void AudioService::Tick(double realSeconds) {
  // A copy: nothing here calls back into game code, but a source may be
  // destroyed between frames and then reads absent.
  auto sources = sources_;
  for (const auto& r : sources)
    if (AudioSource* s = r.get()) s->Advance(realSeconds);
  sources_.erase(std::remove_if(sources_.begin(), sources_.end(), [](const Ref<AudioSource>& r) { return !r; }),
                 sources_.end());
}

AudioListener::Volume::operator float() const { return AudioService::Get().listenerVolume; }
AudioListener::Volume& AudioListener::Volume::operator=(float v) {
  AudioService::Get().listenerVolume = v;
  return *this;
}
AudioListener::Pause::operator bool() const { return AudioService::Get().listenerPause; }
AudioListener::Pause& AudioListener::Pause::operator=(bool p) {
  AudioService::Get().listenerPause = p;
  return *this;
}

}  // namespace eng

// Unscaled time keeps sounds running at their normal rate while game time is slowed or stopped.
ENG_FRAME_HOOK(eng::FramePoint::Simulate, 30,
               [] { eng::AudioService::Get().Tick(static_cast<double>(eng::Time::unscaledDeltaTime())); })
