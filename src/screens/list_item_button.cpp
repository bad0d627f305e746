/*
 * Forwards clicks on its object's Button to the dialog host as a slot index; the Ref makes a click
 * do nothing once the component is gone.
 */
#include "screens/list_item_button.h"

#include "platform/button.h"
#include "platform/game_object.h"
#include "screens/dialog_host.h"

namespace velmora {

void ListItemButton::Awake() {
  if (Button* button = gameObject()->GetComponent<Button>()) {
    Ref<ListItemButton> self(this);
    button->onClick.AddListener([self] {
      if (ListItemButton* slot = self.Get()) slot->OnClick();
    });
  }
}

void ListItemButton::OnClick() { DialogHost::Current().TouchItemInList(itemIndex); }

}  // namespace velmora
