#pragma once
// The one clock of the frame. The engine sets it at the start of each frame from the backend's clock.

#include <cstdint>

namespace velmora {

class Time {
 public:
  static float deltaTime();           // scaled seconds of this frame
  static float unscaledDeltaTime();   // real seconds of this frame
  static float timeScale();
  // Negative or non-finite values are refused with a log line.
  static void SetTimeScale(float scale);
  static float time();                // scaled seconds since start
  static double timeAsDouble();       // the same, for due-time comparisons
  static float unscaledTime();
  static std::int64_t frameCount();   // frames begun so far

  // Engine side.
  static void BeginFrame(float unscaledDelta);
  static void Reset();
};

}  // namespace velmora
