/*
 * Provides the small arithmetic that positions, rectangles, blends and pixel conversions are built
 * from. Operators return new values and only the compound assignments change their object, so
 * everything can be passed and stored by copy. A Vector2 widens to a Vector3 on its own, while the
 * way back needs an explicit xy() that drops z. Rect stores a corner and a size, and its far edges
 * and centre are computed on each call.
 */
#pragma once
// Plain value types of the one coordinate frame: world units, origin at the screen centre, y up.

#include <cmath>

namespace velmora {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  // There is no test for zero: the components become infinite or NaN, so a length that may be zero
  // has to be checked before dividing by it.
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  // Compares components exactly. Results of different calculations can differ by rounding, and
  // Mathf::Approximately per component suits those better.
  constexpr bool operator==(const Vector2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 One() { return {1.0f, 1.0f}; }
};

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
  // Implicit, so a Vector2 can be passed wherever a Vector3 is expected; z then becomes 0,
  // whatever depth the target had before.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: mirrors the usual implicit widening

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  constexpr Vector2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
};

// x, y = lower-left corner; width and height extend right and up.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // All four edges count as inside, so a point on the shared edge of two touching rectangles is in
  // both. A negative width or height contains nothing.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  constexpr bool operator==(const Rect&) const = default;
  // The rectangle of the given size centred on `centre`.
  static constexpr Rect FromCenter(Vector2 centre, Vector2 size) {
    // Centre (1, 2) with size (4, 2) gives the corner (-1, 1), and xMax() and yMax() are then both
    // 3.
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
  }
};

namespace Mathf {
inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float Deg2Rad = kPi / 180.0f;
inline constexpr float Rad2Deg = 180.0f / kPi;
constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
// Needs lo <= hi. The lower limit is tested first, so Clamp(5, 10, 0) returns 10. NaN fails both
// tests and comes back unchanged.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Unclamped: tweens with overshooting easings need values past the ends.
constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
// The tolerance is absolute, not relative. Near 1000 neighbouring floats are about 6e-5 apart, so
// the default epsilon accepts only equal values there; pass a larger one for large numbers.
inline bool Approximately(float a, float b, float epsilon = 1e-5f) { return std::fabs(a - b) <= epsilon; }
}  // namespace Mathf

// The design screen and its pixel scale.
namespace Design {
inline constexpr float kWidth = 750.0f;
inline constexpr float kHeight = 1334.0f;
inline constexpr float kPixelsPerUnit = 133.4f;
// Half the screen height in units: 667 / 133.4 = 5, so the visible height is 10 units and y runs
// from -5 to 5.
inline constexpr float kOrthographicSize = kHeight * 0.5f / kPixelsPerUnit;  // 5 world units
// Converts a length, not a screen position: 266.8 pixels become 2 units, and no offset for the
// centred origin is applied.
constexpr float PixelsToUnits(float px) { return px / kPixelsPerUnit; }
constexpr float UnitsToPixels(float units) { return units * kPixelsPerUnit; }
}  // namespace Design

}  // namespace velmora
