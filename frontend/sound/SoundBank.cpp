/*
 * Turns clip names into synthesized mono samples. FromJson fills the descriptions, Describe falls
 * back to one made from the name, and Get runs the result through Synthesize once and caches it.
 * Errors in the file are never fatal: a missing file or a bad entry just leaves more clips to the
 * fallback. Get changes the cache without a lock of its own, so calls from several threads must be
 * serialised by the caller.
 */
#include "frontend/sound/SoundBank.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <numbers>
#include <sstream>

#include "engine/core/JsonValue.h"
#include "frontend/Warn.h"
#include "frontend/draw/NameHash.h"

namespace frontend {

namespace {

// Leaves `out` untouched when the name is unknown.
bool ParseWave(const std::string& s, Waveform& out) {
  static const std::pair<const char*, Waveform> kNames[] = {{"sine", Waveform::Sine},
                                                            {"square", Waveform::Square},
                                                            {"triangle", Waveform::Triangle},
                                                            {"saw", Waveform::Saw},
                                                            {"noise", Waveform::Noise}};
  for (const auto& [name, w] : kNames)
    if (s == name) {
      out = w;
      return true;
    }
  return false;
}

// Reads one description; false with the reason on a bad value.
bool ParseDescription(const eng::JsonValue& j, SoundDescription& d, std::string& error) {
  if (!j.is_object()) {
    error = "expected an object";
    return false;
  }
  if (j.contains("wave")) {
    if (!j["wave"].is_string() || !ParseWave(j["wave"].get<std::string>(), d.wave)) {
      error = "'wave' must be sine, square, triangle, saw or noise";
      return false;
    }
  }
  struct Field {
    const char* key;
    float* out;
    float min, max;
  };
  // Both ends of each range are allowed. A key that is absent leaves the member at its default.
  const Field fields[] = {{"frequency", &d.frequency, 20, 20000},
                          {"frequencyEnd", &d.frequencyEnd, 20, 20000},
                          {"length", &d.length, 0.01f, 10},
                          {"attack", &d.attack, 0, 10},
                          {"decay", &d.decay, 0, 10},
                          {"sustain", &d.sustain, 0, 1},
                          {"release", &d.release, 0, 10},
                          {"gain", &d.gain, 0, 1}};
  const bool hasEnd = j.contains("frequencyEnd");
  for (const Field& f : fields) {
    if (!j.contains(f.key)) continue;
    const auto& v = j[f.key];
    // The type is tested before the value is read as a number. NaN would slip through both range
    // comparisons, hence isfinite. Fields read earlier stay written in `d`, so a caller must drop
    // it on false.
    if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < f.min || v.get<double>() > f.max) {
      std::ostringstream m;
      m << "'" << f.key << "' must be a number in [" << f.min << ", " << f.max << "]";
      error = m.str();
      return false;
    }
    *f.out = v.get<float>();
  }
  // Without this a sound with only "frequency": 90 would glide to the default end of 440 Hz
  // instead of holding its pitch.
  if (!hasEnd) d.frequencyEnd = d.frequency;
  return true;
}

}  // namespace

SoundBank SoundBank::FromJson(const std::string& text, const std::string& origin) {
  SoundBank bank;
  // With exceptions off, broken JSON gives a value that is not an object and ends in the same
  // warning as a wrong layout.
  eng::JsonValue j = eng::JsonValue::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("sounds") || !j["sounds"].is_object()) {
    Warn(origin + ": expected {\"sounds\": {name: description}}; clips get sounds made from their names");
    return bank;
  }
  for (const auto& [name, value] : j["sounds"].items()) {
    SoundDescription d;
    std::string error;
    // A bad entry is dropped whole, even if only one field is wrong; the other sounds still load.
    if (!ParseDescription(value, d, error)) {
      Warn(origin + ": sound '" + name + "': " + error + "; it gets a sound made from its name");
      continue;
    }
    bank.descriptions_[name] = d;
  }
  return bank;
}

SoundBank SoundBank::Load(const std::string& assetsDir) {
  const std::string path = assetsDir + "/frontend/sounds.json";
  std::ifstream in(path);
  if (!in) {
    Warn("no " + path + "; clips get sounds made from their names");
    return {};
  }
  std::stringstream text;
  text << in.rdbuf();
  return FromJson(text.str(), path);
}

SoundDescription SoundBank::FromName(const std::string& name) {
  // Different parts of the hash choose the features. For h = 5313: wave 1 (square), semitone 332 %
  // 24 = 20 or about 698 Hz, end at 1.5 times that, length 0.16 s.
  const unsigned h = NameHash(name);
  SoundDescription d;
  // Relies on Noise being the fifth enumerator; reordering Waveform changes the sounds of
  // undescribed clips.
  d.wave = static_cast<Waveform>(h % 4);  // tones only
  // Two octaves of semitones from 220 Hz.
  d.frequency = 220.f * std::pow(2.f, static_cast<float>((h >> 4) % 24) / 12.f);
  d.frequencyEnd = d.frequency * (((h >> 10) & 1) ? 1.5f : 0.75f);
  d.length = 0.12f + 0.04f * static_cast<float>((h >> 12) % 6);
  d.attack = 0.005f;
  d.decay = 0.05f;
  d.sustain = 0.6f;
  // Even at the shortest length, 0.12 s, the fade starts at 0.06 s, after attack and decay have
  // ended at 0.055 s.
  d.release = d.length * 0.5f;
  d.gain = 0.5f;
  return d;
}

SoundDescription SoundBank::Describe(const std::string& clip) const {
  auto it = descriptions_.find(clip);
  return it != descriptions_.end() ? it->second : FromName(clip);
}

SoundBank::Samples SoundBank::Get(const std::string& clip) {
  auto it = cache_.find(clip);
  if (it != cache_.end()) return it->second;
  // Reached only on a cache miss, so the warning comes once per clip.
  if (!descriptions_.count(clip)) Warn("no sound described for the clip '" + clip + "'; one is made from its name");
  auto s = std::make_shared<const std::vector<float>>(Synthesize(Describe(clip), NameHash(clip)));
  cache_[clip] = s;
  return s;
}

std::vector<float> SoundBank::Synthesize(const SoundDescription& d, unsigned seed) {
  // At least one sample, even for a length of zero.
  const int n = std::max(1, static_cast<int>(d.length * kSampleRate));
  std::vector<float> out(static_cast<std::size_t>(n));
  const float twoPi = 2 * std::numbers::pi_v<float>;
  double phase = 0;  // in cycles
  // Setting the low bit makes seeds 4 and 5 give the same noise.
  unsigned rng = seed | 1u;
  float noiseLow = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kSampleRate;
    const float along = static_cast<float>(i) / static_cast<float>(n);
    const float freq = d.frequency + (d.frequencyEnd - d.frequency) * along;
    // The phase is summed step by step because the frequency glides; multiplying the current
    // frequency by t would give the wrong pitch. A double keeps rounding small over long sounds.
    phase += freq / kSampleRate;
    const float p = static_cast<float>(phase - std::floor(phase));
    float v = 0;
    switch (d.wave) {
      case Waveform::Sine: v = std::sin(twoPi * p); break;
      case Waveform::Square: v = p < 0.5f ? 0.6f : -0.6f; break;
      // Runs from 1 at p = 0 through 0 at 0.25 to -1 at 0.5, and back up.
      case Waveform::Triangle: v = 4 * std::fabs(p - 0.5f) - 1; break;
      case Waveform::Saw: v = (2 * p - 1) * 0.7f; break;
      case Waveform::Noise: {
        rng = rng * 1664525u + 1013904223u;
        // The upper 24 bits fit a float exactly and are mapped to [-1, 1).
        const float white = static_cast<float>(rng >> 8) / static_cast<float>(1u << 24) * 2 - 1;
        // One-pole low-pass: a low frequency gives a rumble, a high one a hiss.
        const float k = 1 - std::exp(-twoPi * freq / kSampleRate);
        // k is about 0.006 at 40 Hz, so the value creeps after the noise, and about 0.94 at 20000
        // Hz, where it nearly follows it.
        noiseLow += k * (white - noiseLow);
        v = std::clamp(noiseLow * 2.5f, -1.f, 1.f);
        break;
      }
    }
    float env;
    // With attack 0.005, decay 0.15 and sustain 0.4, the level at 0.08 s is 1 - 0.6 * 0.5 = 0.7. A
    // decay of 0 never enters the second branch, so nothing is divided by zero.
    if (t < d.attack)
      env = d.attack > 0 ? t / d.attack : 1;
    else if (t < d.attack + d.decay)
      env = 1 - (1 - d.sustain) * (t - d.attack) / d.decay;
    else
      env = d.sustain;
    const float left = d.length - t;
    // Multiplies the envelope, so a long release also fades an attack or decay still running. With
    // length 0.5 and release 0.3, a sustain of 0.4 is down to 0.2 at 0.35 s.
    if (d.release > 0 && left < d.release) env *= std::max(0.f, left / d.release);
    out[static_cast<std::size_t>(i)] = v * env * d.gain;
  }
  return out;
}

}  // namespace frontend
