#pragma once
// One named sound of a sound library: its clip, volume and pitch with their
// random spreads, loop flag and output bus.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"

class AudioEntry {
 public:
  const std::string& name() const { return _name; }
  eng::AudioClip* clip() const { return _clip.get(); }
  float volume() const { return _volume; }
  float volumeVariance() const { return _volumeVariance; }
  float pitch() const { return _pitch; }
  float pitchVariance() const { return _pitchVariance; }
  bool loop() const { return _loop; }
  eng::AudioMixerGroup* mixerGroup() const { return _mixerGroup.get(); }

 private:
  template <class>
  friend struct eng::reflect::Record;
  std::string _name;
  eng::Ref<eng::AudioClip> _clip;
  float _volume = 0.75f;
  float _volumeVariance = 0.1f;
  float _pitch = 1;
  float _pitchVariance = 0.1f;
  bool _loop = false;
  eng::Ref<eng::AudioMixerGroup> _mixerGroup;
};

ENG_RECORD(AudioEntry, _name, _clip, _volume, _volumeVariance, _pitch, _pitchVariance, _loop, _mixerGroup)
