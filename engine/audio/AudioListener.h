#pragma once
// The global listener: a master volume and a pause switch over every source.
// The values belong to the current run (they live in the audio service), so a
// new run starts at volume 1, not paused. Use like plain static fields:
//   AudioListener::volume = 0;   float v = AudioListener::volume;

namespace eng {

struct AudioListener {
  struct Volume {
    operator float() const;  // NOLINT: reads like the float it stands for
    Volume& operator=(float v);
  };
  struct Pause {
    operator bool() const;  // NOLINT
    Pause& operator=(bool p);
  };
  static inline Volume volume;
  static inline Pause pause;
};

}  // namespace eng
