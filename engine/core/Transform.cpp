/*
 * Keeps each object's pose relative to its parent and derives world values by recursing up the
 * parent chain. World setters convert their input into the parent's space, store the local value
 * and call Touch(), which matters because the cached world matrix is reused until a change on the
 * way to the root is noticed. Re-parenting also updates the Runtime's root list, the subtree's
 * scene ids and its active state, in a fixed order.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/ActivationHook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace eng {

namespace {
// Divides per axis, giving 0 where the divisor is 0 instead of infinity or NaN: (6, 4, 2) by (2,
// 0, 1) is (3, 0, 2).
Vec3 Div(const Vec3& a, const Vec3& b) {
  return {b.x != 0 ? a.x / b.x : 0, b.y != 0 ? a.y / b.y : 0, b.z != 0 ? a.z / b.z : 0};
}
}  // namespace

Transform::~Transform() = default;

Vec3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

// Under an unrotated parent at x = 10 with scale 2, a world x of 14 is stored as local x = 2.
void Transform::set_position(const Vec3& p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  Touch();
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::set_rotation(const Quat& q) {
  // Normalizing keeps rounding error from the product out of the stored rotation.
  localRotation_ = parent_ ? Quat::Normalize(Quat::Inverse(parent_->rotation()) * q) : q;
  Touch();
}

Vec3 Transform::eulerAngles() const { return rotation().eulerAngles(); }
void Transform::set_eulerAngles(const Vec3& e) { set_rotation(Quat::Euler(e)); }
Vec3 Transform::localEulerAngles() const { return localRotation_.eulerAngles(); }
void Transform::set_localEulerAngles(const Vec3& e) {
  localRotation_ = Quat::Euler(e);
  Touch();
}

// Multiplies scales axis by axis and ignores rotations between levels, so it is only approximate
// below a rotated, unevenly scaled parent.
Vec3 Transform::lossyScale() const { return parent_ ? Vec3::Scale(parent_->lossyScale(), localScale_) : localScale_; }

Vec3 Transform::forward() const { return rotation() * Vec3::forward; }
Vec3 Transform::up() const { return rotation() * Vec3::up; }
Vec3 Transform::right() const { return rotation() * Vec3::right; }

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  return children_[static_cast<std::size_t>(i)];
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal, so the index counts the other siblings: with four children, index 9
  // becomes 3, the last place.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
  detail::HierarchyChanged(this, parent_, detail::HierarchyChange::SiblingOrder);
}
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// A transform counts as a child of itself, which also lets SetParent refuse itself as parent.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
  if (p == parent_) return;
  if (p && p->IsChildOf(this)) return;  // would make a cycle
  GameObject* go = gameObject();
  // Read before the parent changes, for comparison with the state at the end.
  const bool wasActive = go->activeInHierarchy();
  Vec3 worldPos;
  Quat worldRot;
  Vec3 worldScale;
  // The world pose has to be captured while the old parent chain is still in place.
  if (worldPositionStays) {
    worldPos = position();
    worldRot = rotation();
    worldScale = lossyScale();
  }
  if (parent_) {
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
  }
  const bool wasRoot = parent_ == nullptr;
  Transform* const former = parent_;
  parent_ = p;
  // Moving from one parent to another leaves the root list alone; only gaining the first parent or
  // losing the last one is reported.
  if (wasRoot != (p == nullptr)) Runtime::Get().RootStateChanged(go);
  Touch();
  ++parentChanges_;
  if (p) {
    p->children_.push_back(this);
    // A child belongs to its parent's scene.
    if (go->live() && p->gameObject()->live()) {
      const int scene = p->gameObject()->sceneId();
      // Each game object stores its own scene id, so the whole subtree is walked. Becoming a root
      // leaves the ids as they were.
      std::vector<Transform*> stack{this};
      while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject()->sceneId_ = scene;
        for (Transform* c : t->children_) stack.push_back(c);
      }
    }
  }
  if (worldPositionStays) {
    // parent_ is already the new one, so these setters convert into its space. A world scale of 6
    // under a parent of scale 2 becomes a local scale of 3.
    set_position(worldPos);
    set_rotation(worldRot);
    localScale_ = p ? Div(worldScale, p->lossyScale()) : worldScale;
    Touch();
  }
  detail::HierarchyChanged(this, former, detail::HierarchyChange::Parent);
  // Activation is settled last, once parent, scene and pose are final.
  const bool nowActive = go->activeInHierarchy();
  if (wasActive && !nowActive)
    Runtime::Get().DeactivateSubtree(go);
  else if (!wasActive && nowActive)
    Runtime::Get().ActivateSubtree(go);
}

// Follows one child name per segment, so "arm/hand" looks for "arm", then "hand" beneath it. The
// first match is taken without backtracking to a sibling of the same name. An empty path returns
// this transform, a missing segment nullptr.
Transform* Transform::Find(std::string_view nameOrPath) const {
  const Transform* t = this;
  while (t && !nameOrPath.empty()) {
    std::string_view seg = nameOrPath.substr(0, nameOrPath.find('/'));
    nameOrPath = nameOrPath.size() > seg.size() ? nameOrPath.substr(seg.size() + 1) : std::string_view{};
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->gameObject()->name() == seg) {
        next = c;
        break;
      }
    t = next;
  }
  return const_cast<Transform*>(t);
}

void Transform::DetachChildren() {
  // Iterates over a copy because SetParent erases each child from children_.
  ChildList kids = children_;
  for (Transform* c : kids) c->SetParent(nullptr, true);
}

void Transform::Translate(const Vec3& d, Space s) {
  if (s == Space::Self)
    set_position(position() + TransformDirection(d));
  else
    set_position(position() + d);
}

// Self multiplies on the right, turning about the object's own axes; otherwise the turn goes on
// the left, about world axes.
void Transform::Rotate(const Vec3& euler, Space s) {
  Quat q = Quat::Euler(euler);
  if (s == Space::Self) {
    localRotation_ = localRotation_ * q;
    Touch();
  } else
    set_rotation(q * rotation());
}

void Transform::Rotate(const Vec3& axis, float degrees, Space s) {
  if (s == Space::Self) {
    localRotation_ = localRotation_ * Quat::AngleAxis(degrees, axis);
    Touch();
  } else
    set_rotation(Quat::AngleAxis(degrees, axis) * rotation());
}

// Swings the offset from the point and turns the object by the same angle: 180 degrees about y
// around the origin takes (1, 0, 0) to (-1, 0, 0).
void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
  Quat q = Quat::AngleAxis(degrees, axis);
  set_position(point + q * (position() - point));
  set_rotation(q * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
  Vec3 dir = target - position();
  // Closer than about 0.00001 units there is no usable direction, so the rotation stays.
  if (dir.sqrMagnitude() < 1e-10f) return;
  set_rotation(Quat::LookRotation(dir, worldUp));
}
void Transform::LookAt(const Transform* target, const Vec3& worldUp) {
  if (target) LookAt(target->position(), worldUp);
}

// Scales, rotates, then translates at each level: with scale 2, no rotation and position x = 10,
// local x = 3 gives 16.
Vec3 Transform::TransformPoint(const Vec3& p) const {
  Vec3 local = localRotation_ * Vec3::Scale(localScale_, p) + localPosition_;
  return parent_ ? parent_->TransformPoint(local) : local;
}

// Undoes the levels from the root down, each in reverse order. An axis with zero scale comes back
// as 0.
Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
  Vec3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
  return Div(Quat::Inverse(localRotation_) * (inParent - localPosition_), localScale_);
}

Vec3 Transform::TransformDirection(const Vec3& d) const { return rotation() * d; }
Vec3 Transform::InverseTransformDirection(const Vec3& d) const { return Quat::Inverse(rotation()) * d; }

// Applies scale and rotation but no translation, unlike TransformDirection, which ignores scale
// too.
Vec3 Transform::TransformVector(const Vec3& v) const {
  Vec3 local = localRotation_ * Vec3::Scale(localScale_, v);
  return parent_ ? parent_->TransformVector(local) : local;
}
Vec3 Transform::InverseTransformVector(const Vec3& v) const {
  Vec3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
  return Div(Quat::Inverse(localRotation_) * inParent, localScale_);
}

Mat4 Transform::localToWorldMatrix() const {
  // Kept while no transform on the way to the root has changed since (the
  // same product of the same poses).
  if (worldMatrixAt_ != 0 && latestChangeToRoot() <= worldMatrixAt_) return worldMatrix_;
  Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  // The parent's matrix goes through the same cache, so siblings can share its work.
  worldMatrix_ = parent_ ? parent_->localToWorldMatrix() * local : local;
  worldMatrixAt_ = counter_;
  return worldMatrix_;
}
Mat4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

}  // namespace eng
