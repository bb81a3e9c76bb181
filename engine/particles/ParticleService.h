#pragma once
// The enabled particle systems, trails and UI attractors of one run: systems
// simulate first, then attractors steer and collect, then UI emitters watch
// for their end.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/math/random/Pcg32.h"

namespace eng {

class ParticleSystem;
class TrailRenderer;
class UIParticle;
class UIParticleAttractor;

class ParticleService final : public RuntimeService {
 public:
  static ParticleService& Get() { return Runtime::Get().Service<ParticleService>(); }

  template <class T>
  static void Add(std::vector<Ref<T>>& list, T* item) {
    for (const auto& r : list)
      if (r.get() == item) return;
    list.push_back(item);
  }
  template <class T>
  static void Remove(std::vector<Ref<T>>& list, T* item) {
    std::erase_if(list, [item](const Ref<T>& r) { return !r || r.get() == item; });
  }

  std::vector<Ref<ParticleSystem>> systems;
  std::vector<Ref<TrailRenderer>> trails;
  std::vector<Ref<UIParticle>> emitters;
  std::vector<Ref<UIParticleAttractor>> attractors;

  // Emission shapes draw from this stream, seeded the same for every run, so
  // that effects stay deterministic and never move the game's own random
  // numbers (critical hits, spawns) however many particles they emit.
  Pcg32 random{0x9e3779b97f4a7c15ull};

  void Tick();
};

}  // namespace eng
