/*
 * Scrolls a content rectangle by measuring it and the viewport in the viewport's local space,
 * computing a shift per axis with the static span functions, and converting that shift into the
 * content's parent space. Drags, the normalized setters and the per-frame clamp all go through
 * Bounds and MoveContent. A drag relies on the start positions OnBeginDrag stores, and dragging_
 * decides whether OnDrag or LateUpdate does the clamping.
 */
#include "engine/ui/widgets/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/scalar/Mathf.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace eng {

float ScrollRect::ClampShift(float cMin, float cMax, float vMin, float vMax, bool startAtMax) {
  // Short content is pinned to its start edge: content [0, 60] in view [0, 100] shifts by 40 with
  // startAtMax, ending at [40, 100], and by 0 without it.
  if (cMax - cMin <= vMax - vMin) return startAtMax ? vMax - cMax : vMin - cMin;
  // From here the content is longer than the view, so at most one end can show a gap: content [20,
  // 170] in view [0, 100] shifts by -20.
  if (cMin > vMin) return vMin - cMin;  // a gap below (or left): move down to it
  if (cMax < vMax) return vMax - cMax;  // a gap above (or right)
  return 0;
}

float ScrollRect::NormalizedOf(float cMin, float cMax, float vMin, float vMax, bool startAtMax) {
  const float hidden = (cMax - cMin) - (vMax - vMin);
  // Written as a negation so that a NaN span also ends here instead of reaching the division.
  if (!(hidden > 0)) return startAtMax ? 1.f : 0.f;
  // Content [-50, 150] in view [0, 100] hides 100 units, 50 of them below the view, which gives
  // 0.5.
  return Mathf::Clamp01((vMin - cMin) / hidden);
}

float ScrollRect::ShiftToNormalized(float n, float cMin, float cMax, float vMin, float vMax, bool startAtMax) {
  const float hidden = (cMax - cMin) - (vMax - vMin);
  if (!(hidden > 0) || std::isnan(n)) return ClampShift(cMin, cMax, vMin, vMax, startAtMax);
  // Inverse of NormalizedOf: it finds where the low end belongs, then subtracts where it is. With
  // content [-50, 150], view [0, 100] and n = 0.25, the low end belongs at -25, so the shift is
  // 25.
  return (vMin - Mathf::Clamp01(n) * hidden) - cMin;
}

RectTransform* ScrollRect::View() const {
  if (RectTransform* v = viewport.get()) return v;
  return gameObject()->GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Vec2& cMin, Vec2& cMax, Vec2& vMin, Vec2& vMax) const {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v) return false;
  Vec3 corners[4];
  c->GetWorldCorners(corners);
  const Transform* vt = v->transform();
  // Starts inverted so the first corner sets both limits. Taking the extremes of all four corners
  // gives an axis-aligned box even when the content is rotated relative to the view.
  cMin = Vec2(INFINITY, INFINITY);
  cMax = Vec2(-INFINITY, -INFINITY);
  for (const Vec3& w : corners) {
    const Vec3 l = vt->InverseTransformPoint(w);
    cMin = Vec2(std::min(cMin.x, l.x), std::min(cMin.y, l.y));
    cMax = Vec2(std::max(cMax.x, l.x), std::max(cMax.y, l.y));
  }
  const Rect r = v->rect();
  vMin = Vec2(r.xMin(), r.yMin());
  vMax = Vec2(r.xMax(), r.yMax());
  return true;
}

void ScrollRect::MoveContent(Vec2 shift) {
  RectTransform* c = content.get();
  RectTransform* v = View();
  if (!c || !v || (shift.x == 0 && shift.y == 0)) return;
  // From the view's space into the space the content is placed in.
  Vec3 d = v->transform()->TransformVector(Vec3(shift.x, shift.y, 0));
  if (const Transform* parent = c->transform()->parent()) d = parent->InverseTransformVector(d);
  c->set_anchoredPosition(c->anchoredPosition() + Vec2(d.x, d.y));
}

void ScrollRect::Clamp() {
  Vec2 cMin, cMax, vMin, vMax;
  if (!Bounds(cMin, cMax, vMin, vMax)) return;
  const Vec2 shift(horizontal ? ClampShift(cMin.x, cMax.x, vMin.x, vMax.x, false) : 0.f,
                   vertical ? ClampShift(cMin.y, cMax.y, vMin.y, vMax.y, true) : 0.f);
  // The tolerance keeps rounding residue from rewriting the content's position every frame through
  // LateUpdate.
  if (std::abs(shift.x) > 1e-3f || std::abs(shift.y) > 1e-3f) MoveContent(shift);
}

float ScrollRect::verticalNormalizedPosition() const {
  Vec2 cMin, cMax, vMin, vMax;
  if (!Bounds(cMin, cMax, vMin, vMax)) return 1;
  return NormalizedOf(cMin.y, cMax.y, vMin.y, vMax.y, true);
}

void ScrollRect::set_verticalNormalizedPosition(float n) {
  // The content's size may depend on pending layout, and the hidden length is measured from it, so
  // the rebuild has to come before Bounds.
  if (RectTransform* c = content.get()) LayoutRebuilder::ForceRebuildLayoutImmediate(c);
  Vec2 cMin, cMax, vMin, vMax;
  if (!Bounds(cMin, cMax, vMin, vMax)) return;
  MoveContent(Vec2(0, ShiftToNormalized(n, cMin.y, cMax.y, vMin.y, vMax.y, true)));
}

float ScrollRect::horizontalNormalizedPosition() const {
  Vec2 cMin, cMax, vMin, vMax;
  if (!Bounds(cMin, cMax, vMin, vMax)) return 0;
  return NormalizedOf(cMin.x, cMax.x, vMin.x, vMax.x, false);
}

void ScrollRect::set_horizontalNormalizedPosition(float n) {
  if (RectTransform* c = content.get()) LayoutRebuilder::ForceRebuildLayoutImmediate(c);
  Vec2 cMin, cMax, vMin, vMax;
  if (!Bounds(cMin, cMax, vMin, vMax)) return;
  MoveContent(Vec2(ShiftToNormalized(n, cMin.x, cMax.x, vMin.x, vMax.x, false), 0));
}

bool ScrollRect::LocalPointer(Vec2 screen, Vec2& local) const {
  RectTransform* v = View();
  if (!v) return false;
  const Canvas* canvas = gameObject()->GetComponentInParent<Canvas>(true);
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(v, screen, canvas ? canvas->eventCamera() : nullptr,
                                                                  local);
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
  // From the press, so that the content follows the finger from where it
  // went down (the first move past the threshold is not lost).
  RectTransform* c = content.get();
  // On failure dragging_ is left as it was, so a drag that could not start has its later moves
  // ignored by OnDrag.
  if (!c || !LocalPointer(e.pressPosition, pointerStart_)) return;
  contentStart_ = c->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
  RectTransform* c = content.get();
  Vec2 now;
  if (!dragging_ || !c || !LocalPointer(e.position, now)) return;
  // From where the drag began, so a drag pressed against an end and brought
  // back moves the content as soon as the pointer turns.
  const Vec2 delta = now - pointerStart_;
  // The delta is the total since the press, so the content returns to its start first. Pointer
  // deltas of 10 and then 15 thus leave it 15 away, not 25.
  c->set_anchoredPosition(contentStart_);
  MoveContent(Vec2(horizontal ? delta.x : 0.f, vertical ? delta.y : 0.f));
  Clamp();
}

void ScrollRect::OnEndDrag(const PointerEventData& e) {
  // The release position is applied before the flag drops, because OnDrag does nothing once
  // dragging_ is false.
  OnDrag(e);
  dragging_ = false;
}

void ScrollRect::LateUpdate() {
  if (!dragging_) Clamp();
}

}  // namespace eng

ENG_COMPONENT_NAMED(eng::ScrollRect, eng::Behaviour, "ScrollRect")
ENG_FIELDS(eng::ScrollRect, content, viewport, horizontal, vertical)
