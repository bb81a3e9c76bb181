#pragma once
// The sounds of the audio library's clips. The project has no recordings, so
// each clip name is described in <data>/frontend/sounds.json as a short
// synthesized sound:
//   "blast": {"wave": "noise", "frequency": 90, "frequencyEnd": 40, "length": 0.5,
//             "attack": 0.005, "decay": 0.15, "sustain": 0.4, "release": 0.3, "gain": 0.9}
// wave: sine, square, triangle, saw or noise (noise is low-passed at the
// frequency); the frequency glides linearly to frequencyEnd; the envelope
// rises over `attack` seconds, falls to `sustain` over `decay`, and fades out
// over the last `release` seconds. A clip the file does not describe gets a
// sound made from its name, so that different names still sound different.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace frontend {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

struct SoundDescription {
  Waveform wave = Waveform::Sine;
  float frequency = 440;     // Hz at the start
  float frequencyEnd = 440;  // Hz at the end
  float length = 0.3f;       // seconds
  float attack = 0.01f, decay = 0.05f, sustain = 0.7f, release = 0.1f;
  float gain = 0.8f;
};

class SoundBank {
 public:
  static constexpr int kSampleRate = 44100;
  using Samples = std::shared_ptr<const std::vector<float>>;

  // Reads the descriptions; bad entries are reported and skipped.
  static SoundBank Load(const std::string& assetsDir);
  // From a JSON text (tests); `origin` names it in messages.
  static SoundBank FromJson(const std::string& text, const std::string& origin);

  const std::map<std::string, SoundDescription>& descriptions() const { return descriptions_; }
  // The description of a clip, or the one made from its name.
  SoundDescription Describe(const std::string& clip) const;
  // Mono samples at kSampleRate, made once per clip.
  Samples Get(const std::string& clip);

  // The samples of a description (deterministic: noise has a fixed seed
  // taken from `seed`).
  static std::vector<float> Synthesize(const SoundDescription& d, unsigned seed);
  // A description made from a name's hash: a plain tone whose pitch, wave and
  // length depend on the name.
  static SoundDescription FromName(const std::string& name);

 private:
  std::map<std::string, SoundDescription> descriptions_;
  std::map<std::string, Samples> cache_;
};

}  // namespace frontend
