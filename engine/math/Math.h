#pragma once
// Everything in engine/math: vectors, quaternions, matrices, colours, shapes,
// rounding rules, curves and random numbers.

#include "engine/math/color/Color.h"
#include "engine/math/curve/AnimationCurve.h"
#include "engine/math/curve/Keyframe.h"
#include "engine/math/random/IRandom.h"
#include "engine/math/random/Pcg32.h"
#include "engine/math/random/Random.h"
#include "engine/math/random/ScriptedRandom.h"
#include "engine/math/scalar/FloatEnvironment.h"
#include "engine/math/scalar/Mathf.h"
#include "engine/math/scalar/RtMath.h"
#include "engine/math/space/Bounds.h"
#include "engine/math/space/Mat4.h"
#include "engine/math/space/Quat.h"
#include "engine/math/space/Ray.h"
#include "engine/math/space/Rect.h"
#include "engine/math/vector/Vec2.h"
#include "engine/math/vector/Vec2Int.h"
#include "engine/math/vector/Vec3.h"
#include "engine/math/vector/Vec3Int.h"
#include "engine/math/vector/Vec4.h"
