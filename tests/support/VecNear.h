/*
 * Compares a vector with an expected one, letting each component differ by up to a tolerance, and
 * describes both when they do not match.
 */
#pragma once
// Component-wise closeness of vectors, reported per component on failure.
//
//   EXPECT_THAT(m.MultiplyPoint(p), test_support::VecNear(expected));
//   EXPECT_THAT(pos, test_support::VecNear({1, 2, 3}, 1e-3f));

#include <gmock/gmock.h>

#include <cmath>
#include <ostream>

#include "engine/math/vector/Vec3.h"

namespace test_support {

MATCHER_P2(VecNearMatcher, want, tol,
           "is within " + ::testing::PrintToString(tol) + " of (" + ::testing::PrintToString(want.x) + ", " +
               ::testing::PrintToString(want.y) + ", " + ::testing::PrintToString(want.z) + ")") {
  const eng::Vec3 got = arg;
  *result_listener << "which is (" << got.x << ", " << got.y << ", " << got.z << ")";
  // The bound is inclusive, and a NaN component fails because NaN <= tol is false.
  return std::fabs(got.x - want.x) <= tol && std::fabs(got.y - want.y) <= tol && std::fabs(got.z - want.z) <= tol;
}

// Taking a Vec3 here lets callers pass a braced list such as {1, 2, 3}, which the matcher's
// template parameters could not deduce.
inline auto VecNear(eng::Vec3 want, float tol = 1e-4f) { return VecNearMatcher(want, tol); }

}  // namespace test_support
