#pragma once
// The sound manager's runtime copy of a library entry, with the audio source
// built for it.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"

struct Sound {
  std::string name;
  eng::Ref<eng::AudioClip> clip;
  float volume = 0.75f;
  float volumeVariance = 0.1f;
  float pitch = 1;
  float pitchVariance = 0.1f;
  bool loop = false;
  eng::Ref<eng::AudioMixerGroup> mixerGroup;
  eng::Ref<eng::AudioSource> source;
};

ENG_RECORD(Sound, name, clip, volume, volumeVariance, pitch, pitchVariance, loop, mixerGroup, source)
