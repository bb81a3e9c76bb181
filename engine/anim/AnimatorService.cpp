/*
 * Keeps a list of registered animators without duplicates and steps them from a frame hook, each
 * with the frame time scaled by its own speed.
 */
#include "engine/anim/AnimatorService.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/time/FrameHooks.h"
#include "engine/time/Time.h"

namespace eng {

void AnimatorService::Register(Animator* a) {
  for (const auto& r : animators_)
    if (r.get() == a) return;
  animators_.push_back(a);
}

void AnimatorService::Unregister(Animator* a) {
  animators_.erase(
      std::remove_if(animators_.begin(), animators_.end(), [a](const Ref<Animator>& r) { return r.get() == a; }),
      animators_.end());
}

void AnimatorService::Tick(float dt) {
  // Events may enable, disable or destroy animators: walk a copy.
  auto list = animators_;
  // Animators registered during this walk wait for the next tick; ones disabled or destroyed by an
  // earlier animator's events are skipped.
  for (const auto& r : list)
    if (Animator* a = r.get(); a && a->isActiveAndEnabled()) a->Evaluate(dt * a->speed);
  animators_.erase(std::remove_if(animators_.begin(), animators_.end(), [](const Ref<Animator>& r) { return !r; }),
                   animators_.end());
}

}  // namespace eng

ENG_FRAME_HOOK(eng::FramePoint::Simulate, 10, [] { eng::AnimatorService::Get().Tick(eng::Time::deltaTime()); })
