#pragma once
// One flying coin of CoinSpawner: with gravity it is first thrown (a random
// velocity, falling for a random 0.5 to 1.5 s), then it moves in a straight
// line to its target in 0.5 s, shrinking to nothing over the last 15 % of
// the way, and destroys itself on arrival.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/vector/Vec3.h"

class CoinFX : public eng::Behaviour {
 public:
  eng::Ref<eng::Transform> target;
  int amount = 0;  // carried, never credited
  bool useGravity = false;
  bool spread = false;

  // The coin's place and scale at flight time t (0 at the start, 1 on arrival).
  static eng::Vec3 FlightPosition(eng::Vec3 from, eng::Vec3 to, float t);
  static float FlightScale(float t);

  void Start() override;
  void Update() override;

 private:
  eng::Vec3 velocity_;
  float delay_ = 0;
  bool flying_ = false;
  eng::Vec3 from_;
  float timer_ = 0;
};
