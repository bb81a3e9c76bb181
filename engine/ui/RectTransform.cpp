#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Transform.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneLoader.h"
#include "engine/storage/json/MathCodecs.h"

namespace eng {

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform()->parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::RectIn(const Rect* parentRect) const {
  const Vec2 parentSize = parentRect ? parentRect->size() : Vec2::zero;
  Vec2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
  return Rect(Vec2(-pivot.x * size.x, -pivot.y * size.y), size);
}

Vec2 RectTransform::AnchorReferenceIn(const Rect* parentRect) const {
  if (!parentRect) return Vec2::zero;
  const Rect& pr = *parentRect;
  Vec2 lo = pr.min() + anchorMin * pr.size();
  Vec2 hi = pr.min() + anchorMax * pr.size();
  return lo + (hi - lo) * pivot;
}

Rect RectTransform::rect() const {
  if (RectTransform* p = parentRect()) {
    const Rect pr = p->rect();
    return RectIn(&pr);
  }
  return RectIn(nullptr);
}

Vec2 RectTransform::AnchorReference() const {
  if (RectTransform* p = parentRect()) {
    const Rect pr = p->rect();
    return AnchorReferenceIn(&pr);
  }
  return Vec2::zero;
}

void RectTransform::Sync() const {
  Vec3 lp = transform()->localPosition();
  if (placed_ && lp.Equals(written_)) return;
  anchored_ = Vec2(lp.x, lp.y) - AnchorReference();
  written_ = lp;
  placed_ = true;
}

void RectTransform::PlaceAt(Vec2 anchorReference) const {
  Transform* t = transform();
  const Vec3 lp = t->localPosition();
  // A local position written by someone else moves the anchored position.
  if (!placed_ || !lp.Equals(written_)) {
    anchored_ = Vec2(lp.x, lp.y) - anchorReference;
    placed_ = true;
  }
  Vec2 xy = anchorReference + anchored_;
  Vec3 next(xy.x, xy.y, lp.z);
  if (!next.Equals(lp)) t->set_localPosition(next);
  written_ = next;
}

void RectTransform::Apply() const { PlaceAt(AnchorReference()); }

Rect RectTransform::ApplyIn(const Rect* parentRect) const {
  PlaceAt(AnchorReferenceIn(parentRect));
  return RectIn(parentRect);
}

Vec2 RectTransform::anchoredPosition() const {
  Sync();
  return anchored_;
}

void RectTransform::set_anchoredPosition(Vec2 p) {
  Sync();
  anchored_ = p;
  Apply();
}

Vec3 RectTransform::anchoredPosition3D() const {
  Vec2 a = anchoredPosition();
  return {a.x, a.y, transform()->localPosition().z};
}

void RectTransform::set_anchoredPosition3D(Vec3 p) {
  Sync();
  Vec3 lp = transform()->localPosition();
  transform()->set_localPosition(Vec3(lp.x, lp.y, p.z));
  written_ = transform()->localPosition();
  set_anchoredPosition(Vec2(p.x, p.y));
}

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta * pivot; }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta * (Vec2::one - pivot); }

void RectTransform::set_offsetMin(Vec2 v) {
  Vec2 d = v - offsetMin();
  sizeDelta -= d;
  set_anchoredPosition(anchoredPosition() + d * (Vec2::one - pivot));
}

void RectTransform::set_offsetMax(Vec2 v) {
  Vec2 d = v - offsetMax();
  sizeDelta += d;
  set_anchoredPosition(anchoredPosition() + d * pivot);
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  // Place this rectangle and its ancestors first: their anchors or sizes may
  // have changed since the last canvas update.
  // From the top down, each inside its parent's rectangle as just placed:
  // one walk up, not one per level.
  std::vector<const RectTransform*> chain;
  chain.reserve(16);
  for (const RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
  Rect r;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Rect parent = r;
    r = (*it)->ApplyIn(it == chain.rbegin() ? nullptr : &parent);
  }
  const Transform* t = transform();
  out[0] = t->TransformPoint(Vec3(r.xMin(), r.yMin(), 0));
  out[1] = t->TransformPoint(Vec3(r.xMin(), r.yMax(), 0));
  out[2] = t->TransformPoint(Vec3(r.xMax(), r.yMax(), 0));
  out[3] = t->TransformPoint(Vec3(r.xMax(), r.yMin(), 0));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int i = axis == Axis::Horizontal ? 0 : 1;
  Vec2 parentSize = Vec2::zero;
  if (RectTransform* p = parentRect()) parentSize = p->rect().size();
  float span = i == 0 ? (anchorMax.x - anchorMin.x) * parentSize.x : (anchorMax.y - anchorMin.y) * parentSize.y;
  (i == 0 ? sizeDelta.x : sizeDelta.y) = size - span;
  Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  bool horizontal = edge == Edge::Left || edge == Edge::Right;
  bool fromEnd = edge == Edge::Right || edge == Edge::Top;
  float anchor = fromEnd ? 1.f : 0.f;
  Vec2 pos = anchoredPosition();
  if (horizontal) {
    anchorMin.x = anchorMax.x = anchor;
    sizeDelta.x = size;
    pos.x = fromEnd ? -inset - size * (1 - pivot.x) : inset + size * pivot.x;
  } else {
    anchorMin.y = anchorMax.y = anchor;
    sizeDelta.y = size;
    pos.y = fromEnd ? -inset - size * (1 - pivot.y) : inset + size * pivot.y;
  }
  set_anchoredPosition(pos);
}

bool RectTransform::LoadRectKey(GameObject& go, const eng::JsonValue& value, LoadContext& ctx) {
  if (!value.is_object()) {
    ctx.Error("expects an object");
    return false;
  }
  auto* rt = go.GetComponent<RectTransform>();
  if (!rt) rt = go.AddComponent<RectTransform>();
  bool ok = true;
  Vec2 pos = rt->anchoredPosition();
  for (auto it = value.begin(); it != value.end(); ++it) {
    Vec2 v;
    if (!json::Codec<Vec2>::Read(it.value(), v)) {
      ctx.Error("'" + it.key() + "' expects two numbers");
      ok = false;
      continue;
    }
    const std::string& k = it.key();
    if (k == "anchorMin")
      rt->anchorMin = v;
    else if (k == "anchorMax")
      rt->anchorMax = v;
    else if (k == "pivot")
      rt->pivot = v;
    else if (k == "size")
      rt->sizeDelta = v;
    else if (k == "pos")
      pos = v;
    else {
      ctx.Error("'" + k + "' is not a rect key (anchorMin, anchorMax, pivot, pos, size)");
      ok = false;
    }
  }
  rt->set_anchoredPosition(pos);
  return ok;
}

bool RectTransform::LoadAnchoredPosition(Object* target, const eng::JsonValue& value, LoadContext& ctx) {
  Vec2 v;
  if (!json::Codec<Vec2>::Read(value, v)) {
    ctx.Error("expects two numbers");
    return false;
  }
  static_cast<RectTransform*>(target)->set_anchoredPosition(v);
  return true;
}

void RectTransform::CopyPlacement(Object* target, const Object* source, const CopyContext&) {
  auto* dst = static_cast<RectTransform*>(target);
  const auto* src = static_cast<const RectTransform*>(source);
  dst->anchored_ = src->anchored_;
  dst->written_ = src->written_;
  dst->placed_ = src->placed_;
}

}  // namespace eng

ENG_COMPONENT_NAMED(eng::RectTransform, eng::Component, "RectTransform")
ENG_FIELDS(eng::RectTransform, anchorMin, anchorMax, pivot, sizeDelta)
// The placement field and the scene files' "rect" key.
ENG_REGISTRATION_STEP([] {
  auto& info = eng::reflect::TypeRegistry::Get().Entry(typeid(eng::RectTransform));
  info.fields.push_back(eng::reflect::FieldInfo{"anchoredPosition", &eng::RectTransform::LoadAnchoredPosition,
                                                &eng::RectTransform::CopyPlacement});
  eng::SceneLoader::RegisterObjectKey("rect", [](eng::GameObject& go, const eng::JsonValue& v, eng::LoadContext& ctx) {
    return eng::RectTransform::LoadRectKey(go, v, ctx);
  });
})
