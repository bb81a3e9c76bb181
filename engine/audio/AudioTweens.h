#pragma once
// Volume fades of audio sources.

#include "engine/tween/Tween.h"

namespace eng {
class AudioSource;
}

namespace eng::tw {

// Fades the source's volume to `volume` over `duration` seconds; the source
// is the tween's target (Kill(source) stops it).
Tween& Fade(AudioSource* source, float volume, float duration);

}  // namespace eng::tw
