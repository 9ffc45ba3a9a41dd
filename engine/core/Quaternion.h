#pragma once
#include <cmath>

#include "engine/core/Vector3.h"

namespace eng {

// A rotation. The game turns things about the z axis (seen from above), so euler z and angle-axis
// helpers are the common entry points; slerp gives smooth turning.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion Identity() { return {}; }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  static Quaternion EulerZ(float degrees) { return AngleAxis(degrees, {0, 0, 1}); }
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  // Shortest-path spherical interpolation, t clamped to 0..1.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  // Turns from a towards b by at most maxDegrees.
  static Quaternion RotateTowards(Quaternion a, Quaternion b, float maxDegrees);
  static float Angle(Quaternion a, Quaternion b);
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  // Composition, turning a vector and normalising are on every transform's hot path: inline.
  Quaternion operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vector3 operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  Quaternion Inverse() const { return {-x, -y, -z, w}; }
  Quaternion Normalized() const {
    float len = std::sqrt(x * x + y * y + z * z + w * w);
    if (len < 1e-9f) return Identity();
    return {x / len, y / len, z / len, w / len};
  }
  // The rotation about z in degrees, in [0, 360).
  float EulerZDegrees() const;
  void ToAngleAxis(float& degrees, Vector3& axis) const;
  bool operator==(const Quaternion&) const = default;
};

} // namespace eng
