#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/FrameHooks.h"
#include "engine/time/Time.h"

ENG_FRAME_HOOK(eng::FramePoint::AfterFixedUpdate, 20,
               [] { eng::PhysicsWorld::Get().StepBodies(eng::Time::fixedDeltaTime()); })
ENG_FRAME_HOOK(eng::FramePoint::AfterFixedUpdate, 30, [] { eng::PhysicsWorld::Get().DetectContacts(); })

namespace eng {

namespace {

// A collider takes part while enabled, on an active object and not being
// destroyed.
bool Participates(const Collider* c) { return c && !c->destroyPending() && c->isActiveAndEnabled(); }

bool Finite(const Bounds& b) {
  return std::isfinite(b.center.x) && std::isfinite(b.center.y) && std::isfinite(b.center.z) &&
         !std::isnan(b.extents.x) && !std::isnan(b.extents.y) && !std::isnan(b.extents.z);
}

// The box over a path: the box where it stands and where it stood.
Bounds SweptBox(const Bounds& now, Vec3 travel) {
  Bounds b = now;
  b.Encapsulate(Bounds{now.center - travel, now.extents});
  return b;
}

}  // namespace

// ---- registration -------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider* c) {
  if (c->proxy_ >= 0) return;
  int index;
  if (!freeProxies_.empty()) {
    index = freeProxies_.back();
    freeProxies_.pop_back();
  } else {
    index = static_cast<int>(proxies_.size());
    proxies_.emplace_back();
  }
  Proxy& p = proxies_[static_cast<std::size_t>(index)];
  // A new serial: an entry the broad phase keeps for the record's last user
  // no longer matches and is dropped at the next step.
  const std::uint32_t serial = p.serial + 1;
  p = Proxy{};
  p.serial = serial;
  p.collider = c;
  p.id = c->GetInstanceID();
  c->proxy_ = index;
}

// A collider that stops taking part forgets its contacts, so that switching
// it back on (even before the next step) makes its overlaps enter again.
void PhysicsWorld::RemoveCollider(Collider* c) {
  const int index = c->proxy_;
  if (index < 0 || index >= static_cast<int>(proxies_.size())) return;
  Proxy& p = proxies_[static_cast<std::size_t>(index)];
  if (p.collider != c) return;
  for (const Touch& t : p.touching) Untouch(t.proxy, p.id);
  p.touching.clear();
  p.collider = nullptr;
  p.body.reset();
  c->proxy_ = -1;
  freeProxies_.push_back(index);
}

void PhysicsWorld::Untouch(int proxy, int otherId) {
  auto& list = proxies_[static_cast<std::size_t>(proxy)].touching;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].id == otherId) {
      list[i] = list.back();
      list.pop_back();
      return;
    }
}

bool PhysicsWorld::Touching(const Proxy& p, int otherId) const {
  for (const Touch& t : p.touching)
    if (t.id == otherId) return true;
  return false;
}

void PhysicsWorld::AddBody(Rigidbody* b) {
  bodies_[b->GetInstanceID()] = b;
  b->registered_ = true;
}
void PhysicsWorld::RemoveBody(Rigidbody* b) {
  bodies_.erase(b->GetInstanceID());
  b->registered_ = false;
}

// ---- rigid bodies -------------------------------------------------------------

void PhysicsWorld::StepBodies(float dt) {
  bodySnapshot_.clear();
  for (const auto& [id, r] : bodies_) bodySnapshot_.push_back(r);
  const std::vector<Ref<Rigidbody>> bodies = bodySnapshot_;
  for (const auto& r : bodies) {
    Rigidbody* b = r.get();
    if (!b || b->destroyPending() || !b->isActiveAndEnabled()) continue;
    b->Integrate(dt, gravity);
    if (groundHeight && !b->isKinematic) {
      Transform* t = b->transform();
      Vec3 p = t->position();
      if (p.y < *groundHeight) {
        p.y = *groundHeight;
        t->set_position(p);
        if (b->velocity.y < 0) b->velocity.y = 0;
      }
    }
  }
}

// ---- records ------------------------------------------------------------------

void PhysicsWorld::Place(Proxy& p) {
  const Collider* c = p.collider;
  const Collider::ShapeKey key = c->shapeKey();
  if (p.placedAt != 0 && c->transform()->latestChangeToRoot() <= p.placedAt && key == p.key) return;
  p.key = key;
  p.shape = c->worldShape();
  p.bounds = p.shape.bounds();
  p.placedAt = Transform::changeCounter();
  if (p.placedAt == 0) p.placedAt = 1;
}

void PhysicsWorld::FindBody(Proxy& p) {
  if (p.bodyKnown && p.bodyMade == Rigidbody::madeCount() && p.bodyParents == Transform::parentChangeCount()) {
    if (!p.hadBody) return;
    if (Rigidbody* rb = p.body.get(); rb && !rb->destroyPending()) return;
  }
  Rigidbody* rb = p.collider->attachedRigidbody();
  p.body = rb;
  p.hadBody = rb != nullptr;
  p.bodyKnown = true;
  p.bodyMade = Rigidbody::madeCount();
  p.bodyParents = Transform::parentChangeCount();
}

// ---- queries ------------------------------------------------------------------

template <class Test>
const std::vector<Collider*>& PhysicsWorld::Query(LayerMask mask, bool hitTriggers, Test&& test) {
  queryResult_.clear();
  for (Proxy& p : proxies_) {
    Collider* c = p.collider;
    if (!c || !Participates(c)) continue;
    if (!hitTriggers && c->isTrigger()) continue;
    if (!mask.Contains(c->gameObject()->layer())) continue;
    Place(p);
    if (test(p.bounds)) queryResult_.push_back(c);
  }
  std::sort(queryResult_.begin(), queryResult_.end(),
            [](const Collider* a, const Collider* b) { return a->GetInstanceID() < b->GetInstanceID(); });
  return queryResult_;
}

const std::vector<Collider*>& PhysicsWorld::CollidersInBox(const Bounds& box, LayerMask mask, bool hitTriggers) {
  return Query(mask, hitTriggers, [&box](const Bounds& b) { return b.Intersects(box); });
}

const std::vector<Collider*>& PhysicsWorld::CollidersOnRay(const Ray& ray, float maxDistance, LayerMask mask,
                                                           bool hitTriggers) {
  return Query(mask, hitTriggers, [&](const Bounds& b) {
    float at = 0;
    // A ray starting inside the box may still hit the shape's far side.
    // The slack keeps a shape hit at exactly maxDistance despite rounding.
    return b.IntersectRay(ray, &at) && at <= maxDistance + 1e-4f * (1 + std::fabs(maxDistance));
  });
}

// ---- layers -------------------------------------------------------------------

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  if (ignore) {
    ignoreMatrix_[a] |= 1u << b;
    ignoreMatrix_[b] |= 1u << a;
  } else {
    ignoreMatrix_[a] &= ~(1u << b);
    ignoreMatrix_[b] &= ~(1u << a);
  }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (ignoreMatrix_[a] >> b) & 1u;
}

bool PhysicsWorld::LayersCollide(int a, int b) const { return !GetIgnoreLayerCollision(a, b); }

// ---- contacts -----------------------------------------------------------------

void PhysicsWorld::DetectContacts() {
  ++steps_;
  // 1. This step's state of every record.
  for (Proxy& p : proxies_) {
    p.takesPart = p.collider && Participates(p.collider);
    if (!p.takesPart) continue;
    Place(p);
    FindBody(p);
    Rigidbody* rb = p.hadBody ? p.body.get() : nullptr;
    p.trigger = p.collider->isTrigger();
    // Integrated bodies are tested where they stand; the rest over their path.
    p.dynamic = rb && !rb->isKinematic && rb->isActiveAndEnabled();
    p.layer = p.collider->gameObject()->layer();
    const Vec3 centre = p.shape.center;
    p.travel = p.hasLast && !p.dynamic ? centre - p.lastCenter : Vec3::zero;
    if (!(p.travel.sqrMagnitude() < std::numeric_limits<float>::infinity())) p.travel = Vec3::zero;
    p.swept = p.travel == Vec3::zero ? p.bounds : SweptBox(p.bounds, p.travel);
    if (!Finite(p.swept)) p.takesPart = false;
  }

  // 2. The broad phase: the kept order, less what left, plus what came.
  auto& entries = broadPhase_.entries();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    BroadPhase::Entry e = entries[i];
    Proxy& p = proxies_[static_cast<std::size_t>(e.id)];
    // An entry of a record reused since the last step stands for the old
    // collider: dropped, and the new one joins below.
    if (e.stamp != p.serial) continue;
    if (!p.takesPart) {
      p.inBroadPhase = false;
      continue;
    }
    e.lo = p.swept.min();
    e.hi = p.swept.max();
    e.group = BroadPhase::GroupOf(p.trigger, p.hadBody);
    entries[kept++] = e;
  }
  entries.resize(kept);
  for (std::size_t i = 0; i < proxies_.size(); ++i) {
    Proxy& p = proxies_[i];
    if (!p.takesPart || p.inBroadPhase) continue;
    p.inBroadPhase = true;
    BroadPhase::Entry e;
    e.id = static_cast<int>(i);
    e.stamp = p.serial;
    e.lo = p.swept.min();
    e.hi = p.swept.max();
    e.group = BroadPhase::GroupOf(p.trigger, p.hadBody);
    entries.push_back(e);
  }

  // 3. Pairs whose boxes meet, tested on their shapes over the paths.
  found_.clear();
  broadPhase_.FindPairs([this](int ia, int ib) {
    Proxy* a = &proxies_[static_cast<std::size_t>(ia)];
    Proxy* b = &proxies_[static_cast<std::size_t>(ib)];
    if (!LayersCollide(a->layer, b->layer)) return;
    if (a->id > b->id) {
      std::swap(a, b);
      std::swap(ia, ib);
    }
    const Vec3 travel = a->travel - b->travel;
    if (!OverlapsAlong(a->shape, travel, b->shape)) return;
    const bool after = travel == Vec3::zero || Overlaps(a->shape, b->shape);
    found_.push_back({ia, ib, a->id, b->id, after});
  });
  std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) {
    return x.lowId != y.lowId ? x.lowId < y.lowId : x.highId < y.highId;
  });

  // 4. Pairs that meet and were not touching enter; the pairs touching from
  // now on are those that overlap where they stand. Pairs that come apart
  // are forgotten (there is no exit callback), so they may enter again.
  struct Enter {
    Ref<Collider> a, b;
    int low, high, lowId, highId;
  };
  std::vector<Enter> enters;
  for (const Found& f : found_) {
    const Proxy& a = proxies_[static_cast<std::size_t>(f.low)];
    if (!Touching(a, f.highId))
      enters.push_back(
          {a.collider, proxies_[static_cast<std::size_t>(f.high)].collider, f.low, f.high, f.lowId, f.highId});
  }
  for (Proxy& p : proxies_) {
    p.touching.clear();
    if (!p.takesPart) continue;
    p.lastCenter = p.shape.center;
    p.hasLast = true;
  }
  for (const Found& f : found_) {
    if (!f.touchingAfter) continue;
    proxies_[static_cast<std::size_t>(f.low)].touching.push_back({f.high, f.highId});
    proxies_[static_cast<std::size_t>(f.high)].touching.push_back({f.low, f.lowId});
  }

  for (const Enter& e : enters) {
    // A collider switched off or destroyed by an earlier call of this step
    // takes no part; the pair may enter at a later step.
    if (!Participates(e.a.get()) || !Participates(e.b.get())) {
      if (e.a && e.b && e.a->proxy_ == e.low && e.b->proxy_ == e.high) {
        Untouch(e.low, e.highId);
        Untouch(e.high, e.lowId);
      }
      continue;
    }
    Deliver(e.a.get(), e.b.get());
    if (!e.a.get() || !e.b.get()) continue;
    Deliver(e.b.get(), e.a.get());
  }
}

void PhysicsWorld::Deliver(Collider* self, Collider* other) {
  if (recordContacts) contacts_.push_back({steps_, self->gameObject()->name(), other->gameObject()->name()});
  Ref<GameObject> own = self->gameObject();
  Ref<GameObject> bodyObject;
  if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject())
    bodyObject = rb->gameObject();
  DeliverTo(own.get(), other);
  if (bodyObject) DeliverTo(bodyObject.get(), other);
}

void PhysicsWorld::DeliverTo(GameObject* go, Collider* other) {
  if (!go) return;
  Ref<GameObject> target = go;
  Ref<Collider> otherRef = other;
  std::vector<Ref<Behaviour>> receivers;
  for (const auto& c : go->components())
    if (Behaviour* b = c->AsBehaviour()) receivers.emplace_back(b);
  // Disabled behaviours are called too; an object destroyed or deactivated
  // by an earlier call gets no further calls.
  for (const auto& r : receivers) {
    GameObject* g = target.get();
    if (!g || g->destroyPending() || !g->activeInHierarchy() || !otherRef) return;
    Behaviour* b = r.get();
    if (!b || b->destroyPending()) continue;
    b->OnTriggerEnter(otherRef.get());
  }
}

}  // namespace eng
