#pragma once
// Tween factories for UI targets: graphic and 3D-text colours, alpha fades on
// graphics, 3D texts and canvas groups, image fill amounts, anchored
// positions and slider values. Each targets its component, like the
// transform factories of Tweens.h.

#include "engine/math/color/Color.h"
#include "engine/math/vector/Vec2.h"
#include "engine/tween/Tween.h"

namespace eng {
class Graphic;
class TextMesh;
class CanvasGroup;
class Image;
class RectTransform;
class Slider;
}  // namespace eng

namespace eng::tw {

Tween& Color(Graphic* g, eng::Color to, float duration);
Tween& Color(TextMesh* t, eng::Color to, float duration);
// Alpha only.
Tween& Fade(Graphic* g, float alpha, float duration);
Tween& Fade(TextMesh* t, float alpha, float duration);
Tween& Fade(CanvasGroup* c, float alpha, float duration);
// Written clamped to 0..1.
Tween& FillAmount(Image* i, float to, float duration);
Tween& AnchorPos(RectTransform* r, Vec2 to, float duration);
Tween& AnchorPosX(RectTransform* r, float to, float duration);
Tween& AnchorPosY(RectTransform* r, float to, float duration);
// Through the slider's setter (its range clamp and whole-number rounding).
Tween& Value(Slider* s, float to, float duration);

}  // namespace eng::tw
