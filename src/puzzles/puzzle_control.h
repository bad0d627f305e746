#pragma once
// PuzzleControl: a button of a puzzle panel. It finds its panel on its parent when it is created and binds
// the Button on its own object to its handler. `onClick` (template field) names the handler where a
// family has several ("OnButtonClick1" ...); empty means the family's default.

#include <string>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/ref.h"
#include "platform/text.h"

namespace velmora {

class PuzzlePanel;

class PuzzleControl : public Component {
 public:
  // Template fields.
  std::string onClick;
  Ref<GameObject> buttonImageObject;  // where the picture element sits; default: this object, else a child

  void Awake() override;

  PuzzlePanel* panel() const;
  // The picture element that shows the control's state.
  Image* buttonImage() const;
  // The button's picture element: the control's configured one, else its own Image, else its first child Image.
  static Image* ImageOf(const GameObject& button);
  // The first text element on the button or its children (inactive ones too).
  static Text* TextOf(const GameObject& button);

 protected:
  // Runs when the bound Button clicks.
  virtual void OnPress() = 0;

 private:
  Ref<Component> panel_;
};

}  // namespace velmora
