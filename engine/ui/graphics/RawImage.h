#pragma once
// An image that shows a camera's picture (`texture`, the camera's target)
// tinted by its colour. Where no picture is drawn (headless, or a camera
// that is off) it shows as an image of its sprite.

#include "engine/core/Ref.h"
#include "engine/scene/RenderTexture.h"
#include "engine/ui/graphics/Image.h"

namespace eng {

class RawImage final : public Image {
 public:
  Ref<RenderTexture> texture;
};

}  // namespace eng
