/*
 * Finds the particle system behind a UI particle and raises its events, the delegate first and
 * then the handlers bound by name.
 */
#include "engine/particles/UIParticle.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleService.h"

namespace eng {

ParticleSystem* UIParticle::particleSystem() const {
  if (ParticleSystem* s = system.get()) return s;
  return GetComponent<ParticleSystem>();
}

void UIParticle::OnEnable() { ParticleService::Add(ParticleService::Get().emitters, this); }
void UIParticle::OnDisable() {
  armed_ = false;
  ParticleService::Remove(ParticleService::Get().emitters, this);
}

void UIParticle::Raise(const Delegate<void()>& d, const std::vector<ParticleEventCall>& calls) {
  d.Invoke();
  for (const auto& c : calls) {
    GameObject* go = c.target.get();
    if (!go) continue;
    // Refs are gathered before any call, so a behaviour destroyed by an earlier handler reads as
    // null and is skipped.
    std::vector<Ref<Behaviour>> receivers;
    for (auto* b : go->GetComponents<Behaviour>()) receivers.push_back(b);
    for (const auto& r : receivers)
      if (Behaviour* b = r.get(); b && b->HasMethod(c.method)) b->CallMethod(c.method);
  }
}

void UIParticle::RaiseAttracted() { Raise(onParticleAttracted, particleAttractedCalls); }

void UIParticle::WatchFinish() {
  ParticleSystem* s = particleSystem();
  if (!s) return;
  if (s->IsAlive()) {
    armed_ = true;
  } else if (armed_) {
    // Disarmed before raising, so a handler that calls WatchFinish again cannot report the same
    // end twice.
    armed_ = false;
    Raise(onFinished, finishedCalls);
  }
}

}  // namespace eng
