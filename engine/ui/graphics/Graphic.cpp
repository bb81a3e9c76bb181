/*
 * Finds a graphic's rectangle and canvas, and combines its colour with the tint and fading that
 * apply to it.
 */
#include "engine/ui/graphics/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

// Adds the rectangle when it is missing, so this const getter can change the object.
RectTransform* Graphic::rectTransform() const {
  auto* rt = GetComponent<RectTransform>();
  return rt ? rt : gameObject()->AddComponent<RectTransform>();
}

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(true); }

Color Graphic::drawnColor() const {
  Color c = color;
  if (const Button* button = GetComponent<Button>()) c = c * button->StateTint();
  // Alphas multiply from this object up to the root: groups of 0.5 here and on the parent leave a
  // quarter of the colour's alpha.
  for (const GameObject* go = gameObject(); go; go = detail::ParentObject(go))
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) c.a *= g->alpha;
  return c;
}

}  // namespace eng

ENG_COMPONENT_NAMED(eng::Graphic, eng::Behaviour, "Graphic")
ENG_FIELDS(eng::Graphic, color, raycastTarget)
