#pragma once
// Engine modules hook their per-frame work into fixed points of the frame.
// A module registers once, as a step of its file's registration unit
// (engine/core/reflect/Registration.h), and keeps its state in a Runtime
// service:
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

#include "engine/core/reflect/Registration.h"

namespace eng {

enum class FramePoint { AfterFixedUpdate, BeforeUpdate, Tweens, Simulate, AfterLateUpdate, Render, EndOfFrame };

struct FrameHooks {
  static bool Register(FramePoint point, int order, std::function<void()> fn);
  static void Run(FramePoint point);
};

}  // namespace eng

#define ENG_FRAME_HOOK(point, order, fn) ENG_REGISTRATION_STEP([] { ::eng::FrameHooks::Register(point, order, fn); })
