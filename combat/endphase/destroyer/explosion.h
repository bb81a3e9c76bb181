#pragma once
// One pooled explosion: an effect per bomb type and its sound source. The
// scene's explosionParent cycles through several of these.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/vector/Vec3.h"
#include "engine/particles/ParticleSystem.h"

class explosion : public eng::Behaviour {
 public:
  std::vector<eng::Ref<eng::ParticleSystem>> fx;  // one per bomb type, in bomb-type order
  eng::Ref<eng::AudioSource> myaudio;

  void OnEnable() override;
  void OnDisable() override;

  // Plays the effect of bomb type partNo (clamped to the list) at position;
  // unless stopAudio, the source plays clip at pitch.
  void PlayFx(eng::Vec3 position, int partNo, bool stopAudio, float pitch, eng::AudioClip* clip);
  void PlayEndPhaseFx(eng::Vec3 position, int partNo, bool stopAudio, float pitch, eng::AudioClip* clip) {
    PlayFx(position, partNo, stopAudio, pitch, clip);
  }
  // Puts the fire and the green bomb's effects in the order the experiment
  // asks for.
  void EnsureGreenBombOrder();
};
