#include "engine/ui/RectTransform.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Transform.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneLoader.h"
#include "engine/storage/json/MathCodecs.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace eng {

namespace {
RectTransform* RectOf(const Transform* t) { return t->gameObject()->GetComponent<RectTransform>(); }
}  // namespace

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform()->parent();
  return p ? RectOf(p) : nullptr;
}

Rect RectTransform::RectIn(const Rect* parentRect) const {
  const Vec2 parentSize = parentRect ? parentRect->size() : Vec2::zero;
  Vec2 size = (anchorMax_ - anchorMin_) * parentSize + sizeDelta_;
  return Rect(Vec2(-pivot_.x * size.x, -pivot_.y * size.y), size);
}

Vec2 RectTransform::AnchorReferenceIn(const Rect* parentRect) const {
  if (!parentRect) return Vec2::zero;
  const Rect& pr = *parentRect;
  Vec2 lo = pr.min() + anchorMin_ * pr.size();
  Vec2 hi = pr.min() + anchorMax_ * pr.size();
  return lo + (hi - lo) * pivot_;
}

void RectTransform::KeepRect(const Rect& r) const {
  const bool resized = !r.size().Equals(rect_.size());
  rect_ = r;
  rectKnown_ = true;
  // The layouts that arrange or fit this rectangle read its size.
  if (resized) LayoutRebuilder::MarkLayoutForRebuild(this);
}

Rect RectTransform::rect() const {
  if (rectKnown_) return rect_;
  if (RectTransform* p = parentRect()) {
    const Rect pr = p->rect();
    KeepRect(RectIn(&pr));
  } else {
    KeepRect(RectIn(nullptr));
  }
  return rect_;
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
  const Rect r = RectIn(parentRect);
  KeepRect(r);
  changed_ = false;
  return r;
}

void RectTransform::SetInput(Vec2& field, Vec2 v) {
  if (field.Equals(v)) return;
  // Marked before the change: a rectangle below that was placed takes over
  // a position written by someone else inside its parent as it was.
  MarkChanged();
  field = v;
  // A layout reads its children's sizes and pivots.
  LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::MarkChanged() const {
  if (!changed_ || rectKnown_) MarkDown(this, gameObject()->activeInHierarchy());
  MarkUp();
}

void RectTransform::MarkDown(const RectTransform* r, bool active) {
  if (r->changed_ && !r->rectKnown_) return;  // and so is everything below it
  // The canvas updates take over what someone else wrote into an active,
  // placed rectangle's local position; written before the last one, it was
  // taken over there, inside the parent as it was then.
  if (active && !r->changed_ && r->transform()->stamp() <= updatedAt_) r->Sync();
  for (Transform* c : r->transform()->children())
    if (const RectTransform* child = RectOf(c)) MarkDown(child, active && c->gameObject()->activeSelf());
  // After the children: they read this rectangle as it was.
  r->changed_ = true;
  r->rectKnown_ = false;
  r->changedBelow_ = true;
}

void RectTransform::MarkUp() const {
  for (const Transform* t = transform()->parent(); t; t = t->parent()) {
    const RectTransform* r = RectOf(t);
    if (!r) continue;
    if (r->changedBelow_) return;  // and so are those above it
    r->changedBelow_ = true;
  }
}

void RectTransform::MarkChangedBelow() const {
  if (changedBelow_) return;
  changedBelow_ = true;
  MarkUp();
}

void RectTransform::MarkChildrenChanged() const {
  const bool active = gameObject()->activeInHierarchy();
  for (Transform* c : transform()->children())
    if (const RectTransform* child = RectOf(c)) {
      MarkDown(child, active && c->gameObject()->activeSelf());
      child->MarkUp();
    }
}

void RectTransform::OnComponentAdded() {
  // The rectangles below were placed without a parent rectangle.
  MarkChildrenChanged();
  MarkUp();
  LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::OnComponentRemoved() {
  if (gameObject()->destroyPending()) return;  // the whole object goes
  // Without this rectangle, those below have no parent rectangle; the walk
  // reaches them through the rectangles above.
  MarkChildrenChanged();
  MarkUp();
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

Vec2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vec2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vec2::one - pivot_); }

void RectTransform::set_offsetMin(Vec2 v) {
  Vec2 d = v - offsetMin();
  set_sizeDelta(sizeDelta_ - d);
  set_anchoredPosition(anchoredPosition() + d * (Vec2::one - pivot_));
}

void RectTransform::set_offsetMax(Vec2 v) {
  Vec2 d = v - offsetMax();
  set_sizeDelta(sizeDelta_ + d);
  set_anchoredPosition(anchoredPosition() + d * pivot_);
}

Rect RectTransform::PlaceChain() const {
  if (!changed_) return rect();
  const RectTransform* p = parentRect();
  if (!p) return ApplyIn(nullptr);
  const Rect pr = p->PlaceChain();
  return ApplyIn(&pr);
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
  // The rectangles on the way from the root that changed since the last
  // canvas update are placed first: world corners go through their places.
  const Rect r = PlaceChain();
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
  float span = i == 0 ? (anchorMax_.x - anchorMin_.x) * parentSize.x : (anchorMax_.y - anchorMin_.y) * parentSize.y;
  Vec2 s = sizeDelta_;
  (i == 0 ? s.x : s.y) = size - span;
  set_sizeDelta(s);
  Apply();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  bool horizontal = edge == Edge::Left || edge == Edge::Right;
  bool fromEnd = edge == Edge::Right || edge == Edge::Top;
  float anchor = fromEnd ? 1.f : 0.f;
  Vec2 pos = anchoredPosition();
  Vec2 aMin = anchorMin_, aMax = anchorMax_, s = sizeDelta_;
  if (horizontal) {
    aMin.x = aMax.x = anchor;
    s.x = size;
    pos.x = fromEnd ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
  } else {
    aMin.y = aMax.y = anchor;
    s.y = size;
    pos.y = fromEnd ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
  }
  set_anchorMin(aMin);
  set_anchorMax(aMax);
  set_sizeDelta(s);
  set_anchoredPosition(pos);
}

namespace {
// The "rect" keys: the rectangle's four inputs (in the order of
// RectTransform::LoadKeys' `inputs`), then the anchored position.
enum class RectKey { AnchorMin, AnchorMax, Pivot, Size, Pos, Unknown };

RectKey RectKeyOf(const std::string& k) {
  if (k == "anchorMin") return RectKey::AnchorMin;
  if (k == "anchorMax") return RectKey::AnchorMax;
  if (k == "pivot") return RectKey::Pivot;
  if (k == "size") return RectKey::Size;
  if (k == "pos") return RectKey::Pos;
  return RectKey::Unknown;
}

}  // namespace

bool RectTransform::LoadRectKey(GameObject& go, const eng::JsonValue& value, LoadContext& ctx) {
  if (!value.is_object()) {
    ctx.Error("expects an object");
    return false;
  }
  RectTransform* rt = go.GetComponent<RectTransform>();
  if (!rt) rt = go.AddComponent<RectTransform>();
  return rt->LoadKeys(value, ctx);
}

bool RectTransform::LoadKeys(const eng::JsonValue& value, LoadContext& ctx) {
  // The same as taking the anchored position, writing the inputs through
  // their setters and then the anchored position, with the parent's
  // rectangle asked once and the marks made once: a setter marks before its
  // change, and after the first mark the later ones find everything marked.
  const RectTransform* parent = parentRect();
  Rect parentRectValue;
  if (parent) parentRectValue = parent->rect();
  const Rect* pr = parent ? &parentRectValue : nullptr;

  // The anchored position as it stands, inside the parent as it is.
  const Vec3 lp = transform()->localPosition();
  if (!placed_ || !lp.Equals(written_)) {
    anchored_ = Vec2(lp.x, lp.y) - AnchorReferenceIn(pr);
    written_ = lp;
    placed_ = true;
  }
  Vec2 pos = anchored_;

  Vec2* const fields[] = {&anchorMin_, &anchorMax_, &pivot_, &sizeDelta_};
  Vec2 inputs[] = {anchorMin_, anchorMax_, pivot_, sizeDelta_};
  bool ok = true;
  for (const auto& [name, entry] : value.get_ref<const eng::JsonValue::object_t&>()) {
    Vec2 v;
    if (!json::Codec<Vec2>::Read(entry, v)) {
      ctx.Error("'" + name + "' expects two numbers");
      ok = false;
      continue;
    }
    const RectKey key = RectKeyOf(name);
    if (key == RectKey::Pos) {
      pos = v;
    } else if (key == RectKey::Unknown) {
      ctx.Error("'" + name + "' is not a rect key (anchorMin, anchorMax, pivot, pos, size)");
      ok = false;
    } else {
      inputs[static_cast<int>(key)] = v;
    }
  }

  bool changes = false;
  for (int i = 0; i < 4; ++i) changes = changes || !fields[i]->Equals(inputs[i]);
  if (changes) {
    if (!changed_ || rectKnown_) MarkDown(this, gameObject()->activeInHierarchy());
    // Nothing to mark above a parent rectangle already marked.
    if (!parent || !parent->changedBelow_) MarkUp();
    for (int i = 0; i < 4; ++i)
      if (!fields[i]->Equals(inputs[i])) *fields[i] = inputs[i];
    LayoutRebuilder::MarkLayoutForRebuild(this);
  }
  anchored_ = pos;
  PlaceAt(AnchorReferenceIn(pr));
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

namespace {
// The rectangle's inputs as scene-file fields, written through their setters.
template <const Vec2& (RectTransform::*Get)() const, void (RectTransform::*Set)(Vec2)>
reflect::FieldInfo InputField(const char* name) {
  return reflect::FieldInfo{
      name,
      [](Object* target, const eng::JsonValue& value, LoadContext& ctx) {
        Vec2 v;
        if (!json::Codec<Vec2>::Read(value, v)) {
          ctx.Error("expects two numbers");
          return false;
        }
        (static_cast<RectTransform*>(target)->*Set)(v);
        return true;
      },
      [](Object* target, const Object* source, const CopyContext&) {
        (static_cast<RectTransform*>(target)->*Set)((static_cast<const RectTransform*>(source)->*Get)());
      }};
}
}  // namespace

}  // namespace eng

ENG_COMPONENT_NAMED(eng::RectTransform, eng::Component, "RectTransform")
// The inputs, the placement field and the scene files' "rect" key.
ENG_REGISTRATION_STEP([] {
  using eng::RectTransform;
  auto& info = eng::reflect::TypeRegistry::Get().Entry(typeid(RectTransform));
  info.fields.push_back(eng::InputField<&RectTransform::anchorMin, &RectTransform::set_anchorMin>("anchorMin"));
  info.fields.push_back(eng::InputField<&RectTransform::anchorMax, &RectTransform::set_anchorMax>("anchorMax"));
  info.fields.push_back(eng::InputField<&RectTransform::pivot, &RectTransform::set_pivot>("pivot"));
  info.fields.push_back(eng::InputField<&RectTransform::sizeDelta, &RectTransform::set_sizeDelta>("sizeDelta"));
  info.fields.push_back(
      eng::reflect::FieldInfo{"anchoredPosition", &RectTransform::LoadAnchoredPosition, &RectTransform::CopyPlacement});
  eng::SceneLoader::RegisterObjectKey("rect", [](eng::GameObject& go, const eng::JsonValue& v, eng::LoadContext& ctx) {
    return eng::RectTransform::LoadRectKey(go, v, ctx);
  });
})
