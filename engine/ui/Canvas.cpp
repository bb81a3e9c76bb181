/*
 * Works out a canvas's place among nested canvases and fits root canvases to the screen or to
 * their camera's view. The root, sorting and camera queries all climb through the parent lookup. A
 * canvas is registered with UiSystem while enabled, and takes the screen size from there.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/scalar/Mathf.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCamera.h"
#include "engine/ui/UiSystem.h"

namespace eng {

void Canvas::ForceUpdateCanvases() { UiSystem::Get().UpdateCanvases(); }

namespace {
Canvas* ParentCanvas(const Canvas* c) {
  // The search starts at the parent, so a canvas does not find itself.
  Transform* p = c->transform()->parent();
  return p ? p->gameObject()->GetComponentInParent<Canvas>() : nullptr;
}
}  // namespace

bool Canvas::isRootCanvas() const { return ParentCanvas(this) == nullptr; }

Canvas* Canvas::rootCanvas() const {
  Canvas* c = const_cast<Canvas*>(this);
  while (Canvas* p = ParentCanvas(c)) c = p;
  return c;
}

const Canvas* Canvas::sortingCanvas() const {
  const Canvas* c = this;
  while (!c->overrideSorting) {
    Canvas* p = ParentCanvas(c);
    if (!p) break;
    c = p;
  }
  return c;
}

Component* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (Component* cam = root->worldCamera.get()) return cam;
  return UiCamera::Main();
}

float Canvas::effectiveScaleFactor() const {
  auto* scaler = GetComponent<CanvasScaler>();
  if (scaler && scaler->isActiveAndEnabled()) {
    float f = scaler->ScaleFactorFor(UiSystem::Get().screenSize);
    // An unusable factor falls through to scaleFactor and then to 1, because FitToScreen divides
    // by the result.
    if (f > 0 && std::isfinite(f)) return f;
  }
  return scaleFactor > 0 && std::isfinite(scaleFactor) ? scaleFactor : 1.f;
}

RectTransform* Canvas::rectTransform() const {
  auto* rt = GetComponent<RectTransform>();
  return rt ? rt : gameObject()->AddComponent<RectTransform>();
}

void Canvas::FitToScreen() {
  if (!isRootCanvas() || renderMode == RenderMode::WorldSpace) return;
  RectTransform* rt = rectTransform();
  Vec2 screen = UiSystem::Get().screenSize;
  float s = effectiveScaleFactor();
  rt->set_anchorMin(Vec2::zero);
  rt->set_anchorMax(Vec2::zero);
  rt->set_pivot(Vec2(0.5f, 0.5f));
  // A 1920 by 1080 screen at scale 2 gives a size of 960 by 540, which the local scale below
  // brings back to full size.
  rt->set_sizeDelta(screen / s);
  Transform* t = transform();
  CameraView view;
  if (renderMode == RenderMode::ScreenSpaceCamera && UiCamera::View(eventCamera(), view)) {
    float d = planeDistance;
    // World units per screen pixel at that distance, times pixels per canvas unit.
    float unit = view.UnitsPerPixelAt(d) * s;
    t->set_position(view.position + view.rotation * Vec3(0, 0, d));
    t->set_rotation(view.rotation);
    t->set_localScale(Vec3(unit, unit, unit));
  } else {
    t->set_position(Vec3(screen.x / 2, screen.y / 2, 0));
    t->set_rotation(Quat::identity);
    t->set_localScale(Vec3(s, s, s));
  }
  rt->Apply();
}

// Called for its side effect: it adds a RectTransform if the object has none.
void Canvas::Awake() { rectTransform(); }

void Canvas::OnEnable() {
  UiSystem::Get().AddCanvas(this);
  if (isRootCanvas()) UiSystem::Get().UpdateCanvases();
}

void Canvas::OnDisable() { UiSystem::Get().RemoveCanvas(this); }

}  // namespace eng

ENG_COMPONENT_NAMED(eng::Canvas, eng::Behaviour, "Canvas")
ENG_FIELDS(eng::Canvas, renderMode, worldCamera, sortingOrder, overrideSorting, planeDistance, scaleFactor)
