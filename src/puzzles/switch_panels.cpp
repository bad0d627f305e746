/*
 * Runs on/off switches whose shown picture decides what a press does, while inputList mirrors the
 * states for comparing and storing. The panel collects its buttons in Awake, the controls set
 * their pictures to off in theirs, and Start then draws the stored states over them. A press flips
 * picture and input together, stores the result and solves on a match.
 */
#include "puzzles/switch_panels.h"

#include <algorithm>
#include <utility>

#include "puzzles/control_picture.h"

namespace velmora {

SwitchPanel::SwitchPanel(std::string number, int switches, const std::vector<int>& onPositions)
    : PuzzlePanel(number, {"brimvale9SGMK" + number}, /*logsCheckLines=*/false, /*hasReset=*/true),
      buttonOffFileName("brimvale9_gimmick" + number + "_bt_off"),
      buttonOnFileName("brimvale9_gimmick" + number + "_bt_on"),
      answerList(static_cast<std::size_t>(switches), false),
      inputList(static_cast<std::size_t>(switches), false) {
  // Positions must lie between 1 and `switches`, as the index is not checked: position 3 sets
  // index 2.
  for (int on : onPositions) answerList[static_cast<std::size_t>(on - 1)] = true;
}

void SwitchPanel::Awake() {
  PuzzlePanel::Awake();
  InitializeInputList();
  WarnIfControlCount(buttonList.size(), answerList.size());
}

bool SwitchPanel::CheckAvailable() {
  bool match = true;
  const std::size_t n = std::min(inputList.size(), answerList.size());
  for (std::size_t i = 0; i < n; ++i)
    if (inputList[i] != answerList[i]) match = false;
  // Wrong arrangements are stored too, so progress survives closing. On a match the caller's Solve
  // removes the key afterwards.
  StoreBools(StoredKeys().front(), inputList);
  Flush();
  return match;
}

void SwitchPanel::OnButtonClick(GameObject& button) {
  if (clear) return;
  const auto position = static_cast<std::size_t>(IndexOfButton(&button));
  Image* image = PuzzleControl::ImageOf(button);
  // A picture with any name other than the off name counts as on, so the press turns it off.
  const bool turnOn = ShownPictureName(image) == buttonOffFileName;
  if (image != nullptr) ShowControlPicture(*image, turnOn ? buttonOnFileName : buttonOffFileName);
  if (position < inputList.size()) inputList[position] = turnOn;
  if (CheckAvailable()) Solve();
}

// Draws just the switches that are on, relying on the others already showing off. It does not
// check the answer; that waits for a press.
void SwitchPanel::LoadStatusFromSaveData() {
  if (!RestoreBools(StoredKeys().front(), inputList)) return;
  for (std::size_t i = 0; i < inputList.size() && i < buttonList.size(); ++i) {
    GameObject* button = buttonList[i].Get();
    Image* image = button != nullptr ? PuzzleControl::ImageOf(*button) : nullptr;
    if (image != nullptr && inputList[i]) ShowControlPicture(*image, buttonOnFileName);
  }
}

// Pictures and inputs must be cleared together, because the next press reads the picture. The keys
// are removed instead of storing a row of false values.
void SwitchPanel::OnButtonReset() {
  if (clear) return;
  for (std::size_t i = 0; i < buttonList.size(); ++i) {
    GameObject* button = buttonList[i].Get();
    if (Image* image = button != nullptr ? PuzzleControl::ImageOf(*button) : nullptr)
      ShowControlPicture(*image, buttonOffFileName);
    if (i < inputList.size()) inputList[i] = false;
  }
  RemoveStoredKeys();
}

// Without the off name here, a first press would take the switch for on and leave it off.
void SwitchControl::Awake() {
  PuzzleControl::Awake();
  auto* owner = dynamic_cast<SwitchPanel*>(panel());
  Image* image = buttonImage();
  if (owner == nullptr || image == nullptr) return;
  // Every switch starts off, whatever picture the template gives it.
  if (image->sprite) RenameShownPicture(*image, owner->buttonOffFileName);
  else ShowControlPicture(*image, owner->buttonOffFileName);
}

void SwitchControl::OnPress() {
  if (auto* owner = dynamic_cast<SwitchPanel*>(panel())) owner->OnButtonClick(*gameObject());
}

brimvale9GimmickController005Manager::brimvale9GimmickController005Manager()
    : SwitchPanel("005", 25, {3, 5, 6, 11, 12, 14, 15, 18, 22, 24}) {}
// Position 13 is the last switch and becomes index 12.
brimvale9GimmickController007Manager::brimvale9GimmickController007Manager()
    : SwitchPanel("007", 13, {3, 4, 5, 6, 9, 10, 13}) {}
brimvale9GimmickController011Manager::brimvale9GimmickController011Manager()
    : SwitchPanel("011", 12, {3, 5, 8, 11, 12}) {}

}  // namespace velmora
