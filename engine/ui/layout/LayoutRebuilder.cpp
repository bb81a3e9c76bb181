#include "engine/ui/layout/LayoutRebuilder.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/LayoutGroup.h"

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

// The enabled groups and fitters.
// The enabled groups and fitters with their objects (a component stays on
// its object), so that marking an object's layouts compares pointers only.
template <class T>
struct Registered {
  Ref<T> ref;
  const GameObject* object;
};

struct LayoutRegistry final : RuntimeService {
  std::vector<Registered<LayoutGroup>> groups;
  std::vector<Registered<ContentSizeFitter>> fitters;
};

template <class T>
void Remove(std::vector<Registered<T>>& list, T* x) {
  std::erase_if(list, [x](const Registered<T>& r) { return !r.ref || r.ref.get() == x; });
}

template <class T>
void Add(std::vector<Registered<T>>& list, T* x) {
  Remove(list, x);
  list.push_back({x, x->gameObject()});
}

int Depth(const Transform* t) {
  int d = 0;
  for (t = t->parent(); t; t = t->parent()) ++d;
  return d;
}

// Whether the canvas update places the object: it is on or below an active
// root canvas.
bool OnPlacedCanvas(const GameObject* go) {
  for (const Transform* t = go->transform(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas() && c->isActiveAndEnabled())
      return true;
  return false;
}

// Marks the enabled group and fitter on `go` (one not enabled is marked when
// it is enabled).
void MarkObject(const GameObject* go) {
  auto* registry = Runtime::Get().FindService<LayoutRegistry>();
  if (!registry) return;
  for (const auto& g : registry->groups)
    if (g.object == go)
      if (LayoutGroup* group = g.ref.get()) group->MarkForRebuild();
  for (const auto& f : registry->fitters)
    if (f.object == go)
      if (ContentSizeFitter* fitter = f.ref.get()) fitter->MarkDue();
}

template <class T>
struct AtDepth {
  T* item;
  int depth;
};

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

void LayoutRebuilder::MarkLayoutForRebuild(const RectTransform* rt) {
  if (!rt) return;
  const Transform* t = rt->transform();
  MarkObject(t->gameObject());
  if (const Transform* p = t->parent()) MarkObject(p->gameObject());
}

void LayoutRebuilder::MarkChildrenChanged(const Transform* parent) {
  if (parent) MarkObject(parent->gameObject());
}

void LayoutRebuilder::Register(LayoutGroup* g) { Add(Runtime::Get().Service<LayoutRegistry>().groups, g); }
void LayoutRebuilder::Unregister(LayoutGroup* g) {
  if (auto* r = Runtime::Get().FindService<LayoutRegistry>()) Remove(r->groups, g);
}
void LayoutRebuilder::Register(ContentSizeFitter* f) { Add(Runtime::Get().Service<LayoutRegistry>().fitters, f); }
void LayoutRebuilder::Unregister(ContentSizeFitter* f) {
  if (auto* r = Runtime::Get().FindService<LayoutRegistry>()) Remove(r->fitters, f);
}

void LayoutRebuilder::RebuildMarked() {
  auto* registry = Runtime::Get().FindService<LayoutRegistry>();
  if (!registry || registry->groups.empty()) return;
  // The groups due: marked, or their settings changed. One left out (not on
  // a placed canvas) stays marked.
  std::vector<AtDepth<LayoutGroup>> due;
  for (const auto& entry : registry->groups) {
    LayoutGroup* g = entry.ref.get();
    if (!g || !g->isActiveAndEnabled()) continue;
    const bool settings = g->SettingsChanged();
    if (!g->marked() && !settings) continue;
    if (!OnPlacedCanvas(g->gameObject())) {
      g->MarkForRebuild();
      continue;
    }
    due.push_back({g, Depth(g->transform())});
  }
  // Fitters from the leaves up, with the group on their object due.
  std::vector<AtDepth<ContentSizeFitter>> fits;
  for (const auto& entry : registry->fitters) {
    ContentSizeFitter* f = entry.ref.get();
    if (!f || !f->isActiveAndEnabled()) continue;
    bool groupDue = false;
    for (const auto& d : due) groupDue = groupDue || d.item->gameObject() == f->gameObject();
    if (!f->TakeDue() && !groupDue) continue;
    if (!OnPlacedCanvas(f->gameObject())) {
      f->MarkDue();
      continue;
    }
    fits.push_back({f, Depth(f->transform())});
  }
  std::stable_sort(fits.begin(), fits.end(), [](const auto& a, const auto& b) { return a.depth > b.depth; });
  for (const auto& f : fits) f.item->Fit();
  // Groups from the top down. A group arranging its children may mark the
  // groups below it: they run in the same pass, after it.
  auto& signatures = UiSystem::Get().layoutSignatures;
  for (int round = 0; !due.empty() && round < 64; ++round) {
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.depth < b.depth; });
    for (const auto& d : due) {
      LayoutGroup* g = d.item;
      g->ClearMark();
      std::vector<float> sig = g->Signature();
      auto& last = signatures[g->GetInstanceID()];
      if (sig == last) continue;
      g->SetLayout();
      last = g->Signature();
      // Its own arranging does not mark it again.
      g->ClearMark();
    }
    due.clear();
    for (const auto& entry : registry->groups)
      if (LayoutGroup* g = entry.ref.get();
          g && g->marked() && g->isActiveAndEnabled() && OnPlacedCanvas(g->gameObject()))
        due.push_back({g, Depth(g->transform())});
  }
}

void LayoutRebuilder::RebuildChanged(const std::vector<LayoutGroup*>& groups,
                                     const std::vector<ContentSizeFitter*>& fitters) {
  Run(groups, fitters, false);
}

}  // namespace eng
