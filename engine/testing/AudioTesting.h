#pragma once
// Test access to the audio log of the current run.

#include <string_view>
#include <vector>

#include "engine/audio/AudioService.h"

namespace eng::testing {

inline const std::vector<AudioLogEntry>& AudioLog() { return AudioService::Get().log(); }
inline void ClearAudioLog() { AudioService::Get().ClearLog(); }
// Entries of one command, in log order.
inline std::vector<AudioLogEntry> AudioLogOf(AudioCommand c) {
  std::vector<AudioLogEntry> out;
  for (const auto& e : AudioService::Get().log())
    if (e.command == c) out.push_back(e);
  return out;
}

}  // namespace eng::testing
