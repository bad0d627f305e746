#pragma once
// No pixels: counts the frames presented and hands each draw list to an optional observer (a test, or the
// screenshot writer of the window backend).

#include <functional>

#include "platform/backend.h"

namespace velmora {

class HeadlessVideo final : public VideoService {
 public:
  void Present(const DrawList& list) override {
    ++presentedFrames;
    if (onPresent) onPresent(list);
  }
  int presentedFrames = 0;
  std::function<void(const DrawList&)> onPresent;
};

}  // namespace velmora
