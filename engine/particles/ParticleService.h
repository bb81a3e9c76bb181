#pragma once
// The enabled particle systems, trails and UI attractors of one run: systems
// simulate first, then attractors steer and collect, then UI emitters watch
// for their end.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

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

  void Tick();
};

}  // namespace eng
