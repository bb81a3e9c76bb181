#pragma once
// The look of the screens, checked in the data files: every drawn button
// carries a label (a text with words in it) or an icon (an image whose sprite
// has a shape) on itself or below it, and no image is left at the default
// look (no sprite and plain white, or a sprite with neither a shape nor a
// colour of its own). A button whose own image is fully transparent is a tap
// area, not a drawn button. Problems name the file and the object.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/JsonValue.h"

namespace eng {
class Sprite;
}

class ScreenLookCheck {
 public:
  // A scene file ({"objects": [...]}) or a template file ({"root": {...}}).
  static void CheckFile(const std::string& file, const eng::JsonValue& doc, std::vector<std::string>& problems);
  // A sprite asset: it needs a shape or a colour of its own.
  static void CheckSprite(const eng::Sprite& sprite, const std::string& path, std::vector<std::string>& problems);
  // True when the sprite at that asset path has an authored look.
  static bool SpriteHasLook(const eng::Sprite& sprite);
};
