#pragma once
// Drives the engine without a window: installs the headless services on a fresh engine, steps frames or game
// seconds, and plays pointer input through the real input path (the backend's input service, then the frame
// step). Tapping an object by path aims at the centre of the object on screen, found with the main camera.
// One runner at a time; the destructor resets the engine and removes the services.

#include <optional>
#include <string_view>

#include "backends/headless/headless_audio.h"
#include "backends/headless/headless_clock.h"
#include "backends/headless/headless_device.h"
#include "backends/headless/headless_input.h"
#include "backends/headless/headless_video.h"
#include "platform/math.h"

namespace velmora {

class GameObject;

class HeadlessRunner {
 public:
  // The screen starts at the design size, 750 x 1334 pixels. `video`, when given, is installed in place of the
  // pixel-less video (the program's scripted runs draw their screenshots through the real renderer).
  HeadlessRunner() : HeadlessRunner(nullptr) {}
  explicit HeadlessRunner(VideoService* video);
  ~HeadlessRunner();
  HeadlessRunner(const HeadlessRunner&) = delete;
  HeadlessRunner& operator=(const HeadlessRunner&) = delete;

  void StepFrames(int frames);
  // Enough 1/60 s frames to cover `seconds` of unscaled time (at least one when seconds > 0).
  void StepSeconds(float seconds);

  // Each of these takes one frame.
  void PointerDown(Vector2 screenPoint);
  void PointerMove(Vector2 screenPoint);
  void PointerUp(Vector2 screenPoint);
  void PressBack();
  // Down on one frame, up on the next.
  void TapAt(Vector2 screenPoint);
  // Down at `from`, `moveFrames` moves along the line, up at `to`.
  void Drag(Vector2 from, Vector2 to, int moveFrames = 5);

  // The on-screen point of the centre of the active object at `path` (as GameObject::Find takes it), or
  // nothing (with a log line) when there is no such object or its centre is off the screen.
  std::optional<Vector2> ScreenPointOf(std::string_view path) const;
  // The same for an object in hand (`what` names it in the log line).
  static std::optional<Vector2> ScreenPointOf(const GameObject& object, std::string_view what);
  // Taps that point; false when there was nothing to tap.
  bool TapObject(std::string_view path);

  void SetLanguage(std::string_view language) { device_.language = language; }
  void SetScreenSize(int width, int height);

  HeadlessAudio& audio() { return audio_; }
  HeadlessDevice& device() { return device_; }
  HeadlessInput& input() { return input_; }
  HeadlessVideo& video() { return video_; }

 private:
  HeadlessVideo video_;
  HeadlessInput input_;
  HeadlessAudio audio_;
  HeadlessClock clock_;
  HeadlessDevice device_;
};

}  // namespace velmora
