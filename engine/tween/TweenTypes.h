#pragma once
// Small enums shared by every tween kind.

namespace eng::tw {

// How a tween with more than one loop plays the loops after the first:
// Restart jumps back to the start value, Yoyo plays every second loop
// backwards, Incremental moves start and end on by one change per loop.
enum class LoopType { Restart, Yoyo, Incremental };

// Which frame pass drives a tween: Normal in the tweens phase after the
// delayed calls, Late after LateUpdate, Fixed once per physics step.
enum class UpdateType { Normal, Late, Fixed };

// Euler rotations: Fast turns each axis the short way (by less than 180
// degrees); FastBeyond360 interpolates the given angles as they are.
enum class RotateMode { Fast, FastBeyond360 };

}  // namespace eng::tw
