/*
 * Plays the engine's audio log as voices mixed into one mono stream. Submit turns each command
 * into changes to voices_, Sync carries later changes of the live sources into them, and SDL's
 * audio thread pulls the sound through Callback and Mix. Since these run on different threads,
 * mutex_ guards voices_ in each of them. Without regular Sync calls a voice keeps the volume and
 * pitch it started with.
 */
#include "frontend/sound/SoundMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Lookup.h"

namespace frontend {

SoundMixer::SoundMixer(SoundBank bank) : bank_(std::move(bank)) {}

SoundMixer::~SoundMixer() {
  // Closing the device ends the callbacks, which use this object, before its members are
  // destroyed.
  if (device_) SDL_CloseAudioDevice(device_);
}

bool SoundMixer::Open(std::string& error) {
  if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = SoundBank::kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SoundMixer::Callback;
  want.userdata = this;
  SDL_AudioSpec got{};
  // The final 0 allows no change of format, so SDL converts if the hardware differs and Mix can
  // rely on mono floats at kSampleRate.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (!device_) {
    error = SDL_GetError();
    return false;
  }
  // A device opens paused; callbacks start from here.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

// Sources are matched by their object's name, which several may share. For Play the one holding
// the entry's clip wins; otherwise the first match is taken, or null if there is none.
eng::AudioSource* SoundMixer::FindEmitter(const eng::AudioLogEntry& e) {
  eng::AudioSource* first = nullptr;
  for (eng::AudioSource* s : eng::Object::FindObjectsOfType<eng::AudioSource>()) {
    if (!s->gameObject() || s->gameObject()->name() != e.source) continue;
    if (!first) first = s;
    if (e.command == eng::AudioCommand::Play && s->clip && s->clip->name() == e.clip) return s;
  }
  return first;
}

void SoundMixer::Submit(const eng::AudioLogEntry& e) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto ofSource = [&](const Voice& v) { return v.source == e.source; };
  switch (e.command) {
    case eng::AudioCommand::Stop:
      // Stop also ends the source's one-shots, unlike Play below.
      voices_.erase(std::remove_if(voices_.begin(), voices_.end(), ofSource), voices_.end());
      return;
    case eng::AudioCommand::Pause:
      for (Voice& v : voices_)
        if (ofSource(v)) v.paused = true;
      return;
    case eng::AudioCommand::Play:
      // Play restarts the source's clip; its one-shots go on.
      voices_.erase(
          std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return ofSource(v) && !v.oneShot; }),
          voices_.end());
      break;
    case eng::AudioCommand::PlayOneShot: break;
  }
  // Checked after the switch, so a Play without a clip still ends the old one.
  if (e.clip.empty()) return;
  Voice v;
  v.samples = bank_.Get(e.clip);
  v.source = e.source;
  v.clip = e.clip;
  v.gain = e.effectiveVolume;
  // A negative pitch plays forwards at the same speed, as Mix only handles rising positions.
  v.rate = std::fabs(e.pitch);
  v.loop = e.command == eng::AudioCommand::Play && e.loop;
  v.oneShot = e.command == eng::AudioCommand::PlayOneShot;
  if (eng::AudioSource* s = FindEmitter(e)) {
    v.emitter = s;
    v.hadEmitter = true;
    // Keeps the one-shot's own share of the source's volume for Sync: 0.4 from a source at 0.8
    // gives 0.5. A source at volume 0 is left out to avoid dividing by zero.
    if (v.oneShot && s->volume > 0) v.scale = e.volume / s->volume;
  }
  voices_.push_back(std::move(v));
}

void SoundMixer::Sync() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : voices_) {
    eng::AudioSource* s = v.emitter.get();
    // Either no source was found in Submit, and the voice plays on unchanged, or it was destroyed
    // and the sweep below removes the voice.
    if (!s) continue;
    v.gain = s->effectiveVolume() * v.scale;
    v.rate = std::fabs(s->pitch);
    // Submit handles no resume command, so it is recognised by the source playing again.
    if (v.paused && s->isPlaying()) v.paused = false;  // UnPause
  }
  // A destroyed source takes its sounds with it.
  voices_.erase(
      std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.hadEmitter && !v.emitter; }),
      voices_.end());
}

void SoundMixer::Mix(float* out, int frames) {
  // Voices are added onto the buffer, so it must start silent.
  std::fill(out, out + frames, 0.f);
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : voices_) {
    if (v.paused || !v.samples || v.samples->empty()) continue;
    const auto& s = *v.samples;
    const double n = static_cast<double>(s.size());
    for (int i = 0; i < frames; ++i) {
      if (v.position >= n) {
        if (!v.loop) break;
        // Wrapping before the read keeps k inside the samples and retains the fraction: 100.5 of
        // 100 becomes 0.5, without a click at the seam.
        v.position = std::fmod(v.position, n);
      }
      const auto k = static_cast<std::size_t>(v.position);
      const float frac = static_cast<float>(v.position - static_cast<double>(k));
      // Blends neighbours: position 2.25 between 0.4 and 0.8 gives 0.5. The last sample leads to
      // the first in a loop, else to silence.
      const float a = s[k], b = k + 1 < s.size() ? s[k + 1] : (v.loop ? s[0] : 0.f);
      out[i] += (a + (b - a) * frac) * v.gain;
      v.position += v.rate;
    }
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                               [](const Voice& v) {
                                 // Looping voices stay until a command or the loss of their source
                                 // removes them.
                                 return !v.loop && (!v.samples || v.position >= static_cast<double>(v.samples->size()));
                               }),
                voices_.end());
  // A sum of 2 comes out as about 0.96, while 0.1 hardly changes.
  for (int i = 0; i < frames; ++i) out[i] = std::tanh(out[i]);  // soft limit when many sounds add up
}

void SoundMixer::Callback(void* self, Uint8* stream, int len) {
  // `len` counts bytes; in mono each float is one frame, so 4096 bytes are 1024 frames.
  static_cast<SoundMixer*>(self)->Mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float)));
}

std::vector<SoundMixer::VoiceState> SoundMixer::voices() const {
  // Copies under the lock, so the caller can read the result while mixing goes on.
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<VoiceState> out;
  for (const Voice& v : voices_) out.push_back({v.source, v.clip, v.gain, v.rate, v.loop, v.paused, v.oneShot});
  return out;
}

}  // namespace frontend
