/*
 * Builds tweens for UI components by handing Prop a label, the target, the end value, the duration
 * and a getter and setter pair. The lambdas capture nothing and receive the component as an
 * argument, so they hold no pointer of their own. Tweens that write the same value on one target
 * overwrite each other, while those on separate parts can run together.
 */
#include "engine/ui/UiTweens.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/tween/FactoryHelpers.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/graphics/TextMesh.h"

namespace eng::tw {

namespace {

using detail::Prop;
using detail::Skipped;

}  // namespace

// The type is written eng::Color because plain Color names these functions inside eng::tw. The
// whole colour is written, alpha included, so a Fade on the same target competes for alpha.
Tween& Color(Graphic* g, eng::Color to, float d) {
  return Prop<eng::Color>(
      "Color", g, to, d, [](Graphic& x) { return x.color; }, [](Graphic& x, eng::Color c) { x.color = c; });
}
Tween& Color(TextMesh* t, eng::Color to, float d) {
  return Prop<eng::Color>(
      "Color", t, to, d, [](TextMesh& x) { return x.color; }, [](TextMesh& x, eng::Color c) { x.color = c; });
}
// Leaves red, green and blue as they are at each write, so they can change during the fade.
Tween& Fade(Graphic* g, float alpha, float d) {
  return Prop<float>(
      "Fade", g, alpha, d, [](Graphic& x) { return x.color.a; }, [](Graphic& x, float a) { x.color.a = a; });
}
Tween& Fade(TextMesh* t, float alpha, float d) {
  return Prop<float>(
      "Fade", t, alpha, d, [](TextMesh& x) { return x.color.a; }, [](TextMesh& x, float a) { x.color.a = a; });
}
Tween& Fade(CanvasGroup* c, float alpha, float d) {
  return Prop<float>(
      "Fade", c, alpha, d, [](CanvasGroup& x) { return x.alpha; }, [](CanvasGroup& x, float a) { x.alpha = a; });
}
// The clamp is in the setter, so a step that yields 1.2 is stored as 1; the end value itself is
// passed on unclamped.
Tween& FillAmount(Image* i, float to, float d) {
  return Prop<float>(
      "FillAmount", i, to, d, [](Image& x) { return x.fillAmount; },
      [](Image& x, float f) { x.fillAmount = std::clamp(f, 0.f, 1.f); });
}
Tween& AnchorPos(RectTransform* r, Vec2 to, float d) {
  return Prop<Vec2>(
      "AnchorPos", r, to, d, [](RectTransform& x) { return x.anchoredPosition(); },
      [](RectTransform& x, Vec2 p) { x.set_anchoredPosition(p); });
}
Tween& AnchorPosX(RectTransform* r, float to, float d) {
  return Prop<float>(
      "AnchorPosX", r, to, d, [](RectTransform& x) { return x.anchoredPosition().x; },
      [](RectTransform& x, float v) {
        // Reads the position afresh at each write and replaces x alone, so an AnchorPosY running
        // at the same time keeps its y.
        Vec2 p = x.anchoredPosition();
        p.x = v;
        x.set_anchoredPosition(p);
      });
}
Tween& AnchorPosY(RectTransform* r, float to, float d) {
  return Prop<float>(
      "AnchorPosY", r, to, d, [](RectTransform& x) { return x.anchoredPosition().y; },
      [](RectTransform& x, float v) {
        Vec2 p = x.anchoredPosition();
        p.y = v;
        x.set_anchoredPosition(p);
      });
}
Tween& Value(Slider* s, float to, float d) {
  return Prop<float>(
      "Value", s, to, d, [](Slider& x) { return x.value(); }, [](Slider& x, float v) { x.set_value(v); });
}

}  // namespace eng::tw
