#pragma once
// Small scene steps the two-page dialogs share: find a part by name, show or hide, slide a page pair,
// scroll a page to an end, set a label.

#include <string>
#include <string_view>

#include "platform/game_object.h"
#include "platform/ref.h"

namespace velmora::DialogObjects {

// A two-page dialog slides its content by the design width.
inline constexpr float kPageSlidePixels = 750.0f;

// The first object named `name` under `root` (depth first, active or not); nullptr when none.
GameObject* FindDescendant(GameObject* root, std::string_view name);
void SetShown(const Ref<GameObject>& object, bool shown);
void SetShown(GameObject* object, bool shown);
// Moves `view` by `pages` page widths along x (negative: to the left).
void SlidePages(const Ref<GameObject>& view, int pages);
// Scrolls the scroll view on `view` to its top or bottom end; nothing without one.
void ScrollToTop(const Ref<GameObject>& view);
void ScrollToBottom(const Ref<GameObject>& view);
// The Text at `path` under `root`; false (logged with `who`) when there is none.
bool SetText(GameObject* root, std::string_view path, const std::string& text, std::string_view who);

}  // namespace velmora::DialogObjects
