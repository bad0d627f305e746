/*
 * Holds the frame clock in one static Clock that BeginFrame advances and the getters read, so the
 * values stay the same between two BeginFrame calls, except for the scale. The totals are doubles
 * because a float past 262144 s moves in steps of 1/32 s, longer than a 1/60 s frame.
 */
#include "platform/time.h"

#include <cmath>
#include <string>

#include "platform/log.h"

namespace velmora {

namespace {
struct Clock {
  float delta = 0.0f;
  float unscaledDelta = 0.0f;
  float scale = 1.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  std::int64_t frames = 0;
};
Clock& State() {
  static Clock clock;
  return clock;
}
}  // namespace

float Time::deltaTime() { return State().delta; }
float Time::unscaledDeltaTime() { return State().unscaledDelta; }
float Time::timeScale() { return State().scale; }
float Time::time() { return static_cast<float>(State().time); }
double Time::timeAsDouble() { return State().time; }
float Time::unscaledTime() { return static_cast<float>(State().unscaledTime); }
std::int64_t Time::frameCount() { return State().frames; }

void Time::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f) {
    Debug::LogError("Time::SetTimeScale: refused " + std::to_string(scale) + "; keeping " +
                    std::to_string(State().scale));
    return;
  }
  // Takes effect at the next BeginFrame: at scale 0.5, a frame of 0.02 s then gives a delta of
  // 0.01 s. Scale 0 stops scaled time while unscaled time runs on.
  State().scale = scale;
}

void Time::BeginFrame(float unscaledDelta) {
  Clock& c = State();
  c.unscaledDelta = unscaledDelta;
  c.delta = unscaledDelta * c.scale;
  c.time += static_cast<double>(c.delta);
  c.unscaledTime += static_cast<double>(unscaledDelta);
  ++c.frames;
}

void Time::Reset() { State() = Clock{}; }

}  // namespace velmora
