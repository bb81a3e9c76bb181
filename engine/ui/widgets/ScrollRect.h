#pragma once
// A scroll view: a viewport rectangle (with a Mask, so that what lies outside
// it neither draws nor takes the pointer) and a content rectangle under it
// that a drag moves along the enabled axes. The content is clamped to its
// bounds: it never leaves a gap at either end of the viewport, and a content
// shorter than the viewport keeps its top (or left) edge on the viewport's.
// No inertia: the content stops where the drag lets go.
//
// Scene files give it as
//   {"type": "ScrollRect", "fields": {"content": {"ref": "grid#RectTransform"},
//    "viewport": {"ref": "view#RectTransform"}, "vertical": true, "horizontal": false}}
// with the content a child of the viewport (without a viewport, the scroll
// view's own rectangle is the viewport).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/vector/Vec2.h"
#include "engine/ui/events/PointerEvents.h"

namespace eng {

class RectTransform;

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = false;
  bool vertical = true;

  // The shift along one axis that brings a content span [cMin, cMax] onto a
  // view span [vMin, vMax]: a longer content may leave no gap at either end;
  // a content no longer than the view puts its start edge on the view's
  // (the high end when `startAtMax`, as the top of a vertical list).
  static float ClampShift(float cMin, float cMax, float vMin, float vMax, bool startAtMax);
  // How far a content span is scrolled: 0 with its low end on the view's
  // (bottom, left), 1 with its high end on it; 1 when `startAtMax` and the
  // content is no longer than the view, else 0.
  static float NormalizedOf(float cMin, float cMax, float vMin, float vMax, bool startAtMax);
  // The shift that scrolls a content span to normalized position `n`
  // (clamped to [0, 1]; a content no longer than the view is only clamped).
  static float ShiftToNormalized(float n, float cMin, float cMax, float vMin, float vMax, bool startAtMax);

  // 0 at the bottom, 1 at the top.
  float verticalNormalizedPosition() const;
  void set_verticalNormalizedPosition(float n);
  // 0 at the left, 1 at the right.
  float horizontalNormalizedPosition() const;
  void set_horizontalNormalizedPosition(float n);
  bool dragging() const { return dragging_; }

  void OnBeginDrag(const PointerEventData& e) override;
  void OnDrag(const PointerEventData& e) override;
  void OnEndDrag(const PointerEventData& e) override;
  // A content that changed size (rows hidden or shown) is clamped again.
  void LateUpdate() override;

 private:
  RectTransform* View() const;
  // The content's and the view's rectangles in the view's local space (the
  // content's layout rebuilt first); false without a content.
  bool Bounds(Vec2& cMin, Vec2& cMax, Vec2& vMin, Vec2& vMax) const;
  // The pointer in the view's local space.
  bool LocalPointer(Vec2 screen, Vec2& local) const;
  // Moves the content by `shift` (view units) on the enabled axes.
  void MoveContent(Vec2 shift);
  void Clamp();

  bool dragging_ = false;
  Vec2 pointerStart_;
  Vec2 contentStart_;
};

}  // namespace eng
