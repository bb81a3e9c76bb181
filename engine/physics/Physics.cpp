/*
 * Checks the arguments of scene queries and settings, then works through the PhysicsWorld service.
 * Queries take candidates from the world by their bounding boxes and then test the exact shapes.
 * Invalid input logs a warning and gives an empty result or leaves the setting unchanged.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool ValidSphere(const char* what, Vec3 c, float r) {
  if (Finite(c) && std::isfinite(r) && r >= 0) return true;
  Debug::LogWarning(std::string("Physics.") + what + ": centre or radius is not valid; no colliders returned");
  return false;
}

// Runs f on the colliders that overlap the sphere until f returns false. The list walked belongs
// to the world and is refilled by the next query, so f must not start one.
template <class F>
void ForEachInSphere(Vec3 c, float r, LayerMask m, bool hitTriggers, F&& f) {
  const WorldShape probe = WorldShape::Sphere(c, r);
  for (Collider* col : PhysicsWorld::Get().CollidersInBox(probe.bounds(), m, hitTriggers))
    if (Overlaps(probe, col->worldShape()) && !f(col)) return;
}

}  // namespace

Vec3 Physics::gravity() { return PhysicsWorld::Get().gravity; }
void Physics::set_gravity(Vec3 g) {
  if (!Finite(g)) {
    Debug::LogWarning("Physics.gravity: value is not finite; ignored");
    return;
  }
  PhysicsWorld::Get().gravity = g;
}

bool Physics::Raycast(Ray r, RaycastHit& hit, float maxDistance, LayerMask m, bool hitTriggers) {
  if (!Finite(r.origin) || !Finite(r.direction)) {
    Debug::LogWarning("Physics.Raycast: ray is not finite; no hit");
    return false;
  }
  bool found = false;
  RaycastHit best;
  for (Collider* col : PhysicsWorld::Get().CollidersOnRay(r, maxDistance, m, hitTriggers)) {
    RaycastHit h;
    // Candidates come sorted by instance id and the comparison is strict, so of hits at 4, 2 and 2
    // the first one at 2 is kept.
    if (col->Raycast(r, h, maxDistance) && (!found || h.distance < best.distance)) {
      best = h;
      found = true;
    }
  }
  // On a miss the caller's hit is left untouched.
  if (found) hit = best;
  return found;
}

bool Physics::Raycast(Ray r, float maxDistance, LayerMask m, bool hitTriggers) {
  RaycastHit ignored;
  return Raycast(r, ignored, maxDistance, m, hitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 c, float r, LayerMask m, bool hitTriggers) {
  std::vector<Collider*> out;
  if (!ValidSphere("OverlapSphere", c, r)) return out;
  ForEachInSphere(c, r, m, hitTriggers, [&](Collider* col) {
    out.push_back(col);
    return true;
  });
  return out;
}

int Physics::OverlapSphereNonAlloc(Vec3 c, float r, std::span<Collider*> buffer, LayerMask m, bool hitTriggers) {
  if (!ValidSphere("OverlapSphereNonAlloc", c, r)) return 0;
  std::size_t n = 0;
  // Needed because the callback writes before it checks for room.
  if (buffer.empty()) return 0;
  ForEachInSphere(c, r, m, hitTriggers, [&](Collider* col) {
    buffer[n++] = col;
    // Stops the walk once full: with two slots, the second write makes n 2 and returns false.
    return n < buffer.size();
  });
  return static_cast<int>(n);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
    Debug::LogWarning("Physics.IgnoreLayerCollision: layers must be 0..31");
    return;
  }
  PhysicsWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  // A layer outside 0..31 reads as not ignored, without a warning.
  return PhysicsWorld::Get().GetIgnoreLayerCollision(layer1, layer2);
}

}  // namespace eng
