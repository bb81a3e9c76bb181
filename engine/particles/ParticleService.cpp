/*
 * Advances the registered particle components each frame, one list after another. Each pass copies
 * its list as it starts, so a component added during its own pass waits for the next frame, while
 * one added to a later list still runs in this one.
 */
#include "engine/particles/ParticleService.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/particles/UIParticle.h"
#include "engine/particles/UIParticleAttractor.h"
#include "engine/time/FrameHooks.h"
#include "engine/time/Time.h"

namespace eng {

void ParticleService::Tick() {
  // Copies: handlers raised below may enable, disable or destroy components.
  for (auto r : std::vector(systems))
    if (ParticleSystem* s = r.get())
      s->Simulate(s->main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
  double now = Time::timeAsDouble();
  for (auto r : std::vector(trails))
    if (TrailRenderer* t = r.get()) t->Simulate(now);
  for (auto r : std::vector(attractors))
    if (UIParticleAttractor* a = r.get(); a && a->target) {
      // The attractor follows the clock of the system it collects from, and scaled time when there
      // is none.
      ParticleSystem* s = a->target->particleSystem();
      a->Attract(s && s->main.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    }
  for (auto r : std::vector(emitters))
    if (UIParticle* u = r.get()) u->WatchFinish();
  // References that died stay in the lists, skipped as null, until this point.
  std::erase_if(systems, [](const auto& r) { return !r; });
  std::erase_if(trails, [](const auto& r) { return !r; });
  std::erase_if(attractors, [](const auto& r) { return !r; });
  std::erase_if(emitters, [](const auto& r) { return !r; });
}

}  // namespace eng

ENG_FRAME_HOOK(eng::FramePoint::Simulate, 20, [] { eng::ParticleService::Get().Tick(); })
