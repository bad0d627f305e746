#pragma once
// The gesture manager's debug overlay: eight text lines, 20 pixels apart from the top-left corner of the
// screen, 300 pixels wide, rebuilt each frame while shown. The lines live on a canvas object under the
// manager's object, made on first use.

#include <string>
#include <vector>

#include "platform/ref.h"

namespace velmora {

class GameObject;

class GestureDebugOverlay {
 public:
  static constexpr float kLineSpacingPx = 20.0f;
  static constexpr float kLineWidthPx = 300.0f;
  static constexpr float kFontSizePx = 16.0f;
  static constexpr int kSortOrder = 1000;

  void Show(GameObject& owner, const std::vector<std::string>& lines);
  void Hide();

 private:
  GameObject* Build(GameObject& owner, int lineCount);
  Ref<GameObject> root_;
};

}  // namespace velmora
