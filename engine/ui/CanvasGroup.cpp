/*
 * Answers whether a UI object may react or catch the pointer by asking the groups on it and on its
 * ancestors; the first refusal settles it.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Reflection.h"

namespace eng {

namespace {
template <class F>
bool AllGroups(const GameObject* go, F ok) {
  // A null object, or a chain without groups, passes.
  for (; go; go = detail::ParentObject(go))
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>())
      if (!ok(*g)) return false;
  return true;
}
}  // namespace

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  return AllGroups(go, [](const CanvasGroup& g) { return g.interactable; });
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
  return AllGroups(go, [](const CanvasGroup& g) { return g.blocksRaycasts; });
}

}  // namespace eng

ENG_COMPONENT_NAMED(eng::CanvasGroup, eng::Component, "CanvasGroup")
ENG_FIELDS(eng::CanvasGroup, alpha, interactable, blocksRaycasts)
