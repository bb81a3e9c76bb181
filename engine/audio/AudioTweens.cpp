/*
 * Builds a float tween whose getter and setter read and write the source's volume field directly,
 * starting no playback.
 */
#include "engine/audio/AudioTweens.h"

#include "engine/audio/AudioSource.h"
#include "engine/tween/FactoryHelpers.h"

namespace eng::tw {

Tween& Fade(AudioSource* source, float volume, float duration) {
  return detail::Prop<float>(
      "Fade", source, volume, duration, [](AudioSource& s) { return s.volume; },
      [](AudioSource& s, const float& v) { s.volume = v; });
}

}  // namespace eng::tw
