#pragma once
// The enabled animators of one run, evaluated in enable order once per frame.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"

namespace eng {

class Animator;

class AnimatorService final : public RuntimeService {
 public:
  static AnimatorService& Get() { return Runtime::Get().Service<AnimatorService>(); }
  void Register(Animator* a);
  void Unregister(Animator* a);
  void Tick(float dt);

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace eng
