#pragma once
// PuzzlePanel: what every puzzle panel shares. The solved flag and the one-second solve delay, the button
// list, the stored keys (written through the preference array encodings and flushed on every write), the
// solve itself and the reset button binding. Families derive from it and keep their own state.

#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/ref.h"

namespace velmora {

class PuzzlePanel : public Component {
 public:
  bool clear = false;
  float spaceTime = 1.0f;
  float spaceLimitTime = 0.7f;
  std::vector<Ref<GameObject>> buttonList;
  // Template field: the reset button, bound to OnButtonReset when the puzzle has a reset.
  Ref<GameObject> resetButton;

  void Awake() override;
  void Update() override { StepSolveDelay(); }

  bool GetClearStatus() const { return clear; }
  // Sets `clear` and starts the delay; no sound, stored keys untouched.
  void GameClear();
  // A solve still waiting for its delay is unlocked now, so that closing the close-up within the second
  // keeps the answer. True when it unlocked; false when there was nothing pending.
  bool FinishPendingSolve();
  // Puzzles without a reset ignore it.
  virtual void OnButtonReset() {}
  // The button list from the panel's direct children, in child order.
  virtual void InitializeInputList();
  // Position of the object in the button list: the first match, 0 when it is not there.
  int IndexOfButton(const GameObject* button) const;
  static int IndexIn(const std::vector<Ref<GameObject>>& list, const GameObject* button);

  // "gimmick001", and "GimmickController001" for the log lines.
  std::string GimmickId() const { return "gimmick" + number_; }
  std::string LogName() const { return "GimmickController" + number_; }
  const std::vector<std::string>& StoredKeys() const { return storedKeys_; }

 protected:
  // `number` is the puzzle's three digits; `storedKeys` its preference keys (none for the unstored ones).
  PuzzlePanel(std::string number, std::vector<std::string> storedKeys, bool logsCheckLines = false,
              bool hasReset = false);

  // The solve: check line, stored keys removed and flushed, clear, the delay, "se_gimmick". Once the unlock has
  // been called it does nothing, so a late repeat (a column arriving after the unlock) cannot unlock twice.
  void Solve();
  bool UnlockCalled() const { return unlocked_; }
  void StepSolveDelay();
  void Unlock();
  void RemoveStoredKeys();
  void StoreInts(std::string_view key, const std::vector<int>& values) const;
  void StoreBools(std::string_view key, const std::vector<bool>& values) const;
  static void Flush();
  // A layout with another number of controls than the answer has positions is logged; what fits still works.
  void WarnIfControlCount(std::size_t controls, std::size_t expected) const;
  // Copies a stored array over `values`, keeping its length: entries outside [0, limit) become 0 and a
  // length that differs is logged. False when nothing is stored.
  bool RestoreInts(std::string_view key, std::vector<int>& values, int limit) const;
  bool RestoreBools(std::string_view key, std::vector<bool>& values) const;

 private:
  std::string number_;
  std::vector<std::string> storedKeys_;
  bool logsCheckLines_;
  bool hasReset_;
  bool unlocked_ = false;
};

}  // namespace velmora
