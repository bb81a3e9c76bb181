#pragma once
// A sound's data as the headless engine knows it: its name (the asset name),
// length in seconds, channel count and sample rate.

#include "engine/core/Asset.h"

namespace eng {

class AudioClip final : public Asset {
 public:
  float length = 0;
  int channels = 2;
  int frequency = 44100;
};

}  // namespace eng
