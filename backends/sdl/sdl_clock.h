#pragma once
// Frame time: real time between frames for a window (capped, so a stall such as a dragged window does not
// jump every timer at once), or a fixed 1/60 s for headless runs, which must be repeatable.

#include <cstdint>

#include "platform/backend.h"

namespace velmora {

class SdlClock final : public ClockService {
 public:
  static constexpr float kFixedStep = 1.0f / 60.0f;
  static constexpr float kMaxStep = 0.25f;

  explicit SdlClock(bool fixedStep) : fixed_(fixedStep) {}
  float NextFrameDelta() override;

 private:
  bool fixed_;
  std::uint64_t last_ = 0;
};

}  // namespace velmora
