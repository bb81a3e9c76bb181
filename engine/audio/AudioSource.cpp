/*
 * Tracks the playback of a sound source by counting time, and reports commands to the audio
 * service as log entries. The main clip uses playing_, paused_ and time, while one-shots are
 * separate countdowns that can overlap. Advance moves both forward and ends them; the service
 * drives it between OnEnable and OnDisable.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

namespace eng {

namespace {
// Timers end when elapsed >= length - 1e-6, like the engine clocks.
constexpr double kEndSlack = 1e-6;
}  // namespace

void AudioSource::Record(AudioCommand c, const AudioClip* what, float vol) {
  AudioLogEntry e;
  e.command = c;
  e.frame = Time::frameCount();
  e.source = gameObject() ? gameObject()->name() : std::string();
  e.clip = what ? what->name() : std::string();
  e.volume = vol;
  e.pitch = pitch;
  e.loop = loop;
  if (AudioMixerGroup* g = outputAudioMixerGroup.get()) e.mixerGroup = g->name();
  AudioService& svc = AudioService::Get();
  // Mute and the listener's pause silence just this level; the entry is still submitted with its
  // own volume unchanged.
  e.effectiveVolume = (mute || svc.listenerPause) ? 0.f : vol * svc.listenerVolume;
  svc.Submit(e);
}

void AudioSource::Play() {
  AudioClip* c = clip.get();
  Record(AudioCommand::Play, c, volume);
  time = 0;
  paused_ = false;
  // Without a clip the command is still recorded, but nothing starts.
  playing_ = c != nullptr;
  startFrame_ = Time::frameCount();
}

void AudioSource::Stop() {
  Record(AudioCommand::Stop, clip.get(), volume);
  playing_ = false;
  paused_ = false;
  time = 0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  Record(AudioCommand::Pause, clip.get(), volume);
  // A second Pause must not clear the mark, or UnPause would have nothing to resume.
  if (playing_) paused_ = true;
  playing_ = false;
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  playing_ = clip.get() != nullptr;
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!oneShot) {
    Debug::LogWarning("PlayOneShot was called with a null AudioClip.", this);
    return;
  }
  Record(AudioCommand::PlayOneShot, oneShot, volume * volumeScale);
  float p = std::fabs(pitch);
  if (p <= 0) return;  // a zero pitch never advances: nothing to time
  // A 3 second clip at pitch 2 or -2 gets 1.5 seconds. The pitch is taken now, so later changes do
  // not alter this one-shot.
  oneShots_.push_back({static_cast<double>(oneShot->length) / p, Time::frameCount()});
}

bool AudioSource::isPlaying() const { return playing_ || !oneShots_.empty(); }

float AudioSource::effectiveVolume() const {
  if (mute || AudioListener::pause) return 0;
  return volume * AudioListener::volume;
}

void AudioSource::OnEnable() {
  AudioService::Get().Register(this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  if (isPlaying()) Stop();
  paused_ = false;
  AudioService::Get().Unregister(this);
}

void AudioSource::Advance(double realSeconds) {
  int frame = Time::frameCount();
  // A sound started in this frame waits until the next one, because realSeconds covers time before
  // it began.
  if (playing_ && frame != startFrame_) {
    AudioClip* c = clip.get();
    double len = c ? c->length : 0;
    double t = static_cast<double>(time) + realSeconds * std::fabs(pitch);
    if (!c) {
      playing_ = false;
      t = 0;
    } else if (t >= len - kEndSlack) {
      if (loop && len > 0) {
        // The overshoot is kept: at length 2, a time of 2.3 continues at 0.3.
        t = std::fmod(t, len);
      } else {
        playing_ = false;
        t = 0;
      }
    }
    time = static_cast<float>(t);
  }
  for (auto& s : oneShots_)
    if (s.startFrame != frame) s.remaining -= realSeconds;
  oneShots_.erase(
      std::remove_if(oneShots_.begin(), oneShots_.end(), [](const OneShot& s) { return s.remaining <= kEndSlack; }),
      oneShots_.end());
}

}  // namespace eng
