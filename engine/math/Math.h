#pragma once
// Everything in engine/math: vectors, quaternions, matrices, colours, shapes,
// rounding rules, curves and random numbers.

#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/FloatEnvironment.h"
#include "engine/math/IRandom.h"
#include "engine/math/Keyframe.h"
#include "engine/math/Mat4.h"
#include "engine/math/Mathf.h"
#include "engine/math/Pcg32.h"
#include "engine/math/Quat.h"
#include "engine/math/Random.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/RtMath.h"
#include "engine/math/ScriptedRandom.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec2Int.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec3Int.h"
#include "engine/math/Vec4.h"
