#pragma once
// Engine modules hook their per-frame work into fixed points of the frame.
// A module registers once, at static initialisation, and keeps its state in a
// Runtime service:
//
//   ENG_FRAME_HOOK(eng::FramePoint::AfterPhysicsStep, 30, [] { PhysicsWorld::Get().DetectContacts(); })
//
// The frame (Engine::Frame):
//   1 clocks, then 0 the pending scene swap          2 Start
//   3 physics steps: FixedUpdate, then AfterFixedUpdate hooks
//       (10 physics-step tweens, 20 rigid bodies, 30 trigger contacts, 40 routines waiting for the step)
//   4 BeforeUpdate hooks (10 native SDK messages, 20 input), focus/pause events
//   5 Update                      6 delayed calls and routine wake-ups
//   7 Tweens hooks (10 tweens, 20 tween delayed calls)
//   8 Simulate hooks (10 animators, 20 particles, 30 audio)
//   9 LateUpdate, then AfterLateUpdate hooks (10 late tweens, 20 camera rig)
//  10 OnGUI, then Render hooks    11 end of frame: destroys, then EndOfFrame hooks

#include <functional>

namespace eng {

enum class FramePoint { AfterFixedUpdate, BeforeUpdate, Tweens, Simulate, AfterLateUpdate, Render, EndOfFrame };

struct FrameHooks {
  static bool Register(FramePoint point, int order, std::function<void()> fn);
  static void Run(FramePoint point);
};

}  // namespace eng

#define ENG_FRAME_HOOK_CAT_(a, b) a##b
#define ENG_FRAME_HOOK_CAT(a, b) ENG_FRAME_HOOK_CAT_(a, b)
#define ENG_FRAME_HOOK(point, order, fn)                                                    \
  namespace {                                                                               \
  [[maybe_unused]] const bool ENG_FRAME_HOOK_CAT(eng_frame_hook_, __LINE__) =               \
      ::eng::FrameHooks::Register(point, order, fn);                                        \
  }
