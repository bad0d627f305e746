/*
 * Links a button to the puzzle panel on its parent object. Awake stores the panel and routes
 * clicks to OnPress, which derived controls implement; they reach the panel and their picture
 * through the accessors here.
 */
#include "puzzles/puzzle_control.h"

#include "platform/button.h"
#include "platform/log.h"
#include "puzzles/puzzle_panel.h"

namespace velmora {

void PuzzleControl::Awake() {
  GameObject* parent = gameObject()->parent();
  // A missing panel is not fatal: the click is still bound, so derived controls must test panel()
  // for null.
  if (PuzzlePanel* found = parent != nullptr ? parent->GetComponent<PuzzlePanel>() : nullptr) panel_ = found;
  else Debug::LogWarning("Puzzle control " + gameObject()->path() + " has no panel on its parent; it does nothing");
  Button* button = gameObject()->GetComponent<Button>();
  if (button == nullptr) return;  // pressed by code only
  Ref<Component> self = ref();
  button->onClick.AddListener([self] {
    if (auto* control = dynamic_cast<PuzzleControl*>(self.Get())) control->OnPress();
  });
}

PuzzlePanel* PuzzleControl::panel() const { return dynamic_cast<PuzzlePanel*>(panel_.Get()); }

Image* PuzzleControl::buttonImage() const { return ImageOf(*gameObject()); }

Image* PuzzleControl::ImageOf(const GameObject& button) {
  // A configured object without an Image does not end the search; the button's own Image is tried
  // next.
  if (const auto* control = button.GetComponent<PuzzleControl>())
    if (GameObject* configured = control->buttonImageObject.Get())
      if (Image* image = configured->GetComponent<Image>()) return image;
  if (Image* own = button.GetComponent<Image>()) return own;
  return button.GetComponentInChildren<Image>(true);
}

Text* PuzzleControl::TextOf(const GameObject& button) { return button.GetComponentInChildren<Text>(true); }

}  // namespace velmora
