#pragma once
// Clears the way of the falling stack: while active, every obstacle within
// the radius shrinks away once, and a gate row is cleared as a whole as soon
// as any of its colliders comes into range.

#include <array>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

class BombDropObstacleClearer : public eng::Behaviour {
 public:
  static constexpr int kOverlapBufferSize = 64;

  float _radius = 15;
  float _scaleDuration = 0.35f;

  // Both start clearing afresh: the set of cleared objects is emptied.
  void Activate();
  void Deactivate();
  bool IsActive() const { return _active; }

  void Update() override;

 private:
  void ClearObject(eng::Collider* c);
  void ClearRow(eng::Transform* row);
  void ShrinkAway(eng::Transform* t) const;

  bool _active = false;
  std::array<eng::Collider*, kOverlapBufferSize> _overlapBuffer{};
  std::unordered_set<const eng::Transform*> _cleared;
};
