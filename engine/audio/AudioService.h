#pragma once
// The audio state of one run: the enabled sources, the listener values, the
// backend and the log of each Play, PlayOneShot, Stop and Pause (a bounded
// tail: the last kKeptEntries at least, engine/core/LogTail.h). Sources
// advance once per frame (frame point Simulate, order 30) in unscaled time.

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/IAudioBackend.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace eng {

class AudioSource;

class AudioService final : public RuntimeService {
 public:
  static AudioService& Get() { return Runtime::Get().Service<AudioService>(); }

  float listenerVolume = 1;
  bool listenerPause = false;

  static constexpr std::size_t kKeptEntries = 1024;
  const std::vector<AudioLogEntry>& log() const { return log_; }
  void ClearLog() { log_.clear(); }
  // nullptr keeps recording only.
  void SetBackend(std::unique_ptr<IAudioBackend> backend) { backend_ = std::move(backend); }

  void Submit(const AudioLogEntry& e);
  void Register(AudioSource* s);
  void Unregister(AudioSource* s);
  void Tick(double realSeconds);

 private:
  std::vector<Ref<AudioSource>> sources_;
  std::vector<AudioLogEntry> log_;
  std::unique_ptr<IAudioBackend> backend_;
};

}  // namespace eng
