#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/FrameHooks.h"
#include "engine/time/Time.h"

ENG_FRAME_HOOK(eng::FramePoint::AfterFixedUpdate, 20, [] { eng::PhysicsWorld::Get().StepBodies(eng::Time::fixedDeltaTime()); })
ENG_FRAME_HOOK(eng::FramePoint::AfterFixedUpdate, 30, [] { eng::PhysicsWorld::Get().DetectContacts(); })

namespace eng {

namespace {

template <class T>
void InsertByCreation(std::vector<Ref<T>>& list, T* item) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
  for (const auto& r : list)
    if (r.get() == item) return;
  auto at = std::lower_bound(list.begin(), list.end(), item->GetInstanceID(),
                             [](const Ref<T>& r, int id) { return r->GetInstanceID() < id; });
  list.insert(at, Ref<T>(item));
}

template <class T>
void RemoveItem(std::vector<Ref<T>>& list, T* item) {
  std::erase_if(list, [item](const Ref<T>& r) { return !r || r.get() == item; });
}

// A collider takes part while enabled, on an active object and not being
// destroyed.
bool Participates(const Collider* c) { return c && !c->destroyPending() && c->isActiveAndEnabled(); }

}  // namespace

void PhysicsWorld::AddCollider(Collider* c) { InsertByCreation(colliders_, c); }
// A collider that stops taking part forgets its contacts, so that switching
// it back on (even before the next step) makes its overlaps enter again.
void PhysicsWorld::RemoveCollider(Collider* c) {
  RemoveItem(colliders_, c);
  const int id = c->GetInstanceID();
  std::erase_if(touching_, [id](const auto& kv) { return kv.first.first == id || kv.first.second == id; });
}
void PhysicsWorld::AddBody(Rigidbody* b) { InsertByCreation(bodies_, b); }
void PhysicsWorld::RemoveBody(Rigidbody* b) { RemoveItem(bodies_, b); }

void PhysicsWorld::StepBodies(float dt) {
  const std::vector<Ref<Rigidbody>> bodies = bodies_;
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

std::vector<Collider*> PhysicsWorld::QueryColliders(LayerMask mask, bool hitTriggers) const {
  std::vector<Collider*> out;
  out.reserve(colliders_.size());
  for (const auto& r : colliders_) {
    Collider* c = r.get();
    if (!Participates(c)) continue;
    if (!hitTriggers && c->isTrigger()) continue;
    if (!mask.Contains(c->gameObject()->layer())) continue;
    out.push_back(c);
  }
  return out;
}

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

void PhysicsWorld::DetectContacts() {
  ++steps_;
  // Snapshot of this step's participants with their placed shapes.
  struct Entry {
    Collider* c;
    WorldShape shape;
    Bounds box;
    bool trigger;
    bool body;
    int layer;
  };
  std::vector<Entry> entries;
  entries.reserve(colliders_.size());
  for (const auto& r : colliders_) {
    Collider* c = r.get();
    if (!Participates(c)) continue;
    WorldShape s = c->worldShape();
    entries.push_back({c, s, s.bounds(), c->isTrigger(), c->attachedRigidbody() != nullptr, c->gameObject()->layer()});
  }

  std::map<PairKey, Pair> now;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Entry& a = entries[i];
    for (std::size_t j = i + 1; j < entries.size(); ++j) {
      const Entry& b = entries[j];
      if (!(a.trigger || b.trigger) || !(a.body || b.body)) continue;
      if (!LayersCollide(a.layer, b.layer)) continue;
      if (!a.box.Intersects(b.box) || !Overlaps(a.shape, b.shape)) continue;
      now.emplace(PairKey{a.c->GetInstanceID(), b.c->GetInstanceID()}, Pair{a.c, b.c});
    }
  }

  // Pairs that start to overlap enter; pairs that come apart are forgotten
  // (there is no exit callback), so they may enter again later.
  std::vector<std::pair<PairKey, Pair>> enters;
  for (const auto& [key, pair] : now)
    if (!touching_.count(key)) enters.emplace_back(key, pair);
  touching_ = std::move(now);

  for (const auto& [key, p] : enters) {
    // A collider switched off or destroyed by an earlier call of this step
    // takes no part; the pair may enter at a later step.
    if (!Participates(p.a.get()) || !Participates(p.b.get())) {
      touching_.erase(key);
      continue;
    }
    Deliver(p.a.get(), p.b.get());
    if (!p.a.get() || !p.b.get()) continue;
    Deliver(p.b.get(), p.a.get());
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
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) receivers.emplace_back(b);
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
