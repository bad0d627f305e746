#pragma once
// Blinks a picture every 0.3 s while started.

#include "visual/picture_blinker.h"

namespace velmora {

class ImageBlinker : public PictureBlinker {
 public:
  static constexpr float kDefaultInterval = 0.3f;
  ImageBlinker() : PictureBlinker(kDefaultInterval) {}

  void startBlinck() { StartBlinking(); }
  void stopBlinck() { StopBlinking(); }
};

}  // namespace velmora
