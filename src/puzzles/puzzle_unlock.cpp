/*
 * Turns a solved puzzle into its game-side results through calls on PuzzleUnlockSteps, holding no
 * state of its own. The remembered id drives the whole sequence of flag, refresh, message and
 * save, and is compared with fixed ids to pick the extra steps around the message.
 */
#include "puzzles/puzzle_unlock.h"

#include <array>

#include "platform/log.h"

namespace velmora {

namespace {

bool RefreshesRoom(const std::string& id) {
  static constexpr std::array<std::string_view, 5> kIds = {"gimmick003", "gimmick006", "gimmick007", "gimmick008",
                                                          "gimmick021"};
  for (std::string_view known : kIds)
    if (id == known) return true;
  return false;
}

// Before the unlock message.
void RunStepBeforeMessage(PuzzleUnlockSteps& steps, const std::string& id) {
  if (id == "gimmick003") steps.HideFirstLinkedObjectPicture();
  if (id == "gimmick011") {
    steps.RefreshForPopupContents(true);
    steps.OpenSpare("spare027");
  }
}

// After the unlock message.
void RunStepAfterMessage(PuzzleUnlockSteps& steps, const std::string& id) {
  if (id == "gimmick013") steps.CallKeyEvent("ke027");
  if (id == "gimmick017") steps.RemoveKeyItem("item048");
  if (id == "gimmick021") {
    steps.RemoveKeyItem("item052");
    steps.CallKeyEvent("ke041S");
  }
}

}  // namespace

// Without a remembered id this returns before the flag is set, so nothing is saved either. If the
// caller passes gimmick005 while gimmick007 is remembered, gimmick007 is flagged and its room
// refresh runs.
void RunPuzzleUnlock(PuzzleUnlockSteps& steps, std::string_view gimmickId) {
  const std::optional<std::string> remembered = steps.RememberedPuzzleId();
  if (!remembered) {
    Debug::Log("UnlockItem(" + std::string(gimmickId) + "): the puzzle close-up is not open; nothing unlocked");
    return;
  }
  const std::string& id = *remembered;
  if (id != gimmickId)
    Debug::LogWarning("UnlockItem(" + std::string(gimmickId) + "): the open puzzle is " + id + "; unlocking " + id);
  steps.SetGameFlag(id, true);
  steps.RefreshForPopupContents(true);
  const std::string message = steps.UnlockMessage(id);
  RunStepBeforeMessage(steps, id);
  if (!message.empty()) steps.OpenMessagePopup(message);
  RunStepAfterMessage(steps, id);
  if (RefreshesRoom(id)) steps.RefreshCurrentRoom();
  // Last, so the flag and the consequences above are in place before the save.
  steps.SaveIfAutoSave();
}

}  // namespace velmora
