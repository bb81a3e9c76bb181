#pragma once
// A stable hash of a name (FNV-1a), for what the front end derives from
// names alone: placeholder colours of sprites, sounds of undescribed clips.

#include <string_view>

namespace frontend {

inline unsigned NameHash(std::string_view s) {
  unsigned h = 2166136261u;
  for (unsigned char c : s) h = (h ^ c) * 16777619u;
  return h;
}

}  // namespace frontend
