#pragma once
// Where audio commands go. The headless default only records them (see
// AudioService::log()); a real output installs itself with
// AudioService::SetBackend and receives the same commands.

#include <string>

namespace eng {

enum class AudioCommand { Play, PlayOneShot, Stop, Pause };

struct AudioLogEntry {
  AudioCommand command = AudioCommand::Play;
  int frame = 0;
  std::string source;  // name of the source's object
  std::string clip;    // clip name, empty when none
  float volume = 1;    // the source's volume (times the one-shot scale)
  float pitch = 1;
  bool loop = false;
  std::string mixerGroup;     // empty when none
  float effectiveVolume = 1;  // volume x listener volume, 0 when muted or paused
};

class IAudioBackend {
 public:
  virtual ~IAudioBackend() = default;
  virtual void Submit(const AudioLogEntry& entry) = 0;
};

}  // namespace eng
