#pragma once
// How opaque each pixel of a picture is, decoded from its PNG bytes: for checks that compare what a picture
// shows with what answers a tap there (the hotspot check of the scripted runs), without a renderer.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/sprite.h"

namespace velmora {

struct PictureAlpha {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> alpha;  // row by row from the top, 0 = clear, 255 = opaque

  std::uint8_t At(int x, int y) const {
    return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

// Nothing, with a log line, when the sprite has no bytes or they do not decode.
std::optional<PictureAlpha> DecodePictureAlpha(const Sprite& sprite);

}  // namespace velmora
