/*
 * Carries particles along an eased path, keeping their start point and elapsed time by particle id
 * between calls. Attract stores the new flights and particle list before it reports arrivals, so
 * handlers see the finished state.
 */
#include "engine/particles/UIParticleAttractor.h"

#include <algorithm>
#include <vector>

#include "engine/particles/ParticleService.h"

namespace eng {

namespace {
float Ease(AttractorEase e, float t) {
  switch (e) {
    case AttractorEase::Linear: return t;
    case AttractorEase::InQuad: return t * t;
    case AttractorEase::OutQuad: return -t * (t - 2);
    case AttractorEase::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
  }
  return t;
}
}  // namespace

void UIParticleAttractor::OnEnable() { ParticleService::Add(ParticleService::Get().attractors, this); }
void UIParticleAttractor::OnDisable() {
  flights_.clear();
  ParticleService::Remove(ParticleService::Get().attractors, this);
}

void UIParticleAttractor::Attract(float dt) {
  UIParticle* ui = target.get();
  ParticleSystem* sys = ui ? ui->particleSystem() : nullptr;
  Transform* dest = destination.get();
  if (!sys || !dest) return;
  // Ids of another system could match the old ones and pick up their flights.
  if (watched_.get() != sys) {
    flights_.clear();
    watched_ = sys;
  }
  Vec3 to = dest->position();
  std::vector<Particle> kept;
  std::map<std::uint32_t, Flight> still;
  int arrived = 0;
  for (Particle p : sys->particles()) {
    auto it = flights_.find(p.id);
    Flight f;
    if (it == flights_.end()) {
      f.start = p.position;  // first seen: starts its flight from here next frame
    } else {
      f = it->second;
      f.elapsed += dt;
    }
    // With duration 0.5 and elapsed 0.25, t is 0.5 and InQuad covers a quarter of the way.
    float t = duration > 0 ? std::min(1.f, f.elapsed / duration) : 1.f;
    if (t >= 1.f - 1e-6f && (it != flights_.end() || duration <= 0)) {
      ++arrived;
      continue;
    }
    p.position = f.start + (to - f.start) * Ease(ease, t);
    kept.push_back(p);
    still[p.id] = f;
  }
  // Flights of particles no longer in the system are dropped here.
  flights_ = std::move(still);
  sys->SetParticles(kept);
  // A handler may destroy the target, so it is tested before each call.
  Ref<UIParticle> alive = ui;
  for (int i = 0; i < arrived && alive; ++i) alive->RaiseAttracted();
}

}  // namespace eng
