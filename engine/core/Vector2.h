/*
 * Small value type with its arithmetic inline, so results come back as new vectors and only the
 * compound operators change their operand. Angles are in degrees, and equality is exact, with no
 * tolerance.
 */
#pragma once
#include <cmath>

namespace eng {

// A 2D vector of floats: positions, directions and sizes in world units or screen pixels.
struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr bool operator==(const Vector2&) const = default;

  float Length() const { return std::sqrt(x * x + y * y); }
  constexpr float SquaredLength() const { return x * x + y * y; }
  Vector2 Normalized() const {
    float len = Length();
    // Too short a vector has no reliable direction, so it gives zero instead of dividing by almost
    // nothing; callers cannot count on length 1.
    return len > 1e-6f ? Vector2{x / len, y / len} : Vector2{};
  }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
  // t is not clamped: from 0 to 10, t = 1.5 gives 15.
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  // Signed angle in degrees from a to b, counter-clockwise positive.
  static float SignedAngle(Vector2 a, Vector2 b) {
    // The cross product supplies the sign: (1, 0) to (0, 1) is atan2(1, 0), or 90 degrees, and
    // swapping the two gives -90.
    return std::atan2(a.x * b.y - a.y * b.x, Dot(a, b)) * 57.29577951308232f;
  }
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }

} // namespace eng
