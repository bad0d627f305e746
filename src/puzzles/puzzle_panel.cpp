/*
 * Carries a puzzle from its solving input to the host's unlock, and moves control states between
 * the panels and the preferences. Solve deletes the stored keys and starts a countdown, which
 * StepSolveDelay advances on each Update until Unlock runs; FinishPendingSolve takes the same exit
 * early. The steps share clear, spaceTime and unlocked_, where unlocked_ keeps the host from being
 * called twice. A family that overrides Update has to keep calling StepSolveDelay, or the
 * countdown stands still.
 */
#include "puzzles/puzzle_panel.h"

#include <utility>

#include "persistence/preference_arrays.h"
#include "platform/button.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/time.h"
#include "puzzles/puzzle_host.h"

namespace velmora {

PuzzlePanel::PuzzlePanel(std::string number, std::vector<std::string> storedKeys, bool logsCheckLines,
                         bool hasReset)
    : number_(std::move(number)), storedKeys_(std::move(storedKeys)), logsCheckLines_(logsCheckLines),
      hasReset_(hasReset) {}

void PuzzlePanel::Awake() {
  if (!hasReset_) return;
  GameObject* button = resetButton.Get();
  if (button == nullptr) return;
  Button* control = button->GetComponent<Button>();
  if (control == nullptr) {
    Debug::LogWarning(LogName() + ": reset button " + button->path() + " has no Button; reset not bound");
    return;
  }
  // The listener holds a Ref instead of this, and looks the panel up at each click; when the
  // lookup yields null, the click does nothing. OnButtonReset is virtual, so the family's own
  // reset runs.
  Ref<Component> self = ref();
  control->onClick.AddListener([self] {
    if (auto* panel = dynamic_cast<PuzzlePanel*>(self.Get())) panel->OnButtonReset();
  });
}

void PuzzlePanel::GameClear() {
  clear = true;
  spaceTime = spaceLimitTime;
}

void PuzzlePanel::InitializeInputList() {
  // Clearing first lets the list be rebuilt without doubling its entries.
  buttonList.clear();
  for (const auto& child : gameObject()->children()) buttonList.emplace_back(child.get());
}

int PuzzlePanel::IndexIn(const std::vector<Ref<GameObject>>& list, const GameObject* button) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (button != nullptr && list[i].Get() == button) return static_cast<int>(i);
  // 0 also stands for the first position, so a caller cannot tell a missing or null button from
  // the first one.
  return 0;
}

int PuzzlePanel::IndexOfButton(const GameObject* button) const { return IndexIn(buttonList, button); }

void PuzzlePanel::Solve() {
  // The test is on unlocked_, not clear: a repeat during the delay runs through again and restarts
  // the countdown.
  if (unlocked_) return;
  if (logsCheckLines_) Debug::Log(LogName() + " チェックOK");
  RemoveStoredKeys();
  clear = true;
  spaceTime = spaceLimitTime;
  PuzzleHost::Current().PlaySoundEffect("se_gimmick");
}

void PuzzlePanel::StepSolveDelay() {
  if (!clear || unlocked_) return;
  // Scaling by spaceLimitTime makes the delay one second whatever the limit is: from 0.7, a frame
  // of 0.1 s takes off 0.07, so ten such frames use it up. The resting value 1.0 lies above the
  // limit and is not counted down, so setting clear alone starts nothing.
  if (spaceTime <= spaceLimitTime) spaceTime -= spaceLimitTime * Time::deltaTime();
  if (spaceTime > 0.0f) return;
  Unlock();
}

bool PuzzlePanel::FinishPendingSolve() {
  if (!clear || unlocked_) return false;
  Unlock();
  return true;
}

void PuzzlePanel::Unlock() {
  spaceTime = 1.0f;
  // Set before the host is called, so that a call back into Solve or FinishPendingSolve from there
  // returns at once.
  unlocked_ = true;
  PuzzleHost::Current().UnlockItem(GimmickId());
  if (logsCheckLines_) Debug::Log(LogName() + " クリア");
}

void PuzzlePanel::RemoveStoredKeys() {
  if (storedKeys_.empty()) return;
  Preferences& store = Preferences::Current();
  for (const std::string& key : storedKeys_) store.DeleteKey(key);
  // One flush after the loop covers all the deletions.
  Flush();
}

void PuzzlePanel::StoreInts(std::string_view key, const std::vector<int>& values) const {
  PreferenceArrays::SetIntArray(Preferences::Current(), key, values);
}

void PuzzlePanel::StoreBools(std::string_view key, const std::vector<bool>& values) const {
  PreferenceArrays::SetBoolArray(Preferences::Current(), key, values);
}

void PuzzlePanel::Flush() {
  Preferences& store = Preferences::Current();
  if (store.File().empty()) return;  // the empty stand-in store before start-up keeps nothing
  if (!store.Save()) Debug::LogError("Puzzle state could not be made durable");
}

void PuzzlePanel::WarnIfControlCount(std::size_t controls, std::size_t expected) const {
  if (controls == expected) return;
  Debug::LogWarning(LogName() + ": the template has " + std::to_string(controls) + " controls where the answer has " +
                    std::to_string(expected) + " positions");
}

// An empty stored array counts as nothing stored and leaves the values untouched. With three
// values, limit 5 and stored {2, 7}, the result is 2, then 0 for the out-of-range 7, and the third
// value stays as it was; the return is still true.
bool PuzzlePanel::RestoreInts(std::string_view key, std::vector<int>& values, int limit) const {
  const std::vector<int> stored = PreferenceArrays::GetIntArray(Preferences::Current(), key);
  if (stored.empty()) return false;
  if (stored.size() != values.size())
    Debug::LogWarning(LogName() + ": stored " + std::string(key) + " holds " + std::to_string(stored.size()) +
                      " entries instead of " + std::to_string(values.size()) + "; using what fits");
  for (std::size_t i = 0; i < values.size() && i < stored.size(); ++i) {
    const bool inRange = stored[i] >= 0 && stored[i] < limit;
    if (!inRange)
      Debug::LogWarning(LogName() + ": stored " + std::string(key) + "[" + std::to_string(i) + "] = " +
                        std::to_string(stored[i]) + " is out of range; shown as 0");
    values[i] = inRange ? stored[i] : 0;
  }
  return true;
}

bool PuzzlePanel::RestoreBools(std::string_view key, std::vector<bool>& values) const {
  const std::vector<bool> stored = PreferenceArrays::GetBoolArray(Preferences::Current(), key);
  if (stored.empty()) return false;
  if (stored.size() != values.size())
    Debug::LogWarning(LogName() + ": stored " + std::string(key) + " holds " + std::to_string(stored.size()) +
                      " entries instead of " + std::to_string(values.size()) + "; using what fits");
  // Stopping at the shorter length keeps both accesses in bounds; positions beyond the stored
  // entries keep their present value.
  for (std::size_t i = 0; i < values.size() && i < stored.size(); ++i) values[i] = stored[i];
  return true;
}

}  // namespace velmora
