#pragma once
// The rectangle of a UI object. It sits next to the object's Transform (the
// core creates every object with a plain Transform) and drives that
// transform's local position: the rectangle is placed in the parent's
// rectangle by the anchors, and `anchoredPosition` is the pivot's offset from
// the anchor reference point. Writing the transform's local position
// directly moves the anchored position to match.
//
// The rectangle is kept, not computed on every ask: a change of the
// anchors, pivot, size or parent marks this rectangle and those below it
// (their rectangles depend on it) as changed; they compute their rectangle
// again when asked, and the next canvas update places only the changed
// ones. A change of the anchored position places the rectangle at once.
//
// Scene files give it with the object key
//   "rect": {"anchorMin":[0,0], "anchorMax":[1,1], "pivot":[0.5,0.5], "pos":[0,0], "size":[0,0]}
// or as a component {"type": "RectTransform", "fields": {..., "anchoredPosition": [x, y]}}.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/JsonValue.h"
#include "engine/math/space/Rect.h"
#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec3.h"

namespace eng {

class CopyContext;
class LoadContext;

class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Edge { Left, Right, Top, Bottom };

  const Vec2& anchorMin() const { return anchorMin_; }
  void set_anchorMin(Vec2 v) { SetInput(anchorMin_, v); }
  const Vec2& anchorMax() const { return anchorMax_; }
  void set_anchorMax(Vec2 v) { SetInput(anchorMax_, v); }
  const Vec2& pivot() const { return pivot_; }
  void set_pivot(Vec2 v) { SetInput(pivot_, v); }
  const Vec2& sizeDelta() const { return sizeDelta_; }
  void set_sizeDelta(Vec2 v) { SetInput(sizeDelta_, v); }

  Vec2 anchoredPosition() const;
  void set_anchoredPosition(Vec2 p);
  Vec3 anchoredPosition3D() const;
  void set_anchoredPosition3D(Vec3 p);
  // Lower-left and upper-right corners relative to the anchors.
  Vec2 offsetMin() const;
  void set_offsetMin(Vec2 v);
  Vec2 offsetMax() const;
  void set_offsetMax(Vec2 v);

  // The rectangle in local units, relative to the pivot (kept while nothing
  // it depends on changed).
  Rect rect() const;
  // Bottom-left, top-left, top-right, bottom-right, in world space.
  void GetWorldCorners(Vec3 out[4]) const;
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one parent edge, `inset` from it, with the given size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The parent's rectangle, or none.
  RectTransform* parentRect() const;
  // Writes the transform's local x and y from the anchors and the anchored
  // position.
  void Apply() const;
  // The same inside its parent's rectangle already known (nullptr: no parent
  // rectangle), for a pass that walks a canvas from its root down: returns
  // this rectangle, for the children. The rectangle counts as placed.
  Rect ApplyIn(const Rect* parentRect) const;

  // Change tracking. A changed rectangle waits for placing at the next
  // canvas update; those below a changed one are changed too.
  bool changed() const { return changed_; }
  // Whether a rectangle below may wait for placing.
  bool changedBelow() const { return changedBelow_; }
  // Marks this rectangle and those below it as changed (its parent changed,
  // or the canvas it covers was resized).
  void MarkChanged() const;
  // Notes a rectangle below that may wait for placing (one that came in
  // under an object without a rectangle).
  void MarkChangedBelow() const;
  // Set by the canvas walk: what is left waiting below after it.
  void set_changedBelow(bool v) const { changedBelow_ = v; }
  // The change counter of the transforms (Transform::changeCounter) when the
  // last canvas update ended: a local position written by someone else
  // before it counts as taken over by that update.
  static void NoteCanvasUpdate(std::uint64_t transformCounter) { updatedAt_ = transformCounter; }

  // Scene-file glue.
  static bool LoadRectKey(GameObject& go, const eng::JsonValue& value, LoadContext& ctx);
  static bool LoadAnchoredPosition(Object* target, const eng::JsonValue& value, LoadContext& ctx);
  static void CopyPlacement(Object* target, const Object* source, const CopyContext& ctx);

  void OnComponentAdded() override;
  void OnComponentRemoved() override;

 private:
  // Reads the scene files' "rect" keys into this rectangle.
  bool LoadKeys(const eng::JsonValue& value, LoadContext& ctx);
  // Sets one of the rectangle's inputs; a new value marks the rectangle.
  void SetInput(Vec2& field, Vec2 v);
  // The anchor reference point in the parent's local space.
  Vec2 AnchorReference() const;
  // This rectangle and its anchor reference point inside a given parent
  // rectangle (nullptr: none).
  Rect RectIn(const Rect* parentRect) const;
  Vec2 AnchorReferenceIn(const Rect* parentRect) const;
  // Keeps a newly computed rectangle; a new size tells the layouts that
  // depend on it.
  void KeepRect(const Rect& r) const;
  // Places the transform from the anchor reference point.
  void PlaceAt(Vec2 anchorReference) const;
  // Takes over a local position written by someone else.
  void Sync() const;
  // Marks a rectangle and those below it as changed (`active`: whether it
  // is active in the hierarchy), and its ancestors as having a changed
  // rectangle below them.
  static void MarkDown(const RectTransform* r, bool active);
  void MarkUp() const;
  // Marks the rectangles right below this one and what is below them.
  void MarkChildrenChanged() const;
  // Places the changed rectangles from the root down to this one; answers
  // this rectangle.
  Rect PlaceChain() const;

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100, 100};

  mutable Vec2 anchored_{0, 0};
  mutable Vec3 written_;
  mutable bool placed_ = false;
  // The kept rectangle and whether it is current.
  mutable Rect rect_;
  mutable bool rectKnown_ = false;
  mutable bool changed_ = true;
  mutable bool changedBelow_ = true;
  static inline std::uint64_t updatedAt_ = 0;
};

}  // namespace eng
