#pragma once
// A sound emitter on a game object. Play restarts the clip from 0; the source
// reports playing until length / |pitch| seconds of real (unscaled) time have
// passed, or for ever when looping. One-shots sound over whatever the source
// plays and also count as playing.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace eng {

class AudioService;

class AudioSource : public Behaviour {
 public:
  Ref<AudioClip> clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = true;
  bool mute = false;
  Ref<AudioMixerGroup> outputAudioMixerGroup;
  float time = 0;  // playback position in the clip, seconds

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);
  bool isPlaying() const;
  // volume x AudioListener::volume, 0 when muted or the listener is paused.
  float effectiveVolume() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioService;
  void Advance(double realSeconds);
  void Record(AudioCommand c, const AudioClip* what, float vol);

  bool playing_ = false;
  bool paused_ = false;
  int startFrame_ = -1;  // frame of the last Play: not advanced in it
  struct OneShot {
    double remaining;  // real seconds left
    int startFrame;
  };
  std::vector<OneShot> oneShots_;
};

}  // namespace eng
