#include "engine/ui/layout/ContentSizeFitter.h"

#include "engine/scene/Reflection.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

bool ContentSizeFitter::Fit() {
  auto* group = GetComponent<LayoutGroup>();
  auto* rt = GetComponent<RectTransform>();
  if (!group || !rt || !group->enabled()) return false;
  Vec2 pref = group->PreferredSize();
  Rect before = rt->rect();
  if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, pref.x);
  if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, pref.y);
  return !(rt->rect() == before);
}

}  // namespace eng

ENG_COMPONENT_NAMED(eng::ContentSizeFitter, eng::Behaviour, "ContentSizeFitter")
ENG_FIELDS(eng::ContentSizeFitter, horizontalFit, verticalFit)
