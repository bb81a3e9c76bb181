#pragma once
// The physics state of one run: the enabled colliders and rigid bodies, the
// pairs in contact at the last step, the layer matrix, gravity and the
// optional ground plane. Two frame hooks drive it in each physics step:
// rigid-body integration, then trigger detection.
//
// Each registered collider has a record here (its placed shape, kept while
// its transform and shape settings are unchanged, its rigid body, where it
// stood at the last step, the colliders it touches); registering and
// removing are O(1) plus its own contacts. Trigger detection pairs only what
// can touch through a sort-and-sweep broad phase.
//
// A collider moved by its transform (not integrated as a dynamic rigid body)
// is tested over the path it travelled since the last step: a pair whose
// shapes meet anywhere along the way enters, so nothing thinner than a
// step's travel is passed unseen. Dynamic bodies are tested where they stand.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/math/space/Bounds.h"
#include "engine/math/space/Ray.h"
#include "engine/math/vector/Vec3.h"
#include "engine/physics/BroadPhase.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/WorldShape.h"

namespace eng {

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

  // The candidates of the scene queries: enabled colliders of active objects,
  // filtered by layer mask and trigger flag, whose world box meets `box` (or
  // is crossed by the ray within maxDistance), in creation order. The
  // returned list is reused by the next query.
  const std::vector<Collider*>& CollidersInBox(const Bounds& box, LayerMask mask, bool hitTriggers);
  const std::vector<Collider*>& CollidersOnRay(const Ray& ray, float maxDistance, LayerMask mask, bool hitTriggers);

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
  struct Touch {
    int proxy;  // the other collider's record
    int id;     // and its instance id
  };
  struct Proxy {
    Collider* collider = nullptr;  // null: a free record
    int id = 0;                    // the collider's instance id
    std::uint32_t serial = 0;      // moves on each time the record is reused
    // The placed shape, good while no transform up to the root has changed
    // since `placedAt` and the shape settings equal `key`.
    std::uint64_t placedAt = 0;
    Collider::ShapeKey key;
    WorldShape shape;
    Bounds bounds;
    // The rigid body, good while no body was made and no parent changed.
    Ref<Rigidbody> body;
    bool bodyKnown = false, hadBody = false;
    std::uint64_t bodyMade = 0, bodyParents = 0;
    // This step.
    bool takesPart = false, trigger = false, dynamic = false;
    int layer = 0;
    Vec3 travel;           // since the last step
    Bounds swept;          // the box over that path
    bool hasLast = false;  // where it stood at the last step is known
    Vec3 lastCenter;
    bool inBroadPhase = false;
    std::vector<Touch> touching;
  };
  struct Found {
    int low, high;  // records, the older collider first
    int lowId, highId;
    bool touchingAfter;
  };

  bool LayersCollide(int a, int b) const;
  // Brings the placed shape and the rigid body of a record up to date.
  void Place(Proxy& p);
  void FindBody(Proxy& p);
  bool Touching(const Proxy& p, int otherId) const;
  void Untouch(int proxy, int otherId);
  template <class Test>
  const std::vector<Collider*>& Query(LayerMask mask, bool hitTriggers, Test&& test);
  void Deliver(Collider* self, Collider* other);
  void DeliverTo(GameObject* go, Collider* other);

  std::vector<Proxy> proxies_;
  std::vector<int> freeProxies_;
  BroadPhase broadPhase_;
  std::vector<Found> found_;
  std::vector<Collider*> queryResult_;
  std::map<int, Ref<Rigidbody>> bodies_;  // by instance id = creation order
  std::vector<Ref<Rigidbody>> bodySnapshot_;
  std::uint32_t ignoreMatrix_[32] = {};
  std::vector<ContactRecord> contacts_;
  std::int64_t steps_ = 0;
};

}  // namespace eng
