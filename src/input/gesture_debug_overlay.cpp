/*
 * Shows a list of strings as text objects under an owner and keeps those objects between frames.
 * Show builds them when none exist or the line count has changed, then rewrites every position and
 * text; Hide only deactivates the root, so the next Show can reuse it. The reference in root_ is
 * what links the calls.
 */
#include "input/gesture_debug_overlay.h"

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/text.h"

namespace velmora {

void GestureDebugOverlay::Show(GameObject& owner, const std::vector<std::string>& lines) {
  GameObject* root = root_.Get();
  if (root == nullptr || root->childCount() != static_cast<int>(lines.size())) {
    if (root != nullptr) GameObject::Destroy(root);
    root = Build(owner, static_cast<int>(lines.size()));
  }
  root->SetActive(true);
  // Pinned to the screen's top-left corner, wherever the camera looks.
  const Rect visible = Camera::Main().VisibleWorldRect();
  const float step = Design::PixelsToUnits(kLineSpacingPx);
  const float width = Design::PixelsToUnits(kLineWidthPx);
  for (int i = 0; i < root->childCount(); ++i) {
    GameObject* line = root->GetChild(i);
    line->transform().SetPosition({visible.x + width * 0.5f, visible.yMax() - step * (static_cast<float>(i) + 0.5f), 0.0f});
    if (auto* text = line->GetComponent<Text>()) text->text = lines[static_cast<size_t>(i)];
  }
}

void GestureDebugOverlay::Hide() {
  if (GameObject* root = root_.Get()) root->SetActive(false);
}

GameObject* GestureDebugOverlay::Build(GameObject& owner, int lineCount) {
  GameObject* root = GameObject::Create("GestureDebugOverlay", &owner);
  root->AddComponent<Canvas>()->sortOrder = kSortOrder;
  for (int i = 0; i < lineCount; ++i) {
    GameObject* line = GameObject::Create("Line" + std::to_string(i), root);
    line->transform().size = {Design::PixelsToUnits(kLineWidthPx), Design::PixelsToUnits(kLineSpacingPx)};
    auto* text = line->AddComponent<Text>();
    text->fontSize = kFontSizePx;
    text->alignment = TextAnchor::UpperLeft;
    text->wrap = false;
  }
  // Without this reference the next Show would find no root and build a second one.
  root_ = root->ref();
  return root;
}

}  // namespace velmora
