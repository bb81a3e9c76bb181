/*
 * Works out how much of a sprite is shown and fits the rectangle to the sprite's size on request.
 */
#include "engine/ui/graphics/Image.h"

#include <cmath>

#include "engine/math/scalar/Mathf.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/RectTransform.h"

namespace eng {

float Image::drawnFill() const {
  if (type != Type::Filled) return 1;
  // NaN fails every ordered comparison, so it is caught before the clamp.
  return std::isnan(fillAmount) ? 0.f : Mathf::Clamp01(fillAmount);
}

void Image::SetNativeSize() {
  if (Sprite* s = sprite.get()) rectTransform()->set_sizeDelta(s->size);
}

}  // namespace eng

ENG_COMPONENT_NAMED(eng::Image, eng::Graphic, "Image")
ENG_FIELDS(eng::Image, sprite, type, fillMethod, fillAmount, fillOrigin, fillClockwise, preserveAspect)
