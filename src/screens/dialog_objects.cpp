/*
 * Gives the dialogs helpers for finding, showing, sliding, scrolling and labelling scene objects.
 * They keep no state and accept a missing object, which only SetText reports.
 */
#include "screens/dialog_objects.h"

#include "platform/log.h"
#include "platform/math.h"
#include "platform/scroll_rect.h"
#include "platform/text.h"

namespace velmora::DialogObjects {

GameObject* FindDescendant(GameObject* root, std::string_view name) {
  if (root == nullptr) return nullptr;
  // Each child is tested before its own subtree, and that subtree before the next sibling; root
  // itself is not tested.
  for (const auto& child : root->children()) {
    if (child->name() == name) return child.get();
    if (GameObject* found = FindDescendant(child.get(), name)) return found;
  }
  return nullptr;
}

void SetShown(GameObject* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

void SetShown(const Ref<GameObject>& object, bool shown) { SetShown(object.Get(), shown); }

void SlidePages(const Ref<GameObject>& view, int pages) {
  GameObject* object = view.Get();
  if (object == nullptr) return;
  // Relative to where the view stands: -1 moves it 750 design pixels to the left and a later 1
  // brings it back, so an unpaired call leaves the view displaced.
  object->transform().localPosition.x += Design::PixelsToUnits(kPageSlidePixels) * static_cast<float>(pages);
}

namespace {
ScrollRect* ScrollOf(const Ref<GameObject>& view) {
  GameObject* object = view.Get();
  return object != nullptr ? object->GetComponent<ScrollRect>() : nullptr;
}
}  // namespace

void ScrollToTop(const Ref<GameObject>& view) {
  if (ScrollRect* scroll = ScrollOf(view)) {
    // Movement left over from a drag would otherwise carry the page away from the end set next.
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(1.0f);
  }
}

void ScrollToBottom(const Ref<GameObject>& view) {
  if (ScrollRect* scroll = ScrollOf(view)) {
    scroll->StopMovement();
    scroll->SetVerticalNormalizedPosition(0.0f);
  }
}

bool SetText(GameObject* root, std::string_view path, const std::string& text, std::string_view who) {
  GameObject* object = root != nullptr ? root->FindPath(path) : nullptr;
  Text* label = object != nullptr ? object->GetComponent<Text>() : nullptr;
  if (label == nullptr) {
    Debug::LogWarning(std::string(who) + ": no text at \"" + std::string(path) + "\"");
    return false;
  }
  label->text = text;
  return true;
}

}  // namespace velmora::DialogObjects
