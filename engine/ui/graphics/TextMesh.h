#pragma once
// A text drawn in the 3D world (gate labels and the like). State only.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/color/Color.h"
#include "engine/scene/MediaAssets.h"
#include "engine/ui/graphics/TextAnchor.h"

namespace eng {

class TextMesh : public Component {
 public:
  std::string text;
  Color color = Color(1, 1, 1, 1);
  float characterSize = 1;
  int fontSize = 0;
  Ref<Font> font;
  TextAnchor anchor = TextAnchor::MiddleCenter;
};

}  // namespace eng
