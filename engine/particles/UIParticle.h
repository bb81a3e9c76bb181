#pragma once
// A particle system drawn on a canvas, with two events: one call per particle
// that reaches an attractor, and one when the system has stopped and no
// particle is left. Besides the code-side delegates, scene files bind
// handlers by name: each entry calls `method` on every behaviour of `target`
// that has it.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"

namespace eng {

struct ParticleEventCall {
  Ref<GameObject> target;
  std::string method;
};

class UIParticle : public Behaviour {
 public:
  Ref<ParticleSystem> system;  // defaults to the system on the same object
  Delegate<void()> onParticleAttracted;
  Delegate<void()> onFinished;
  std::vector<ParticleEventCall> particleAttractedCalls;
  std::vector<ParticleEventCall> finishedCalls;

  ParticleSystem* particleSystem() const;

  void OnEnable() override;
  void OnDisable() override;

  // Called by the attractor for each arrival, and once per frame to watch
  // for the end of the system.
  void RaiseAttracted();
  void WatchFinish();

 private:
  void Raise(const Delegate<void()>& d, const std::vector<ParticleEventCall>& calls);
  bool armed_ = false;  // the system was seen alive since the last finish
};

}  // namespace eng
