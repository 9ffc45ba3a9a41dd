/*
 * Builds, reads and blends rotations kept as quaternions, with angles in degrees outside and
 * radians inside. RotateTowards measures the gap with Angle and lets Slerp cover the allowed share
 * of it.
 */
#include "engine/core/Quaternion.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;
} // namespace

// The parts hold half the angle: 90 degrees about z gives z and w of about 0.707.
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.Normalized();
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // Applied z, then x, then y, as a scene editor composes them.
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

float Quaternion::EulerZDegrees() const {
  float siny = 2.0f * (w * z + x * y);
  float cosy = 1.0f - 2.0f * (y * y + z * z);
  float deg = std::atan2(siny, cosy) * kRadToDeg;
  if (deg < 0.0f) deg += 360.0f;
  // Adding 360 to a tiny negative angle such as -0.000001 rounds to 360 itself, which must wrap to
  // 0.
  if (deg >= 360.0f) deg -= 360.0f;
  return deg;
}

void Quaternion::ToAngleAxis(float& degrees, Vector3& axis) const {
  Quaternion q = Normalized();
  float cw = std::clamp(q.w, -1.0f, 1.0f);
  degrees = 2.0f * std::acos(cw) * kRadToDeg;
  float s = std::sqrt(std::max(0.0f, 1.0f - cw * cw));
  // Without a turn the axis is undefined and s would divide by zero, so the x axis stands in.
  axis = s < 1e-6f ? Vector3{1, 0, 0} : Vector3{q.x / s, q.y / s, q.z / s};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float cosTheta = Dot(a, b);
  // A quaternion and its negative are the same rotation; flipping b takes the shorter way round.
  if (cosTheta < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  // Nearly equal rotations bring sinTheta close to zero, so a straight blend replaces the
  // division.
  if (cosTheta > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
  }
  float theta = std::acos(cosTheta);
  float sinTheta = std::sin(theta);
  float wa = std::sin((1.0f - t) * theta) / sinTheta;
  float wb = std::sin(t * theta) / sinTheta;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return 2.0f * std::acos(d) * kRadToDeg;
}

Quaternion Quaternion::RotateTowards(Quaternion a, Quaternion b, float maxDegrees) {
  float angle = Angle(a, b);
  if (angle < 1e-4f) return b;
  // With 90 degrees to go and 30 allowed, t is a third.
  return Slerp(a, b, std::min(1.0f, maxDegrees / angle));
}

} // namespace eng
