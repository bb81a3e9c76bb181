#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/ActivationHook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/FrameHooks.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace eng {

namespace {
// The rectangle each root canvas had at its last update, by instance id: a
// canvas seen for the first time, or whose rectangle changed (the screen or
// the scale), places its inactive objects too, so that they never wait with
// a placement made for another canvas size.
struct CanvasPlacements final : RuntimeService {
  std::unordered_map<int, Rect> lastRect;
};
}  // namespace

UiSystem& UiSystem::Get() { return Runtime::Get().Service<UiSystem>(); }

void UiSystem::AddCanvas(Canvas* c) {
  RemoveCanvas(c);
  canvases_.push_back({c, ++nextSerial_});
}

void UiSystem::RemoveCanvas(Canvas* c) {
  // Enabled again, it is placed whole again.
  if (auto* placements = Runtime::Get().FindService<CanvasPlacements>()) placements->lastRect.erase(c->GetInstanceID());
  std::erase_if(canvases_, [c](const CanvasEntry& e) { return !e.canvas || e.canvas.get() == c; });
}

std::vector<Canvas*> UiSystem::Canvases() const {
  std::vector<Canvas*> out;
  for (const auto& e : canvases_)
    if (Canvas* c = e.canvas.get(); c && c->isActiveAndEnabled()) out.push_back(c);
  return out;
}

int UiSystem::SerialOf(const Canvas* c) const {
  for (const auto& e : canvases_)
    if (e.canvas.get() == c) return e.serial;
  return 0;
}

void UiSystem::AddEventSystem(EventSystem* e) {
  RemoveEventSystem(e);
  eventSystems_.push_back(e);
}

void UiSystem::RemoveEventSystem(EventSystem* e) {
  std::erase_if(eventSystems_, [e](const Ref<EventSystem>& r) { return !r || r.get() == e; });
}

EventSystem* UiSystem::CurrentEventSystem() const {
  for (auto it = eventSystems_.rbegin(); it != eventSystems_.rend(); ++it)
    if (EventSystem* e = it->get(); e && e->isActiveAndEnabled()) return e;
  return nullptr;
}

namespace {
// What a walk of a canvas found for the layout pass: its enabled layout
// groups and size fitters, in hierarchy order.
struct Layouts {
  std::vector<LayoutGroup*> groups;
  std::vector<ContentSizeFitter*> fitters;
};

// Which walk a subtree gets: its active part only, or every object (then
// layouts are still found in the active part only).
enum class Walk { Active, All };

// Places the rectangles of a subtree from the top down, each inside its
// parent's rectangle as just computed (nullptr: the parent has none), so no
// rectangle asks its ancestors again. An inactive rectangle left out is
// placed when it becomes active again (PlaceActivated).
void PlaceSubtree(Transform* t, const Rect* parentRect, Layouts* layouts, Walk walk) {
  Rect own;
  const Rect* forChildren = nullptr;
  for (const auto& comp : t->gameObject()->components()) {
    Component* c = comp.get();
    if (auto* rt = detail::ComponentAs<RectTransform>(c)) {
      if (!forChildren) {
        own = rt->ApplyIn(parentRect);
        forChildren = &own;
      }
    } else if (layouts) {
      if (auto* g = detail::ComponentAs<LayoutGroup>(c); g && g->enabled()) layouts->groups.push_back(g);
      if (auto* f = detail::ComponentAs<ContentSizeFitter>(c); f && f->enabled()) layouts->fitters.push_back(f);
    }
  }
  for (Transform* child : t->children()) {
    const GameObject* go = child->gameObject();
    const bool active = go->activeSelf() && go->live();
    if (active || walk == Walk::All) PlaceSubtree(child, forChildren, active ? layouts : nullptr, walk);
  }
}

// Places a subtree inside its parent's rectangle.
void PlaceFrom(Transform* t, Layouts* layouts, Walk walk) {
  RectTransform* parent = nullptr;
  if (Transform* p = t->parent()) parent = p->gameObject()->GetComponent<RectTransform>();
  if (!parent) {
    PlaceSubtree(t, nullptr, layouts, walk);
    return;
  }
  const Rect pr = parent->rect();
  PlaceSubtree(t, &pr, layouts, walk);
}

Walk WalkFor(Canvas* c) {
  RectTransform* rt = c->rectTransform();
  if (!rt) return Walk::Active;
  const Rect now = rt->rect();
  auto& last = Runtime::Get().Service<CanvasPlacements>().lastRect;
  auto [it, first] = last.try_emplace(c->GetInstanceID(), now);
  if (first) return Walk::All;
  if (it->second == now) return Walk::Active;
  it->second = now;
  return Walk::All;
}

// True when `go` is below the root of a canvas that the updates place.
bool BelowPlacedCanvas(const GameObject* go) {
  for (Transform* t = go->transform()->parent(); t; t = t->parent())
    if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->isRootCanvas() && c->isActiveAndEnabled())
      return true;
  return false;
}
}  // namespace

void UiSystem::PlaceActivated(GameObject* go) {
  if (!BelowPlacedCanvas(go)) return;
  PlaceFrom(go->transform(), nullptr, Walk::Active);
}

void UiSystem::UpdateCanvases() {
  if (updating_) return;  // a layout callback asking again
  updating_ = true;
  for (Canvas* c : Canvases()) {
    if (!c->isRootCanvas()) continue;
    c->FitToScreen();
    Layouts layouts;
    PlaceFrom(c->transform(), &layouts, WalkFor(c));
    LayoutRebuilder::RebuildChanged(layouts.groups, layouts.fitters);
  }
  updating_ = false;
}

}  // namespace eng

// A rectangle that becomes active is placed before its behaviours are
// enabled, as if it had been placed with the others all along.
ENG_REGISTRATION_STEP([] {
  eng::detail::SetActivationHook([](eng::GameObject* go) {
    if (auto* ui = eng::Runtime::Get().FindService<eng::UiSystem>()) ui->PlaceActivated(go);
  });
})
// Before input reads pointer hits, and after LateUpdate and the camera rig so
// that camera canvases follow the camera and layouts settle at frame end.
ENG_FRAME_HOOK(eng::FramePoint::BeforeUpdate, 15, [] {
  if (auto* ui = eng::Runtime::Get().FindService<eng::UiSystem>()) ui->UpdateCanvases();
})
ENG_FRAME_HOOK(eng::FramePoint::AfterLateUpdate, 30, [] {
  if (auto* ui = eng::Runtime::Get().FindService<eng::UiSystem>()) ui->UpdateCanvases();
})
