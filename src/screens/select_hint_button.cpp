#include "screens/select_hint_button.h"

#include "platform/game_object.h"
#include "screens/dialog_host.h"
#include "screens/select_hint_controller.h"

namespace velmora {

void SelectHintButton::OnClickHint() { OnClick(false); }

void SelectHintButton::OnClickAnswer() { OnClick(true); }

void SelectHintButton::OnClick(bool answer) {
  DialogHost::Current().PlaySoundEffect("se_button1");
  SelectHintController* controller = gameObject()->GetComponentInParent<SelectHintController>();
  if (controller == nullptr || !hintItem) return;
  // The save's record, not the row's copy: a new game replaces the list and an unlock marks the save.
  const HintItem* record = controller->HintRecordAt(hintIndex);
  if (record == nullptr || record->hintId != hintItem->hintId) return;
  const bool unlocked = answer ? record->unlockAnswer : record->unlockHint;
  if (unlocked) {
    controller->RefreshDetailView(*record, answer);
  } else if (answer) {
    controller->DisplayMessageForUnlockAnswer(*record, hintIndex);
  } else {
    controller->DisplayMessageForUnlockHint(*record, hintIndex);
  }
}

}  // namespace velmora
