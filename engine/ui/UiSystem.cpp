#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/ActivationHook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/FrameHooks.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/layout/LayoutRebuilder.h"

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
// Which walk a subtree gets: its active part only, or every object.
enum class Walk { Active, All };

// Whether a child left out of a walk may have a changed rectangle at or
// below it.
bool MayWait(const Transform* t) {
  const auto* rt = t->gameObject()->GetComponent<RectTransform>();
  return !rt || rt->changed() || rt->changedBelow();
}

// Places the changed rectangles of a subtree from the top down, each inside
// its parent's rectangle (kept, or just computed; nullptr: the parent has
// none). Only the way to changed rectangles is walked. Answers whether some
// are left waiting below: inactive ones under a walk of the active part,
// placed when they become active (PlaceActivated).
bool PlaceChanged(Transform* t, const Rect* parentRect, Walk walk) {
  const RectTransform* rt = t->gameObject()->GetComponent<RectTransform>();
  Rect own;
  const Rect* forChildren = nullptr;
  if (rt) {
    if (rt->changed())
      own = rt->ApplyIn(parentRect);
    else if (!rt->changedBelow())
      return false;
    else
      own = rt->rect();
    forChildren = &own;
  }
  bool left = false;
  for (Transform* child : t->children()) {
    const GameObject* go = child->gameObject();
    if ((go->activeSelf() && go->live()) || walk == Walk::All)
      left = PlaceChanged(child, forChildren, walk) || left;
    else
      left = left || MayWait(child);
  }
  if (rt) rt->set_changedBelow(left);
  return left;
}

// Places the changed rectangles of a subtree inside its parent's rectangle.
void PlaceChangedFrom(Transform* t, Walk walk) {
  const RectTransform* parent = nullptr;
  if (Transform* p = t->parent()) parent = p->gameObject()->GetComponent<RectTransform>();
  if (!parent) {
    PlaceChanged(t, nullptr, walk);
    return;
  }
  const Rect pr = parent->rect();
  PlaceChanged(t, &pr, walk);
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
  PlaceChangedFrom(go->transform(), Walk::Active);
}

void UiSystem::UpdateCanvases() {
  if (updating_) return;  // a layout callback asking again
  updating_ = true;
  for (Canvas* c : Canvases()) {
    if (!c->isRootCanvas()) continue;
    c->FitToScreen();
    PlaceChangedFrom(c->transform(), WalkFor(c));
  }
  LayoutRebuilder::RebuildMarked();
  RectTransform::NoteCanvasUpdate(Transform::changeCounter());
  updating_ = false;
}

void UiSystem::HierarchyChanged(Transform* t, Transform* formerParent, detail::HierarchyChange change) {
  if (change == detail::HierarchyChange::Parent) {
    // Placed again inside its new parent, and its layouts see the move. An
    // object without a rectangle may bring rectangles below it that wait:
    // the walk goes down to it from the rectangles above.
    if (const auto* rt = t->gameObject()->GetComponent<RectTransform>()) {
      rt->MarkChanged();
    } else {
      for (Transform* p = t->parent(); p; p = p->parent())
        if (const auto* above = p->gameObject()->GetComponent<RectTransform>()) {
          above->MarkChangedBelow();
          break;
        }
    }
    if (formerParent) LayoutRebuilder::MarkChildrenChanged(formerParent);
  }
  if (Transform* p = t->parent()) LayoutRebuilder::MarkChildrenChanged(p);
}

}  // namespace eng

// A rectangle that becomes active is placed before its behaviours are
// enabled, as if it had been placed with the others all along.
ENG_REGISTRATION_STEP([] {
  eng::detail::SetActivationHook([](eng::GameObject* go) {
    if (auto* ui = eng::Runtime::Get().FindService<eng::UiSystem>()) ui->PlaceActivated(go);
  });
  eng::detail::SetHierarchyHook([](eng::Transform* t, eng::Transform* formerParent, eng::detail::HierarchyChange c) {
    eng::UiSystem::HierarchyChanged(t, formerParent, c);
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
