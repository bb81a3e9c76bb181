#pragma once
// Pulls every live particle of a UI particle system to a destination: each
// particle moves from where it was first seen to the destination's world
// position over `duration` with `ease`, then is removed and reported through
// the target's onParticleAttracted.

#include <cstdint>
#include <map>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/vector/Vec3.h"
#include "engine/particles/UIParticle.h"

namespace eng {

enum class AttractorEase { Linear, InQuad, OutQuad, InOutQuad };

class UIParticleAttractor : public Behaviour {
 public:
  Ref<Transform> destination;
  float duration = 0.5f;
  AttractorEase ease = AttractorEase::InQuad;
  Ref<UIParticle> target;

  void OnEnable() override;
  void OnDisable() override;
  void Attract(float dt);

 private:
  struct Flight {
    Vec3 start;
    float elapsed = 0;
  };
  std::map<std::uint32_t, Flight> flights_;  // by particle id
  Ref<ParticleSystem> watched_;
};

}  // namespace eng
