#pragma once
// ListItemButton: one slot of the inventory bar; a click selects the item in that slot.

#include "platform/component.h"

namespace velmora {

class ListItemButton : public Component {
 public:
  int itemIndex = 0;

  // Binds the Button on this object, when it has one, to OnClick.
  void Awake() override;
  void OnClick();
};

}  // namespace velmora
