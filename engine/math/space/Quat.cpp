/*
 * Builds rotations from angles, axes, directions and matrices, reads them back as angles, and
 * blends or compares them. The sensitive steps run in double and are narrowed to float at the end.
 * Since q and -q are the same rotation, blending flips one input when the dot product is negative
 * and Angle takes its absolute value. Degenerate input, such as a zero axis or direction, falls
 * back to identity.
 */
#include "engine/math/space/Quat.h"

#include <algorithm>
#include <cmath>

#include "engine/math/scalar/Mathf.h"

namespace eng {
namespace {

// Wraps degrees into [0, 360) in double, then to float without landing on 360.
float Wrap360(double deg) {
  // fmod keeps the sign, so -30 becomes 330. A tiny negative angle such as -1e-12 ends just under
  // 360 in double but rounds to 360 as a float, hence the last check.
  double r = std::fmod(deg, 360.0);
  if (r < 0) r += 360.0;
  float f = static_cast<float>(r);
  if (f >= 360.f) f = 0.f;
  return f;
}

// Quaternion of an orthonormal rotation matrix given by rows.
Quat FromMatrix(double m00, double m01, double m02, double m10, double m11, double m12, double m20, double m21,
                double m22) {
  double qx, qy, qz, qw;
  double trace = m00 + m11 + m22;
  // Each branch takes its square root for a component that is large enough to divide by; a fixed
  // choice would divide by almost zero for some rotations. A half turn about x has trace -1 and
  // m00 = 1, so s = 4, qx = 1 and qw = 0.
  if (trace > 0) {
    double s = std::sqrt(trace + 1.0) * 2.0;
    qw = 0.25 * s;
    qx = (m21 - m12) / s;
    qy = (m02 - m20) / s;
    qz = (m10 - m01) / s;
  } else if (m00 > m11 && m00 > m22) {
    double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
    qw = (m21 - m12) / s;
    qx = 0.25 * s;
    qy = (m01 + m10) / s;
    qz = (m02 + m20) / s;
  } else if (m11 > m22) {
    double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
    qw = (m02 - m20) / s;
    qx = (m01 + m10) / s;
    qy = 0.25 * s;
    qz = (m12 + m21) / s;
  } else {
    double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
    qw = (m10 - m01) / s;
    qx = (m02 + m20) / s;
    qy = (m12 + m21) / s;
    qz = 0.25 * s;
  }
  double n = std::sqrt(qx * qx + qy * qy + qz * qz + qw * qw);
  return {static_cast<float>(qx / n), static_cast<float>(qy / n), static_cast<float>(qz / n),
          static_cast<float>(qw / n)};
}

}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.normalized();
  if (n.sqrMagnitude() == 0) return identity;
  // Converts to radians and halves in one factor, because q v q^-1 applies the half angle twice.
  double half = static_cast<double>(degrees) * (3.14159265358979323846 / 360.0);
  float s = static_cast<float>(std::sin(half));
  return {n.x * s, n.y * s, n.z * s, static_cast<float>(std::cos(half))};
}

Quat Quat::Euler(float x, float y, float z) {
  return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}

Vec3 Quat::eulerAngles() const {
  double qx = x, qy = y, qz = z, qw = w;
  double n = qx * qx + qy * qy + qz * qz + qw * qw;
  if (n == 0 || !std::isfinite(n)) return Vec3::zero;
  // Dividing by the squared length makes the matrix entries right for a quaternion that is not
  // unit length.
  double s = 2.0 / n;
  // Rotation matrix entries needed for R = Ry * Rx * Rz.
  double m00 = 1 - s * (qy * qy + qz * qz);
  double m01 = s * (qx * qy - qw * qz);
  double m02 = s * (qx * qz + qw * qy);
  double m10 = s * (qx * qy + qw * qz);
  double m11 = 1 - s * (qx * qx + qz * qz);
  double m12 = s * (qy * qz - qw * qx);
  double m22 = 1 - s * (qx * qx + qy * qy);
  constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;
  // m12 is -sin(x). Rounding can push it slightly past 1, where asin would return NaN.
  double sx = std::clamp(-m12, -1.0, 1.0);
  double ex, ey, ez;
  // Beyond this limit, about 0.06 degrees from vertical, the entries used for y and z all carry a
  // factor cos(x) near zero, and atan2 would return noise.
  if (std::fabs(sx) < 0.9999995) {
    ex = std::asin(sx);
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  } else {
    // Looking straight up or down: y and z turn about the same axis; put it
    // all in y.
    ex = sx > 0 ? 3.14159265358979323846 / 2 : -3.14159265358979323846 / 2;
    // Looking along x = 90 only y - z can be recovered, and along x = -90 only y + z: Euler(90,
    // 50, 20) reads back as (90, 30, 0).
    ey = sx > 0 ? std::atan2(m01, m00) : std::atan2(-m01, m00);
    ez = 0;
  }
  return {Wrap360(ex * kRad2Deg), Wrap360(ey * kRad2Deg), Wrap360(ez * kRad2Deg)};
}

void Quat::ToAngleAxis(float& degrees, Vec3& axis) const {
  Quat q = normalized();
  double cw = std::clamp(static_cast<double>(q.w), -1.0, 1.0);
  double angle = 2.0 * std::acos(cw);
  // Sine of the half angle, the length of the vector part. When it is nearly zero the axis is
  // undefined, so a zero turn about right is reported.
  double s = std::sqrt(std::max(0.0, 1.0 - cw * cw));
  if (s < 1e-6) {
    degrees = 0;
    axis = Vec3::right;
    return;
  }
  // The angle can exceed 180 when w is negative: w = -0.5 gives 240 degrees.
  degrees = static_cast<float>(angle * (180.0 / 3.14159265358979323846));
  axis = Vec3(static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s));
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.normalized();
  if (f.sqrMagnitude() == 0) return identity;
  Vec3 r = Vec3::Cross(up, f).normalized();
  if (r.sqrMagnitude() == 0) {
    // Up is parallel to forward: any right works; take the shortest turn.
    return FromToRotation(Vec3::forward, f);
  }
  // f and r are perpendicular unit vectors, so u needs no normalising.
  Vec3 u = Vec3::Cross(f, r);
  // Columns are the rotated x (right), y (up) and z (forward) axes.
  return FromMatrix(r.x, u.x, f.x, r.y, u.y, f.y, r.z, u.z, f.z);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  Vec3 a = from.normalized(), b = to.normalized();
  if (a.sqrMagnitude() == 0 || b.sqrMagnitude() == 0) return identity;
  float d = Vec3::Dot(a, b);
  if (d >= 1.f - 1e-6f) return identity;
  // For opposite directions the cross product and 1 + d both vanish. Any perpendicular axis serves
  // for the half turn; up replaces right when `a` lies along right.
  if (d <= -1.f + 1e-6f) {
    Vec3 axis = Vec3::Cross(Vec3::right, a);
    if (axis.sqrMagnitude() < 1e-6f) axis = Vec3::Cross(Vec3::up, a);
    return AngleAxis(180.f, axis);
  }
  Vec3 c = Vec3::Cross(a, b);
  // (cross, 1 + dot) is the wanted quaternion scaled by twice the cosine of the half angle, so
  // normalising finishes it without trigonometry.
  return Normalize({c.x, c.y, c.z, 1.f + d});
}

Quat Quat::Normalize(Quat q) {
  float n = std::sqrt(Dot(q, q));
  // Epsilon is the smallest positive float, so this catches only a length of exactly zero.
  if (n < Mathf::Epsilon) return identity;
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Quat Quat::Lerp(Quat a, Quat b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quat Quat::LerpUnclamped(Quat a, Quat b, float t) {
  if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
  return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quat Quat::Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quat Quat::SlerpUnclamped(Quat a, Quat b, float t) {
  double ax = a.x, ay = a.y, az = a.z, aw = a.w;
  double bx = b.x, by = b.y, bz = b.z, bw = b.w;
  double na = std::sqrt(ax * ax + ay * ay + az * az + aw * aw);
  double nb = std::sqrt(bx * bx + by * by + bz * bz + bw * bw);
  if (na == 0 || nb == 0) return identity;
  // Both inputs are brought to unit length so that c is the cosine of the angle between them.
  ax /= na;
  ay /= na;
  az /= na;
  aw /= na;
  bx /= nb;
  by /= nb;
  bz /= nb;
  bw /= nb;
  double c = ax * bx + ay * by + az * bz + aw * bw;
  if (c < 0) {
    c = -c;
    bx = -bx;
    by = -by;
    bz = -bz;
    bw = -bw;
  }
  double wa, wb;
  // Nearly equal rotations make sin(theta) too small to divide by; linear weights are accurate
  // enough there.
  if (c > 0.9999995) {
    wa = 1.0 - t;
    wb = t;
  } else {
    double theta = std::acos(c);
    double sn = std::sin(theta);
    wa = std::sin((1.0 - t) * theta) / sn;
    wb = std::sin(t * theta) / sn;
  }
  double rx = wa * ax + wb * bx, ry = wa * ay + wb * by, rz = wa * az + wb * bz, rw = wa * aw + wb * bw;
  double n = std::sqrt(rx * rx + ry * ry + rz * rz + rw * rw);
  return {static_cast<float>(rx / n), static_cast<float>(ry / n), static_cast<float>(rz / n),
          static_cast<float>(rw / n)};
}

// For rotations 90 degrees apart and a limit of 30, t is 1/3. The cap at 1 prevents overshoot, but
// a negative limit gives a negative t and turns away from `to`.
Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0) return to;
  return SlerpUnclamped(from, to, std::min(1.f, maxDegrees / angle));
}

float Quat::Angle(Quat a, Quat b) {
  float d = std::min(std::fabs(Dot(a, b)), 1.f);
  // Treats turns below about 0.16 degrees as equal, which also makes RotateTowards finish exactly
  // on `to`. Both inputs must be unit length.
  if (d > 0.999999f) return 0;
  return static_cast<float>(std::acos(static_cast<double>(d)) * 2.0 * (180.0 / 3.14159265358979323846));
}

// Applies the same matrix as Mat4::Rotate without building it; keep the two formulas in step.
Vec3 operator*(Quat q, Vec3 v) {
  float x2 = q.x * 2.f, y2 = q.y * 2.f, z2 = q.z * 2.f;
  float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  return {(1.f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
          (xy + wz) * v.x + (1.f - (xx + zz)) * v.y + (yz - wx) * v.z,
          (xz - wy) * v.x + (yz + wx) * v.y + (1.f - (xx + yy)) * v.z};
}

}  // namespace eng
