#pragma once
// A clock that advances exactly 1/60 s per frame, so every test run sees the same times.

#include "platform/backend.h"

namespace velmora {

class HeadlessClock final : public ClockService {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;
  float NextFrameDelta() override { return kFrameSeconds; }
};

}  // namespace velmora
