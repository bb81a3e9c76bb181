#pragma once
// A particle emitter simulated headless: bursts and a rate over time while
// playing, particles moving by their velocity and dying when their lifetime
// ends. Positions are in world space. Simulated once per frame (frame point
// Simulate, order 20); stopped and cleared when disabled or deactivated.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/color/Color.h"
#include "engine/math/vector/Vec3.h"

namespace eng {

enum class StopBehavior { StopEmitting, StopEmittingAndClear };

struct Particle {
  Vec3 position, velocity;
  Color color = Color(1, 1, 1, 1);
  float remainingLifetime = 0, startLifetime = 0, size = 1;
  std::uint32_t id = 0;  // emission number within its system, from 1
};

class ParticleSystem : public Behaviour {
 public:
  struct Main {
    float duration = 5;
    bool loop = true;
    float startLifetime = 1, startSpeed = 5, startSize = 1;
    Color startColor = Color(1, 1, 1, 1);
    bool playOnAwake = true;
    bool useUnscaledTime = false;
    int maxParticles = 1000;
  } main;
  struct Burst {
    float time = 0;
    int count = 0;
  };
  struct Emission {
    bool enabled = true;
    float rateOverTime = 10;
    std::vector<Burst> bursts;
    void SetBurst(int i, Burst b);  // out of range: logged and ignored
    Burst GetBurst(int i) const;    // out of range: an empty burst
  } emission;
  struct Shape {
    enum class Kind { Point, Sphere, Cone, Box };
    Kind kind = Kind::Point;
    float radius = 1;
  } shape;

  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  void Pause(bool withChildren = true);
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }

  // Live particles in emission order; returns how many were written.
  int GetParticles(std::span<Particle> out) const;
  // Replaces the live particles with `in` (fewer removes the rest); a
  // particle whose remaining lifetime is 0 or less dies at once.
  void SetParticles(std::span<const Particle> in);
  const std::vector<Particle>& particles() const { return particles_; }

  void OnEnable() override;
  void OnDisable() override;

  void Simulate(float dt);

 private:
  std::vector<ParticleSystem*> Family(bool withChildren);
  void PlaySelf();
  void EmitOne();

  std::vector<Particle> particles_;
  std::vector<bool> burstFired_;
  float time_ = 0;
  double rateCarry_ = 0;
  bool playing_ = false;
  bool emitting_ = false;
  bool paused_ = false;
  std::uint32_t nextId_ = 0;
};

}  // namespace eng
