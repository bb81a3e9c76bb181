#pragma once
// Scene queries over the enabled colliders of active objects, and the
// run's physics settings. Queries see triggers unless told otherwise.

#include <limits>
#include <span>
#include <vector>

#include "engine/math/space/Ray.h"
#include "engine/math/vector/Vec3.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Collider;

struct Physics {
  // (0, -9.81, 0) at the start of every run.
  static Vec3 gravity();
  static void set_gravity(Vec3 g);

  // The nearest hit within maxDistance (the first created collider on a tie).
  static bool Raycast(Ray r, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                      LayerMask m = {}, bool hitTriggers = true);
  static bool Raycast(Ray r, float maxDistance = std::numeric_limits<float>::infinity(), LayerMask m = {},
                      bool hitTriggers = true);
  // Every collider touching the sphere, in creation order.
  static std::vector<Collider*> OverlapSphere(Vec3 c, float r, LayerMask m = {}, bool hitTriggers = true);
  // The first buffer.size() of those; returns how many were written.
  static int OverlapSphereNonAlloc(Vec3 c, float r, std::span<Collider*> buffer, LayerMask m = {},
                                   bool hitTriggers = true);

  // The layer matrix of trigger contacts: every pair of layers by default.
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace eng
