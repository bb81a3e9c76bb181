/*
 * Requests a new layout whenever the element is switched on or off.
 */
#include "engine/ui/layout/LayoutElement.h"

#include "engine/scene/Reflection.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace eng {

// LayoutGroup skips disabled elements when it filters and measures children, so either switch can
// change the parent's result.
void LayoutElement::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(GetComponent<RectTransform>()); }
void LayoutElement::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(GetComponent<RectTransform>()); }

}  // namespace eng

ENG_COMPONENT_NAMED(eng::LayoutElement, eng::Behaviour, "LayoutElement")
ENG_FIELDS(eng::LayoutElement, ignoreLayout, preferredWidth, preferredHeight)
