#pragma once
// Position, rotation and scale of a game object, relative to its parent.
// Left-handed: +x right, +y up, +z forward.

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ObjectPool.h"
#include "engine/math/space/Mat4.h"
#include "engine/math/space/Quat.h"
#include "engine/math/vector/Vec3.h"

namespace eng {

enum class Space { World, Self };

class Transform : public Component {
 public:
  Transform() = default;
  ~Transform() override;

  Vec3 position() const;
  void set_position(const Vec3& p);
  const Vec3& localPosition() const { return localPosition_; }
  void set_localPosition(const Vec3& p) {
    localPosition_ = p;
    Touch();
  }
  Quat rotation() const;
  void set_rotation(const Quat& q);
  const Quat& localRotation() const { return localRotation_; }
  void set_localRotation(const Quat& q) {
    localRotation_ = q;
    Touch();
  }
  Vec3 eulerAngles() const;
  void set_eulerAngles(const Vec3& e);
  Vec3 localEulerAngles() const;
  void set_localEulerAngles(const Vec3& e);
  const Vec3& localScale() const { return localScale_; }
  void set_localScale(const Vec3& s) {
    localScale_ = s;
    Touch();
  }
  Vec3 lossyScale() const;

  Vec3 forward() const;
  Vec3 up() const;
  Vec3 right() const;

  Transform* parent() const { return parent_; }
  void SetParent(Transform* p, bool worldPositionStays = true);
  void set_parent(Transform* p) { SetParent(p, true); }
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const;
  using ChildList = std::vector<Transform*, detail::PoolAllocator<Transform*>>;
  const ChildList& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform* other) const;  // true for itself too
  // A direct child by name, or a path "a/b"; inactive children included.
  Transform* Find(std::string_view nameOrPath) const;
  void DetachChildren();

  void Translate(const Vec3& d, Space s = Space::Self);
  void Rotate(const Vec3& euler, Space s = Space::Self);
  void Rotate(const Vec3& axis, float degrees, Space s = Space::Self);
  void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
  void LookAt(const Vec3& target, const Vec3& worldUp = Vec3::up);
  void LookAt(const Transform* target, const Vec3& worldUp = Vec3::up);

  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const;
  Vec3 InverseTransformDirection(const Vec3& d) const;
  Vec3 TransformVector(const Vec3& v) const;
  Vec3 InverseTransformVector(const Vec3& v) const;
  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const;

  // Change stamps, so that a cache of a world pose (a collider's placed
  // shape) can tell whether it is still good: every change of a local pose or
  // parent takes a new stamp from one counter that only grows. A world pose
  // computed when the counter stood at C is unchanged while no transform on
  // the way to the root has a stamp above C.
  static std::uint64_t changeCounter() { return counter_; }
  // Moves on at every change of any transform's parent.
  static std::uint64_t parentChangeCount() { return parentChanges_; }
  // This transform's own latest change.
  std::uint64_t stamp() const { return stamp_; }
  std::uint64_t latestChangeToRoot() const {
    std::uint64_t s = stamp_;
    for (const Transform* t = parent_; t; t = t->parent_) s = s > t->stamp_ ? s : t->stamp_;
    return s;
  }

 private:
  void Touch() { stamp_ = ++counter_; }
  static inline std::uint64_t counter_ = 0;
  static inline std::uint64_t parentChanges_ = 0;
  std::uint64_t stamp_ = ++counter_;
  friend class GameObject;
  friend class Runtime;
  Vec3 localPosition_ = Vec3::zero;
  Quat localRotation_ = Quat::identity;
  Vec3 localScale_ = Vec3::one;
  Transform* parent_ = nullptr;
  ChildList children_;
  // The last world matrix and the change counter when it was computed.
  mutable Mat4 worldMatrix_;
  mutable std::uint64_t worldMatrixAt_ = 0;
};

}  // namespace eng
