#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/FrameHooks.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace eng {

UiSystem& UiSystem::Get() { return Runtime::Get().Service<UiSystem>(); }

void UiSystem::AddCanvas(Canvas* c) {
  RemoveCanvas(c);
  canvases_.push_back({c, ++nextSerial_});
}

void UiSystem::RemoveCanvas(Canvas* c) {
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
// Places every rectangle of a subtree from the top down, each inside its
// parent's rectangle as just computed (nullptr: the parent has none), so no
// rectangle asks its ancestors again.
void PlaceSubtree(Transform* t, const Rect* parentRect) {
  Rect own;
  const Rect* forChildren = nullptr;
  if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) {
    own = rt->ApplyIn(parentRect);
    forChildren = &own;
  }
  for (Transform* child : t->children()) PlaceSubtree(child, forChildren);
}

void PlaceCanvas(Canvas* c) {
  RectTransform* rt = c->rectTransform();
  RectTransform* parent = rt ? rt->parentRect() : nullptr;
  if (!parent) {
    PlaceSubtree(c->transform(), nullptr);
    return;
  }
  const Rect pr = parent->rect();
  PlaceSubtree(c->transform(), &pr);
}
}  // namespace

void UiSystem::UpdateCanvases() {
  if (updating_) return;  // a layout callback asking again
  updating_ = true;
  for (Canvas* c : Canvases()) {
    if (!c->isRootCanvas()) continue;
    c->FitToScreen();
    PlaceCanvas(c);
    LayoutRebuilder::RebuildChanged(c->transform());
  }
  updating_ = false;
}

}  // namespace eng

// Before input reads pointer hits, and after LateUpdate and the camera rig so
// that camera canvases follow the camera and layouts settle at frame end.
ENG_FRAME_HOOK(eng::FramePoint::BeforeUpdate, 15, [] {
  if (auto* ui = eng::Runtime::Get().FindService<eng::UiSystem>()) ui->UpdateCanvases();
})
ENG_FRAME_HOOK(eng::FramePoint::AfterLateUpdate, 30, [] {
  if (auto* ui = eng::Runtime::Get().FindService<eng::UiSystem>()) ui->UpdateCanvases();
})
