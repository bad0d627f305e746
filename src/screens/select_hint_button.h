#pragma once
// SelectHintButton: one row of the hint list. Its hint and answer buttons open the detail page when
// unlocked and ask to unlock otherwise, through the dialog's controller above the row.

#include <optional>

#include "data/hint_item.h"
#include "platform/component.h"

namespace velmora {

class SelectHintController;

class SelectHintButton : public Component {
 public:
  int hintIndex = -1;
  std::optional<HintItem> hintItem;  // the record the row was built from; its marks are read from the save

  void OnClickHint();
  void OnClickAnswer();

 private:
  void OnClick(bool answer);
};

}  // namespace velmora
