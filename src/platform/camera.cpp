/*
 * Maps points between window pixels and world units for two process-wide cameras. Both directions
 * express a point as a fraction of one rectangle, the viewport in pixels or the visible world
 * area, and apply that fraction to the other. Both rectangles are worked out from the current
 * Screen size on each call.
 */
#include "platform/camera.h"

#include "platform/screen.h"

namespace velmora {

namespace {
Camera& MainCamera() {
  static Camera camera;
  return camera;
}
Camera& EffectCamera() {
  static Camera camera;
  return camera;
}
}  // namespace

Camera& Camera::Main() { return MainCamera(); }
Camera& Camera::Effect() { return EffectCamera(); }

Rect Camera::PixelRect() const {
  const auto w = static_cast<float>(Screen::width());
  const auto h = static_cast<float>(Screen::height());
  return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::aspect() const {
  const Rect px = PixelRect();
  // A viewport without height counts as square, which avoids a division by zero.
  return px.height > 0.0f ? px.width / px.height : 1.0f;
}

Rect Camera::VisibleWorldRect() const {
  const float halfH = orthographicSize;
  const float halfW = orthographicSize * aspect();
  return {position.x - halfW, position.y - halfH, halfW * 2.0f, halfH * 2.0f};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Rect px = PixelRect();
  const Rect world = VisibleWorldRect();
  // A viewport without extent maps to the middle of the view.
  const float nx = px.width > 0.0f ? (screen.x - px.x) / px.width : 0.5f;
  const float ny = px.height > 0.0f ? (screen.y - px.y) / px.height : 0.5f;
  return {world.x + nx * world.width, world.y + ny * world.height, screen.z + position.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Rect px = PixelRect();
  const Rect visible = VisibleWorldRect();
  const float nx = visible.width > 0.0f ? (world.x - visible.x) / visible.width : 0.5f;
  const float ny = visible.height > 0.0f ? (world.y - visible.y) / visible.height : 0.5f;
  return {px.x + nx * px.width, px.y + ny * px.height, world.z - position.z};
}

void Camera::FitDesignScreen() {
  orthographicSize = Design::kOrthographicSize;
  const auto w = static_cast<float>(Screen::width());
  const auto h = static_cast<float>(Screen::height());
  const float designRatio = Design::kHeight / Design::kWidth;
  const float screenRatio = h / w;
  if (screenRatio < designRatio) return;  // wider screens keep the full design height
  // Growing the height by this factor keeps the design width in view: at 1000 x 2000 the ratio is
  // 2 against about 1.779, so 5 becomes about 5.62 and the half-width stays about 2.81.
  orthographicSize *= screenRatio / designRatio;
  viewport = {0.0f, 0.0f, 1.0f, 1.0f};
}

// Assigns in place, so references from Main() and Effect() stay valid.
void Camera::ResetAll() {
  MainCamera() = Camera{};
  EffectCamera() = Camera{};
}

}  // namespace velmora
