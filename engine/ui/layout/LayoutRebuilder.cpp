#include "engine/ui/layout/LayoutRebuilder.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {

namespace {
// The enabled layout groups and size fitters of an active subtree, in
// hierarchy order. Below an active object a child is active when it is live
// and its own switch is on.
void CollectActive(Transform* t, std::vector<LayoutGroup*>& groups, std::vector<ContentSizeFitter*>& fitters) {
  for (const auto& comp : t->gameObject()->components()) {
    if (auto* g = detail::ComponentAs<LayoutGroup>(comp.get()); g && g->enabled()) groups.push_back(g);
    if (auto* f = detail::ComponentAs<ContentSizeFitter>(comp.get()); f && f->enabled()) fitters.push_back(f);
  }
  for (Transform* c : t->children())
    if (c->gameObject()->live() && c->gameObject()->activeSelf()) CollectActive(c, groups, fitters);
}

void Collect(Transform* t, std::vector<LayoutGroup*>& groups, std::vector<ContentSizeFitter*>& fitters) {
  if (t->gameObject()->activeInHierarchy()) CollectActive(t, groups, fitters);
}

void Run(const std::vector<LayoutGroup*>& groups, const std::vector<ContentSizeFitter*>& fitters, bool force) {
  if (groups.empty()) return;
  for (auto it = fitters.rbegin(); it != fitters.rend(); ++it) (*it)->Fit();
  auto& signatures = UiSystem::Get().layoutSignatures;
  for (LayoutGroup* g : groups) {
    std::vector<float> sig = g->Signature();
    auto& last = signatures[g->GetInstanceID()];
    if (!force && sig == last) continue;
    g->SetLayout();
    last = g->Signature();
  }
}

void Rebuild(Transform* root, bool force) {
  std::vector<LayoutGroup*> groups;
  std::vector<ContentSizeFitter*> fitters;
  Collect(root, groups, fitters);
  Run(groups, fitters, force);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt) {
  if (!rt) return;
  Rebuild(rt->transform(), true);
}

void LayoutRebuilder::RebuildChanged(Transform* root) {
  if (root) Rebuild(root, false);
}

void LayoutRebuilder::RebuildChanged(const std::vector<LayoutGroup*>& groups,
                                     const std::vector<ContentSizeFitter*>& fitters) {
  Run(groups, fitters, false);
}

}  // namespace eng
