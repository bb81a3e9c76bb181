#pragma once
// A UI text. Text, colour and size are state; auto-sizing only changes how it
// is drawn (the drawn size lies in [fontSizeMin, fontSizeMax]).

#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/MediaAssets.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/TextAnchor.h"

namespace eng {

class Text : public Graphic {
 public:
  std::string text;
  Ref<Font> font;
  int fontSize = 14;
  bool enableAutoSizing = false;
  float fontSizeMin = 10;
  float fontSizeMax = 72;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
};

}  // namespace eng
