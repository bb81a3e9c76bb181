/*
 * Finds the graphics under a pointer and calls handler interfaces on the hit object or its nearest
 * fitting ancestor. Pressing fills a record kept by pointer id with the press and drag targets;
 * moving updates its position, drag and hover; releasing finishes the drag, sends the up and
 * perhaps a click, and erases the record. Handlers can change the scene, so targets are held as
 * Refs and looked up again before use.
 */
#include "engine/ui/events/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/graphics/Mask.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/Selectable.h"

namespace eng {

EventSystem* EventSystem::current() {
  auto* ui = Runtime::Get().FindService<UiSystem>();
  return ui ? ui->CurrentEventSystem() : nullptr;
}

void EventSystem::OnEnable() { UiSystem::Get().AddEventSystem(this); }

// Drops the pointer records without sending up, exit or end-drag calls; a release that arrives
// later finds no record and returns false. The selection is kept.
void EventSystem::OnDisable() {
  UiSystem::Get().RemoveEventSystem(this);
  pointers_.clear();
}

namespace {

// The enabled raycaster of the nearest canvas (upwards) that has one.
bool RaycasterAllows(const GameObject* go) {
  // A canvas without a raycaster passes the question upwards, but a disabled raycaster answers no
  // even if one further up is enabled. With none at all the graphic can't be hit.
  for (; go; go = detail::ParentObject(go)) {
    if (!go->GetComponent<Canvas>()) continue;
    if (auto* r = go->GetComponent<GraphicRaycaster>()) return r->isActiveAndEnabled();
  }
  return false;
}

// Every canvas between the graphic and its root canvas is enabled.
bool CanvasesEnabled(const GameObject* go) {
  for (; go; go = detail::ParentObject(go))
    for (Canvas* c : go->GetComponents<Canvas>())
      if (!c->enabled()) return false;
  return true;
}

// Breaks ties between canvases of equal sorting order: overlay above camera above world space.
int ModeRank(RenderMode m) {
  switch (m) {
    case RenderMode::ScreenSpaceOverlay: return 2;
    case RenderMode::ScreenSpaceCamera: return 1;
    case RenderMode::WorldSpace: return 0;
  }
  return 0;
}

// Every enabled mask at or above the object holds the screen point: what a
// mask clips away takes no pointer either (a scroll view's hidden rows).
bool InsideMasks(const GameObject* go, Vec2 screen, const Component* cam) {
  for (; go; go = detail::ParentObject(go)) {
    const auto* mask = go->GetComponent<Mask>();
    if (!mask || !mask->isActiveAndEnabled()) continue;
    const auto* rt = go->GetComponent<RectTransform>();
    if (rt && !RectTransformUtility::RectangleContainsScreenPoint(rt, screen, cam)) return false;
  }
  return true;
}

// The search starts at the object itself, so a press on a button's label reaches the button.
// Disabled behaviours are passed over.
template <class H>
GameObject* HandlerObject(GameObject* from) {
  for (GameObject* go = from; go; go = detail::ParentObject(go))
    for (const auto& c : go->components())
      if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled() && dynamic_cast<H*>(b)) return go;
  return nullptr;
}

// Collects the targets first, because a handler may add or remove components and upset a walk over
// the live list. Each is checked again just before its call, since an earlier handler may have
// disabled or destroyed it.
template <class H, class F>
void Execute(GameObject* go, F call) {
  if (!go) return;
  std::vector<Ref<Behaviour>> targets;
  for (const auto& c : go->components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled() && dynamic_cast<H*>(b))
      targets.emplace_back(b);
  for (auto& t : targets)
    if (Behaviour* b = t.get(); b && b->isActiveAndEnabled()) call(*dynamic_cast<H*>(b));
}

}  // namespace

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) const {
  UiSystem& ui = UiSystem::Get();
  // Rectangles changed since the last update must be placed before they are tested.
  ui.UpdateCanvases();
  struct Hit {
    RaycastResult r;
    int rank, serial;
  };
  std::vector<Hit> hits;
  for (Canvas* root : ui.Canvases()) {
    // Graphics on nested canvases are reached through their root, so visiting those canvases too
    // would list them twice.
    if (!root->isRootCanvas()) continue;
    Component* cam = root->eventCamera();
    if (root->renderMode != RenderMode::ScreenSpaceOverlay && !cam) continue;
    auto graphics = root->GetComponentsInChildren<Graphic>();
    for (std::size_t i = 0; i < graphics.size(); ++i) {
      Graphic* g = graphics[i];
      if (!g->isActiveAndEnabled() || !g->raycastTarget) continue;
      GameObject* go = g->gameObject();
      auto* rt = go->GetComponent<RectTransform>();
      if (!rt || !CanvasesEnabled(go) || !RaycasterAllows(go) || !CanvasGroup::AllowsRaycasts(go)) continue;
      Vec3 world;
      if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(rt, screen, cam, world)) continue;
      // The hit lies on the rectangle's plane; in local space it can be compared with rect()
      // whatever the object's rotation or scale.
      Vec3 local = rt->transform()->InverseTransformPoint(world);
      if (!rt->rect().Contains(Vec2(local.x, local.y))) continue;
      if (!InsideMasks(go, screen, cam)) continue;
      Canvas* own = g->canvas();
      const Canvas* sorting = own ? own->sortingCanvas() : root;
      Hit h;
      h.r.graphic = g;
      h.r.canvas = const_cast<Canvas*>(sorting);
      h.r.sortingOrder = sorting->sortingOrder;
      // The index counts through all graphics under the root, inactive or not; it serves to
      // compare places in the hierarchy.
      h.r.depth = static_cast<int>(i);
      h.r.worldPosition = world;
      h.rank = ModeRank(root->renderMode);
      h.serial = ui.SerialOf(sorting);
      hits.push_back(h);
    }
  }
  // Sorting order decides first, so a world-space canvas of order 5 beats an overlay of order 0.
  // Then come the render mode, the canvas enabled later (higher serial), and the graphic later in
  // the hierarchy.
  std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
    if (a.r.sortingOrder != b.r.sortingOrder) return a.r.sortingOrder > b.r.sortingOrder;
    if (a.rank != b.rank) return a.rank > b.rank;
    if (a.serial != b.serial) return a.serial > b.serial;
    return a.r.depth > b.r.depth;
  });
  std::vector<RaycastResult> out;
  out.reserve(hits.size());
  for (auto& h : hits) out.push_back(h.r);
  return out;
}

bool EventSystem::ProcessPointerDown(Vec2 screen, int pointerId) {
  if (!isActiveAndEnabled()) return false;
  auto hits = RaycastAll(screen);
  GameObject* top = hits.empty() ? nullptr : hits.front().graphic->gameObject();
  PointerState& st = pointers_[pointerId];
  st.down = true;
  st.pressPosition = st.position = screen;
  // A down handler anywhere up the chain wins over a nearer click handler. An object that handles
  // clicks alone is still recorded, so that the release can match it.
  GameObject* press = HandlerObject<IPointerDownHandler>(top);
  if (!press) press = HandlerObject<IPointerClickHandler>(top);
  st.press = press;
  st.drag = HandlerObject<IDragHandler>(top);
  st.dragging = false;
  GameObject* selectable = nullptr;
  for (GameObject* go = top; go && !selectable; go = detail::ParentObject(go))
    if (auto* s = go->GetComponent<Selectable>(); s && s->isActiveAndEnabled()) selectable = go;
  // Pressing empty space or something not selectable clears the selection.
  selected_ = selectable;
  PointerEventData e{screen, pointerId, screen};
  Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
  return top != nullptr;
}

bool EventSystem::ProcessPointerUp(Vec2 screen, int pointerId) {
  if (!isActiveAndEnabled()) return false;
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end() || !it->second.down) return false;
  // The release position counts as a last move: a quick flick with no move in between can still
  // begin and end a drag.
  MoveDrag(it->second, screen, pointerId);
  // Copied and erased before the handlers below run, so they find this pointer already released.
  PointerState st = it->second;
  pointers_.erase(it);
  PointerEventData e{screen, pointerId, st.pressPosition};
  if (st.dragging) Execute<IEndDragHandler>(st.drag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
  GameObject* press = st.press.get();
  Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
  auto hits = RaycastAll(screen);
  GameObject* top = hits.empty() ? nullptr : hits.front().graphic->gameObject();
  GameObject* click = HandlerObject<IPointerClickHandler>(top);
  // A click needs the press still held and the same object under the release point.
  if (press && click == press)
    Execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
  return top != nullptr;
}

bool EventSystem::PastDragThreshold(Vec2 press, Vec2 now, float threshold) {
  const Vec2 d = now - press;
  // Compares squares, so no root is needed: with threshold 10, a move of (6, 8) gives 36 + 64 =
  // 100 and just counts as a drag.
  return d.x * d.x + d.y * d.y >= threshold * threshold;
}

// A pressed pointer that moved past the threshold starts its drag; the press
// is let go (its up runs, no click follows). Each later move drags.
void EventSystem::MoveDrag(PointerState& st, Vec2 screen, int pointerId) {
  if (!st.down || !st.drag) return;
  PointerEventData e{screen, pointerId, st.pressPosition};
  if (!st.dragging) {
    if (!PastDragThreshold(st.pressPosition, screen, pixelDragThreshold)) return;
    st.dragging = true;
    Ref<GameObject> drag = st.drag;
    // An object that takes both press and drag keeps its press: its up waits for the release, and
    // a click can follow there.
    if (GameObject* press = st.press.get(); press && press != drag.get()) {
      // Cleared before the call, so the release doesn't send a second up.
      st.press = nullptr;
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    }
    Execute<IBeginDragHandler>(drag.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
  }
  Execute<IDragHandler>(st.drag.get(), [&](IDragHandler& h) { h.OnDrag(e); });
}

void EventSystem::ProcessPointerMove(Vec2 screen, int pointerId) {
  if (!isActiveAndEnabled()) return;
  // Creates a record for a pointer that isn't pressed, which lets hover work without a press.
  PointerState& st = pointers_[pointerId];
  st.position = screen;
  MoveDrag(st, screen, pointerId);
  auto hits = RaycastAll(screen);
  GameObject* top = hits.empty() ? nullptr : hits.front().graphic->gameObject();
  GameObject* enter = HandlerObject<IPointerEnterHandler>(top);
  GameObject* old = st.hover.get();
  // Moving between children of one enter handler sends nothing. Otherwise exit comes before enter,
  // and Execute skips whichever is null.
  if (enter == old) return;
  PointerEventData e{screen, pointerId, st.pressPosition};
  Execute<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
  st.hover = enter;
  Execute<IPointerEnterHandler>(enter, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
}

bool EventSystem::ProcessText(std::string_view text) {
  if (!isActiveAndEnabled()) return false;
  GameObject* go = selected_.get();
  // The field must sit on the selected object itself; parents aren't searched.
  auto* field = go ? go->GetComponent<InputField>() : nullptr;
  if (!field || !field->IsInteractable()) return false;
  field->ProcessText(text);
  return true;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  // Casts again at the last recorded position. An unknown pointer, or one released and not moved
  // since, answers false.
  auto it = pointers_.find(pointerId);
  if (it == pointers_.end() || !isActiveAndEnabled()) return false;
  return !RaycastAll(it->second.position).empty();
}

}  // namespace eng

// Of the data members, the drag threshold alone is listed as a field; pointer records and
// selection are run-time state.
ENG_COMPONENT_NAMED(eng::EventSystem, eng::Behaviour, "EventSystem")
ENG_FIELDS(eng::EventSystem, pixelDragThreshold)
