#pragma once
// What solving a puzzle leads to: the game manager's unlock, written once against the few game-side steps
// it needs, with each puzzle's own consequence in its place (before or after the unlock message).
// The game manager implements PuzzleUnlockSteps and calls RunPuzzleUnlock from its UnlockItem.

#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class PuzzleUnlockSteps {
 public:
  virtual ~PuzzleUnlockSteps() = default;
  // The puzzle close-up is shown and a puzzle touch event is remembered whose entry list holds the
  // remembered index: the id of that entry (the puzzle id), else none.
  virtual std::optional<std::string> RememberedPuzzleId() = 0;
  virtual void SetGameFlag(const std::string& key, bool value) = 0;
  virtual void RefreshForPopupContents(bool removeFlag) = 0;
  // The unlock message of the puzzle record in the device language; "" when there is none.
  virtual std::string UnlockMessage(const std::string& gimmickId) = 0;
  virtual void OpenMessagePopup(const std::string& message) = 0;
  // gimmick003: the picture of the remembered entry's first linked object becomes white, alpha 0.
  virtual void HideFirstLinkedObjectPicture() = 0;
  // gimmick011: ChangeItemInPopupDialog2 + PrepareOpenItemInPopupDialog2.
  virtual void OpenSpare(const std::string& spareId) = 0;
  virtual void RemoveKeyItem(const std::string& itemId) = 0;
  // Runs the key event on the touched object's "Object" child remembered at opening.
  virtual void CallKeyEvent(const std::string& keyEventId) = 0;
  // RefreshItemAndObjectInRoom for the current room.
  virtual void RefreshCurrentRoom() = 0;
  // SaveProcess when auto-save is on.
  virtual void SaveIfAutoSave() = 0;
};

// The unlock steps in order. Does nothing (with a log line) when no puzzle is remembered or the close-up
// is no longer shown. `gimmickId` is the caller's puzzle; the remembered entry's id is the one flagged.
void RunPuzzleUnlock(PuzzleUnlockSteps& steps, std::string_view gimmickId);

}  // namespace velmora
