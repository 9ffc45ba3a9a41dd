/*
 * The three-axis counterpart of Vector2, with the same exact equality and unclamped Lerp. The two
 * convert into each other: a Vector2 becomes a Vector3 implicitly, and xy() goes back by dropping
 * z.
 */
#pragma once
#include "engine/core/Vector2.h"

namespace eng {

// A 3D vector: object positions carry a z used for drawing order; scales have three axes.
struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // Not explicit, so a Vector2 can be passed where a Vector3 is expected; its z is then 0, which
  // replaces the depth of whatever it is assigned to.
  constexpr Vector3(Vector2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}

  constexpr Vector2 xy() const { return {x, y}; }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vector3&) const = default;

  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  Vector3 Normalized() const {
    float len = Length();
    // As in Vector2, a length of 1e-6 or less gives the zero vector.
    return len > 1e-6f ? *this / len : Vector3{};
  }
  // Multiplies axis by axis: (1, 2, 3) with (2, 2, 0) gives (2, 4, 0).
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    // The order of the operands matters: x cross y is (0, 0, 1), y cross x is (0, 0, -1).
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

} // namespace eng
