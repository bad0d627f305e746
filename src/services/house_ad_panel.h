#pragma once
// The full-screen panel of a house interstitial or rewarded advert: a shade that takes every press, the
// advert picture and a close button in the upper right corner.

#include <functional>
#include <memory>

#include "platform/game_object.h"
#include "platform/sprite.h"

namespace velmora {

class HouseAdPanel {
 public:
  static constexpr float kPictureWidthPx = 600.0f;
  static constexpr float kPictureHeightPx = 900.0f;

  // The panel object, last child of `root`; its close button runs `onClose`, a tap on the picture `onTap`.
  static GameObject* Build(GameObject& root, std::string_view name, std::shared_ptr<const Sprite> picture,
                           std::function<void()> onClose, std::function<void()> onTap);
  // The close button of a panel (for the wiring of tests and scripts): "<panel>/CloseButton".
  static constexpr std::string_view kCloseButton = "CloseButton";
};

}  // namespace velmora
