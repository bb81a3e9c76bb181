#pragma once
// The physics state of one run: the enabled colliders and rigid bodies in
// creation order, the pairs in contact at the last step, the layer matrix,
// gravity and the optional ground plane. Two frame hooks drive it in each
// physics step: rigid-body integration, then trigger detection.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/math/Vec3.h"
#include "engine/physics/LayerMask.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;

class PhysicsWorld final : public RuntimeService {
 public:
  static PhysicsWorld& Get() { return Runtime::Get().Service<PhysicsWorld>(); }

  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void AddBody(Rigidbody* b);
  void RemoveBody(Rigidbody* b);

  // One physics step of the dynamic bodies.
  void StepBodies(float dt);
  // One step of trigger detection on the transforms as they stand: pairs that
  // start to overlap get OnTriggerEnter; there is no exit callback.
  void DetectContacts();

  // Enabled colliders of active objects in creation order, filtered by layer
  // mask and trigger flag (the candidates of every query).
  std::vector<Collider*> QueryColliders(LayerMask mask, bool hitTriggers) const;

  Vec3 gravity = Vec3(0, -9.81f, 0);
  // Dynamic bodies do not sink below this height (none by default).
  std::optional<float> groundHeight;

  void IgnoreLayerCollision(int a, int b, bool ignore);
  bool GetIgnoreLayerCollision(int a, int b) const;

  // A record of every contact call made, kept while `recordContacts` is set.
  struct ContactRecord {
    std::int64_t step;
    std::string a, b;  // the colliders' object names, A created first
    bool operator==(const ContactRecord&) const = default;
  };
  bool recordContacts = false;
  const std::vector<ContactRecord>& contacts() const { return contacts_; }
  void ClearContacts() { contacts_.clear(); }
  std::int64_t stepCount() const { return steps_; }

 private:
  using PairKey = std::pair<int, int>;  // instance ids, lower (older) first
  struct Pair {
    Ref<Collider> a, b;
  };
  bool LayersCollide(int a, int b) const;
  void Deliver(Collider* self, Collider* other);
  void DeliverTo(GameObject* go, Collider* other);

  std::vector<Ref<Collider>> colliders_;  // by instance id
  std::vector<Ref<Rigidbody>> bodies_;    // by instance id
  std::map<PairKey, Pair> touching_;
  std::uint32_t ignoreMatrix_[32] = {};
  std::vector<ContactRecord> contacts_;
  std::int64_t steps_ = 0;
};

}  // namespace eng
