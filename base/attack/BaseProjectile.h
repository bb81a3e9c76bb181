#pragma once
// An enemy bomb: it flies straight from its launch point to its target's hit
// location in a quarter of a second, damages the target on arrival, leaves a
// short explosion and shakes the base.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/vector/Vec3.h"
#include "engine/scene/Template.h"

class Base;
class BaseDamagable;

class BaseProjectile : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> _transformCached;
  eng::Ref<eng::Template> _explosionParticlePrefab;  // optional
  eng::Ref<BaseDamagable> _target;
  eng::Vec3 _targetPosition;
  eng::Vec3 _launchPosition;
  float _flightProgress = 0;
  static constexpr float _flightSpeed = 4.0f;  // a flight takes 0.25 s
  eng::Ref<Base> _base;

  void Awake() override;
  void Update() override;

  // Starts a flight from `launch` at `target`'s hit location.
  void ShootAtTarget(eng::Vec3 launch, BaseDamagable* target, Base* base);
  // One frame of the flight by `dt` seconds; true when it exploded.
  bool Step(float dt);

 private:
  void Explode();
  bool flying_ = false;
};
