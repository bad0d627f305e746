#pragma once
// Blinks the header's room arrows: every 0.6 s while started.

#include "visual/picture_blinker.h"

namespace velmora {

class ArrowBlinker : public PictureBlinker {
 public:
  static constexpr float kDefaultInterval = 0.6f;
  ArrowBlinker() : PictureBlinker(kDefaultInterval) {}

  void startBlick() { StartBlinking(); }
  void stopBlick() { StopBlinking(); }
};

}  // namespace velmora
