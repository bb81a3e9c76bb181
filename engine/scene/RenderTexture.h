#pragma once
// A picture a camera draws into instead of the screen, shown by the UI's raw
// images. The engine keeps only its size; a window draws the picture, and a
// headless run has none.

#include "engine/core/Asset.h"

namespace eng {

class RenderTexture final : public Asset {
 public:
  int width = 256;
  int height = 256;
};

}  // namespace eng
