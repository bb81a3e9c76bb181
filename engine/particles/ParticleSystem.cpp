/*
 * Holds one system's live particles and moves it between stopped, playing and paused. Enabling
 * registers it with ParticleService, whose Tick then calls Simulate; that ages and moves the
 * particles, and emits new ones through Emit and EmitOne. playing_ outlasts emitting_ in a
 * non-looping system, so the last particles can die before it counts as stopped.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/random/Random.h"
#include "engine/particles/ParticleService.h"

namespace eng {

void ParticleSystem::Emission::SetBurst(int i, Burst b) {
  if (i < 0 || i >= static_cast<int>(bursts.size())) {
    Debug::LogWarning("SetBurst: index " + std::to_string(i) + " is out of range");
    return;
  }
  bursts[static_cast<std::size_t>(i)] = b;
}

ParticleSystem::Burst ParticleSystem::Emission::GetBurst(int i) const {
  if (i < 0 || i >= static_cast<int>(bursts.size())) return {};
  return bursts[static_cast<std::size_t>(i)];
}

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) {
  if (!withChildren) return {this};
  // Depth first from this object, inactive descendants included (they ignore
  // Play but must be stopped and cleared).
  return GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* s : Family(withChildren))
    if (s->isActiveAndEnabled()) s->PlaySelf();
}

// Resuming from pause keeps time_, rateCarry_ and the fired bursts, so emission goes on where it
// left off. A fresh start resets them but keeps particles still alive from before.
void ParticleSystem::PlaySelf() {
  if (paused_) {
    paused_ = false;
    playing_ = true;
    return;
  }
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0;
  rateCarry_ = 0;
  burstFired_.assign(emission.bursts.size(), false);
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
  for (ParticleSystem* s : Family(withChildren)) {
    // With StopEmitting the remaining particles still move and age in Simulate, and IsAlive stays
    // true until they are gone.
    s->playing_ = false;
    s->emitting_ = false;
    s->paused_ = false;
    if (behavior == StopBehavior::StopEmittingAndClear) s->particles_.clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* s : Family(withChildren)) s->particles_.clear();
}

void ParticleSystem::Pause(bool withChildren) {
  // Only playing systems are paused, so a later Play does not resume one that was already stopped.
  for (ParticleSystem* s : Family(withChildren))
    if (s->playing_) {
      s->playing_ = false;
      s->paused_ = true;
    }
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // At the cap the particle is dropped, not postponed.
  if (static_cast<int>(particles_.size()) >= main.maxParticles) return;
  Transform* tr = transform();
  Vec3 origin = tr->position();
  Vec3 dir = tr->forward();
  Vec3 offset;
  IRandom& g = ParticleService::Get().random;
  switch (shape.kind) {
    case Shape::Kind::Point: break;
    case Shape::Kind::Sphere:
      // The same direction places the particle and sets its velocity, so it travels along the line
      // through the centre.
      dir = Random::onUnitSphere(g);
      offset = dir * (shape.radius * Random::value(g));
      break;
    case Shape::Kind::Cone: {
      // Simplified cone: a disc of the shape's radius across the forward axis.
      Vec2 d = Random::insideUnitCircle(g) * shape.radius;
      offset = tr->TransformDirection(Vec3(d.x, d.y, 0));
      break;
    }
    case Shape::Kind::Box:
      offset = tr->TransformDirection(Vec3(Random::Range(g, -shape.radius, shape.radius),
                                           Random::Range(g, -shape.radius, shape.radius),
                                           Random::Range(g, -shape.radius, shape.radius)));
      break;
  }
  Particle p;
  p.position = origin + offset;
  p.velocity = dir * main.startSpeed;
  p.color = main.startColor;
  p.remainingLifetime = p.startLifetime = main.startLifetime;
  p.size = main.startSize;
  // Numbering continues across Play, Stop and Clear, so ids do not restart with a new run.
  p.id = ++nextId_;
  particles_.push_back(p);
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
  std::size_t n = std::min(out.size(), particles_.size());
  std::copy_n(particles_.begin(), n, out.begin());
  return static_cast<int>(n);
}

void ParticleSystem::SetParticles(std::span<const Particle> in) {
  particles_.assign(in.begin(), in.end());
  // The negated test also removes particles whose lifetime is NaN. maxParticles is not applied
  // here.
  std::erase_if(particles_, [](const Particle& p) { return !(p.remainingLifetime > 0); });
}

void ParticleSystem::OnEnable() {
  ParticleService::Add(ParticleService::Get().systems, this);
  if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  // Stop also clears paused_, so a PlaySelf on the next enable starts afresh instead of resuming.
  Stop(false, StopBehavior::StopEmittingAndClear);
  ParticleService::Remove(ParticleService::Get().systems, this);
}

void ParticleSystem::Simulate(float dt) {
  // Rejects negative and NaN steps. A step of 0 passes and can still fire a burst due at time 0.
  if (paused_ || !(dt >= 0)) return;
  // Existing particles age and move first: new ones start at the emitter.
  for (auto& p : particles_) {
    p.remainingLifetime -= dt;
    p.position = p.position + p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 1e-6f; });
  if (playing_ && emitting_) {
    time_ += dt;
    if (emission.enabled) {
      // The burst list may have changed during play; added entries start unfired, and one whose
      // time has passed fires in this step.
      burstFired_.resize(emission.bursts.size(), false);
      for (std::size_t i = 0; i < emission.bursts.size(); ++i)
        if (!burstFired_[i] && emission.bursts[i].time <= time_ + 1e-6f && emission.bursts[i].time <= main.duration) {
          burstFired_[i] = true;
          Emit(emission.bursts[i].count);
        }
      if (emission.rateOverTime > 0) {
        // The fraction is carried between steps: at rate 10 and dt 0.25 the first step adds 2.5
        // and emits 2, the next reaches 3.0 and emits 3. The 1e-9 keeps a sum just under a whole
        // number from losing a particle.
        rateCarry_ += static_cast<double>(emission.rateOverTime) * dt;
        int n = static_cast<int>(std::floor(rateCarry_ + 1e-9));
        rateCarry_ -= n;
        Emit(n);
      }
    }
    if (time_ >= main.duration - 1e-6f) {
      if (main.loop && main.duration > 0) {
        // Within the end slack the loop counts as complete: never below 0.
        time_ = std::max(0.f, std::fmod(time_ + 1e-6f, main.duration) - 1e-6f);
        // Bursts of the new cycle are checked on the next call: with duration 5, time_ 5.1 wraps
        // to about 0.1 and a burst at 0.05 fires one step later.
        burstFired_.assign(emission.bursts.size(), false);
      } else {
        emitting_ = false;
      }
    }
  }
  // A non-looping system plays until its emission ended and its particles died.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace eng
