/*
 * Answers whether a widget may react and supplies its rectangle, adding one when the object has
 * none; interactability is computed on each call, so no cached state needs refreshing.
 */
#include "engine/ui/widgets/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::AllowsInteraction(gameObject());
}

RectTransform* Selectable::rectTransform() const {
  auto* rt = GetComponent<RectTransform>();
  return rt ? rt : gameObject()->AddComponent<RectTransform>();
}

}  // namespace eng

ENG_COMPONENT_NAMED(eng::Selectable, eng::Behaviour, "Selectable")
ENG_FIELDS(eng::Selectable, interactable, targetGraphic)
