#pragma once
// The rectangle of a UI object. It sits next to the object's Transform (the
// core creates every object with a plain Transform) and drives that
// transform's local position: the rectangle is placed in the parent's
// rectangle by the anchors, and `anchoredPosition` is the pivot's offset from
// the anchor reference point. Writing the transform's local position
// directly moves the anchored position to match.
//
// Scene files give it with the object key
//   "rect": {"anchorMin":[0,0], "anchorMax":[1,1], "pivot":[0.5,0.5], "pos":[0,0], "size":[0,0]}
// or as a component {"type": "RectTransform", "fields": {..., "anchoredPosition": [x, y]}}.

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

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  Vec2 anchoredPosition() const;
  void set_anchoredPosition(Vec2 p);
  Vec3 anchoredPosition3D() const;
  void set_anchoredPosition3D(Vec3 p);
  // Lower-left and upper-right corners relative to the anchors.
  Vec2 offsetMin() const;
  void set_offsetMin(Vec2 v);
  Vec2 offsetMax() const;
  void set_offsetMax(Vec2 v);

  // The rectangle in local units, relative to the pivot.
  Rect rect() const;
  // Bottom-left, top-left, top-right, bottom-right, in world space.
  void GetWorldCorners(Vec3 out[4]) const;
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one parent edge, `inset` from it, with the given size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The parent's rectangle, or none.
  RectTransform* parentRect() const;
  // Writes the transform's local x and y from the anchors and the anchored
  // position (done for every rectangle under a canvas at each canvas update).
  void Apply() const;
  // The same inside a parent rectangle already known (nullptr: no parent
  // rectangle), for a pass that walks a canvas from its root down: returns
  // this rectangle, for the children.
  Rect ApplyIn(const Rect* parentRect) const;

  // Scene-file glue.
  static bool LoadRectKey(GameObject& go, const eng::JsonValue& value, LoadContext& ctx);
  static bool LoadAnchoredPosition(Object* target, const eng::JsonValue& value, LoadContext& ctx);
  static void CopyPlacement(Object* target, const Object* source, const CopyContext& ctx);

 private:
  // The anchor reference point in the parent's local space.
  Vec2 AnchorReference() const;
  // This rectangle and its anchor reference point inside a given parent
  // rectangle (nullptr: none).
  Rect RectIn(const Rect* parentRect) const;
  Vec2 AnchorReferenceIn(const Rect* parentRect) const;
  // Places the transform from the anchor reference point.
  void PlaceAt(Vec2 anchorReference) const;
  // Takes over a local position written by someone else.
  void Sync() const;

  mutable Vec2 anchored_{0, 0};
  mutable Vec3 written_;
  mutable bool placed_ = false;
};

}  // namespace eng
