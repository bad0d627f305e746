#pragma once
// The two cameras: the main camera that draws the game and the effect camera above it. Orthographic, looking
// down -z at `position`, showing `orthographicSize` world units above and below its centre; the viewport is a
// normalised rectangle of the screen (0..1, lower-left origin). Screen points are window pixels, origin
// lower-left, y up (Screen::width() x Screen::height()).

#include "platform/math.h"

namespace velmora {

class Camera {
 public:
  static Camera& Main();
  static Camera& Effect();

  Vector3 position{0.0f, 0.0f, -10.0f};
  float orthographicSize = Design::kOrthographicSize;
  Rect viewport{0.0f, 0.0f, 1.0f, 1.0f};
  bool enabled = true;

  // Width / height of the viewport in pixels.
  float aspect() const;
  // Screen pixel -> world point (z of the result = screen.z + camera z, as the usual engines do).
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // The part of the world the camera shows.
  Rect VisibleWorldRect() const;
  // The viewport in screen pixels.
  Rect PixelRect() const;
  // Shows the whole 750 x 1334 design screen: half-height 5, raised on screens taller than the design.
  void FitDesignScreen();

  // Both cameras back to their defaults (tests, scene resets).
  static void ResetAll();
};

}  // namespace velmora
