#pragma once
// The tween library's factories ("shortcuts"). Each creates a tween owned by
// the run's TweenManager and returns it for chaining settings. Transform
// tweens target their transform (Kill(transform) finds them; destroying the
// object drops them). Defaults: ease out-quad, no delay, one loop, auto-kill,
// normal update in scaled time.
//
//   tw::Scale(t, 1, 0.3f).SetEase(tw::Ease::OutBack).OnComplete([this] { ready = true; });
//   hideCall = tw::DelayedCall(3, [this] { Hide(); }).SetLink(gameObject()).handle();

#include <functional>
#include <string_view>

#include "engine/core/Transform.h"
#include "engine/math/color/Color.h"
#include "engine/math/space/Quat.h"
#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenTypes.h"

namespace eng {
class Material;
}

namespace eng::tw {

// Value tweens through a getter and a setter.
Tween& To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
Tween& ToVec2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration);
Tween& ToVec3(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
Tween& ToColor(std::function<eng::Color()> get, std::function<void(eng::Color)> set, eng::Color to, float duration);
// Spherical interpolation; relative: the end is start * to.
Tween& ToRotation(std::function<Quat()> get, std::function<void(Quat)> set, Quat to, float duration);

// Moves: world and local position, whole or one axis.
Tween& Move(Transform* t, Vec3 to, float duration);
Tween& MoveX(Transform* t, float to, float duration);
Tween& MoveY(Transform* t, float to, float duration);
Tween& MoveZ(Transform* t, float to, float duration);
Tween& LocalMove(Transform* t, Vec3 to, float duration);
Tween& LocalMoveX(Transform* t, float to, float duration);
Tween& LocalMoveY(Transform* t, float to, float duration);
Tween& LocalMoveZ(Transform* t, float to, float duration);

// Rotations by Euler angles (degrees), world and local.
Tween& Rotate(Transform* t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween& LocalRotate(Transform* t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
// Turns to face `worldTarget` (as seen from the position at the start).
Tween& LookAt(Transform* t, Vec3 worldTarget, float duration);

// Local scale.
Tween& Scale(Transform* t, Vec3 to, float duration);
Tween& Scale(Transform* t, float uniform, float duration);
Tween& ScaleX(Transform* t, float to, float duration);
Tween& ScaleY(Transform* t, float to, float duration);
Tween& ScaleZ(Transform* t, float to, float duration);

// Punches of the local scale or position: a decaying back-and-forth around
// the start value that ends exactly on it. vibrato: oscillations per second;
// elasticity (0..1): how far the backward swings go.
Tween& PunchScale(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween& PunchPosition(Transform* t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// World-space jump: x and z move linearly to `end`, y follows numJumps arcs
// of height jumpPower above the straight line. The sequence's ease applies.
Sequence& Jump(Transform* t, Vec3 end, float jumpPower, int numJumps, float duration);

// Material colour (all four channels) and alpha only.
Tween& Color(Material* m, eng::Color to, float duration);
Tween& Fade(Material* m, float alpha, float duration);

// An empty tween of length 0 with a delay, calling `callback` as it
// completes. Unscaled time by default.
Tween& DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);

Sequence& NewSequence();

// Kills every tween (not inside a sequence) whose target is `target` / whose
// id is `id`; returns how many.
int Kill(Object* target, bool complete = false);
int Kill(std::string_view id, bool complete = false);
// Living tweens (not counting those inside sequences).
int ActiveCount();

}  // namespace eng::tw
