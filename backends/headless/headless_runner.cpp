/*
 * Plays the engine frame by frame under the caller's control. Each pointer or key method queues
 * one input step and then steps the engine once, so with an empty queue that frame consumes the
 * step; taps and drags are built from these methods. Tapping by path first resolves the object to
 * a screen point and sends no input if that fails.
 */
#include "backends/headless/headless_runner.h"

#include <cmath>
#include <string>

#include "platform/backend.h"
#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/screen.h"

namespace velmora {

HeadlessRunner::HeadlessRunner(VideoService* video) {
  Engine::Reset();
  // The services are pointers to this object's members, so the runner must outlive their use. When
  // the caller supplies a video service, `video_` is not installed and its frame count stays at 0.
  Backend::Install(BackendServices{video != nullptr ? video : &video_, &input_, &audio_, &clock_, &device_});
}

HeadlessRunner::~HeadlessRunner() {
  // Resetting comes first, while the services are still installed for anything that calls them
  // during teardown.
  Engine::Reset();
  Backend::Uninstall();
}

void HeadlessRunner::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Engine::Step();
}

void HeadlessRunner::StepSeconds(float seconds) {
  // Written as a negation so that NaN returns here too, before the cast to int.
  if (!(seconds > 0.0f)) return;
  // The small slack keeps 0.5 s at exactly 30 frames despite float rounding.
  StepFrames(static_cast<int>(std::ceil(seconds / HeadlessClock::kFrameSeconds - 1e-3f)));
}

void HeadlessRunner::PointerDown(Vector2 screenPoint) {
  input_.Queue(HeadlessInput::Action::Down, screenPoint);
  Engine::Step();
}

void HeadlessRunner::PointerMove(Vector2 screenPoint) {
  input_.Queue(HeadlessInput::Action::Move, screenPoint);
  Engine::Step();
}

void HeadlessRunner::PointerUp(Vector2 screenPoint) {
  input_.Queue(HeadlessInput::Action::Up, screenPoint);
  Engine::Step();
}

void HeadlessRunner::PressBack() {
  input_.Queue(HeadlessInput::Action::Back);
  Engine::Step();
}

void HeadlessRunner::TapAt(Vector2 screenPoint) {
  PointerDown(screenPoint);
  PointerUp(screenPoint);
}

void HeadlessRunner::Drag(Vector2 from, Vector2 to, int moveFrames) {
  PointerDown(from);
  for (int i = 1; i <= moveFrames; ++i) {
    // Dividing by moveFrames + 1 keeps the moves strictly between the ends: 5 moves land at 1/6 to
    // 5/6 of the way, and the release covers the rest, 7 frames in all.
    const float t = static_cast<float>(i) / static_cast<float>(moveFrames + 1);
    PointerMove(from + (to - from) * t);
  }
  PointerUp(to);
}

std::optional<Vector2> HeadlessRunner::ScreenPointOf(std::string_view path) const {
  GameObject* object = GameObject::Find(path);
  if (object == nullptr) {
    Debug::LogError("HeadlessRunner: no active object at '" + std::string(path) + "' to tap");
    return std::nullopt;
  }
  return ScreenPointOf(*object, path);
}

std::optional<Vector2> HeadlessRunner::ScreenPointOf(const GameObject& object, std::string_view what) {
  // Both this point and the queued input use a lower-left origin, so no flip is needed.
  const Vector2 point = Camera::Main().WorldToScreenPoint(object.transform().position()).xy();
  const Rect screen{0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  if (!screen.Contains(point)) {
    Debug::LogError("HeadlessRunner: '" + std::string(what) + "' is off the screen");
    return std::nullopt;
  }
  return point;
}

bool HeadlessRunner::TapObject(std::string_view path) {
  const std::optional<Vector2> point = ScreenPointOf(path);
  if (!point) return false;
  TapAt(*point);
  return true;
}

void HeadlessRunner::SetScreenSize(int width, int height) { Screen::SetSize(width, height); }

}  // namespace velmora
