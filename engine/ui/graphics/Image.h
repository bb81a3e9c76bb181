#pragma once
// A sprite drawn in its rectangle; a filled image shows `fillAmount` (0..1)
// of it along the fill method. Drawing only.

#include "engine/core/Ref.h"
#include "engine/core/reflect/Record.h"
#include "engine/scene/MediaAssets.h"
#include "engine/ui/graphics/Graphic.h"

namespace eng {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

  Ref<Sprite> sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  float fillAmount = 1;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  // fillAmount clamped to 0..1 (NaN counts as 0), as drawn.
  float drawnFill() const;
  // Sizes the rectangle to the sprite.
  void SetNativeSize();
};

}  // namespace eng

ENG_ENUM(eng::Image::Type, Simple, Sliced, Tiled, Filled)

ENG_ENUM(eng::Image::FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)
