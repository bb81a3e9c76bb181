#pragma once
// A named output bus. Only the name matters here; a real backend may map it
// to a bus of its own.

#include "engine/core/Asset.h"

namespace eng {

class AudioMixerGroup final : public Asset {};

}  // namespace eng
