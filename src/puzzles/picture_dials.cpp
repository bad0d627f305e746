/*
 * Keeps a row of picture dials as indices and judges it by picture names. A control's press goes
 * through Handler to the panel's OnButtonClick, which derives the next index from the shown
 * sprite's name, updates inputList and the image, then calls CheckAvailable to save and compare
 * the row, and Solve on a match. inputList, answerList and selectLists share one position order
 * with buttonList.
 */
#include "puzzles/picture_dials.h"

#include <algorithm>
#include <utility>

#include "platform/log.h"
#include "puzzles/control_picture.h"

namespace velmora {

namespace {
// The order of the suffixes is the cycling order and gives the saved indices their meaning, so
// reordering a list changes what a stored row shows.
std::vector<std::string> Names(std::string_view prefix, std::initializer_list<std::string_view> suffixes) {
  std::vector<std::string> names;
  for (std::string_view suffix : suffixes) names.push_back(std::string(prefix) + std::string(suffix));
  return names;
}
}  // namespace

// Every position starts with the same picture list, and the answer's length sets the number of
// dials. Members initialise in declaration order: selectLists reads answer.size() before the move,
// and inputList then has to ask answerList.
PictureDialPanel::PictureDialPanel(std::string number, const std::vector<std::string>& pictures,
                                   std::vector<std::string> answer)
    : PuzzlePanel(number, {"brimvale9SGMK" + number}, /*logsCheckLines=*/true, /*hasReset=*/true),
      selectLists(answer.size(), pictures), answerList(std::move(answer)), inputList(answerList.size(), 0) {}

void PictureDialPanel::Awake() {
  PuzzlePanel::Awake();
  InitializeInputList();
  WarnIfControlCount(buttonList.size(), answerList.size());
  // Comes last because it fills inputList and shows pictures through buttonList.
  LoadStatusFromSaveData();
}

bool PictureDialPanel::SetSelectList(int k, std::vector<std::string> list) {
  // An empty list is refused because OnButtonClick reads an entry of the list without checking its
  // size.
  if (k < 1 || k > static_cast<int>(selectLists.size()) || list.empty()) return false;
  selectLists[static_cast<std::size_t>(k - 1)] = std::move(list);
  return true;
}

// Anything out of range gives an empty name, which matches no real answer name.
std::string PictureDialPanel::PictureAt(std::size_t position, int index) const {
  if (position >= selectLists.size()) return {};
  const auto& list = selectLists[position];
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return {};
  return list[static_cast<std::size_t>(index)];
}

int PictureDialPanel::GetSelectListIndexFromString(std::string_view name) const {
  for (const auto& list : selectLists) {
    const auto found = std::find(list.begin(), list.end(), name);
    if (found != list.end()) return static_cast<int>(found - list.begin());
  }
  return 0;
}

bool PictureDialPanel::CheckAvailable() {
  bool match = true;
  for (std::size_t i = 0; i < answerList.size(); ++i)
    if (i >= inputList.size() || PictureAt(i, inputList[i]) != answerList[i]) match = false;
  // The row is saved after every check, right or wrong, so an unfinished attempt can be restored.
  StoreInts(StoredKeys().front(), inputList);
  Flush();
  return match;
}

void PictureDialPanel::OnButtonClick(int k, GameObject& button) {
  if (clear) return;
  if (k < 1 || k > static_cast<int>(selectLists.size())) {
    Debug::LogWarning(LogName() + ": no handler OnButtonClick" + std::to_string(k) + "; press ignored");
    return;
  }
  Image* image = PuzzleControl::ImageOf(button);
  const auto& list = selectLists[static_cast<std::size_t>(k - 1)];
  // A name found in no list, or no picture at all, counts as index 0, so the first press shows
  // entry 1.
  const int current = GetSelectListIndexFromString(ShownPictureName(image));
  // Wraps after the last entry: with three pictures the index runs 0, 1, 2, 0.
  const int next = current < static_cast<int>(list.size()) - 1 ? current + 1 : 0;
  // The index comes from list k but is read back through the list at the button's position, so
  // both need the same order. A negative position turns into a huge number and fails the bounds
  // test.
  const auto position = static_cast<std::size_t>(IndexOfButton(&button));
  if (position < inputList.size()) inputList[position] = next;
  if (image != nullptr) ShowControlPicture(*image, list[static_cast<std::size_t>(next)]);
  if (CheckAvailable()) Solve();
}

void PictureDialPanel::LoadStatusFromSaveData() {
  // The shortest list gives the limit, as an index below it fits every list: sizes 3, 3 and 4 give
  // 3. At least one select list must exist, since the result is dereferenced.
  const int limit = static_cast<int>(std::min_element(selectLists.begin(), selectLists.end(),
                                                      [](const auto& a, const auto& b) { return a.size() < b.size(); })
                                         ->size());
  if (!RestoreInts(StoredKeys().front(), inputList, limit)) return;
  for (std::size_t i = 0; i < inputList.size() && i < buttonList.size(); ++i) {
    GameObject* button = buttonList[i].Get();
    Image* image = button != nullptr ? PuzzleControl::ImageOf(*button) : nullptr;
    if (image != nullptr && inputList[i] != 0) ShowControlPicture(*image, PictureAt(i, inputList[i]));
  }
}

void PictureDialPanel::OnButtonReset() {
  if (clear) return;
  for (std::size_t i = 0; i < inputList.size() && i < buttonList.size(); ++i) {
    GameObject* button = buttonList[i].Get();
    Image* image = button != nullptr ? PuzzleControl::ImageOf(*button) : nullptr;
    // Unlike a restore, a reset does draw entry 0, because the dial may be showing a later
    // picture.
    if (image != nullptr) ShowControlPicture(*image, PictureAt(i, 0));
    inputList[i] = 0;
  }
  // With the stored row gone, the next load has no old attempt to bring back.
  RemoveStoredKeys();
}

int PictureDialControl::Handler() const {
  constexpr std::string_view kPrefix = "OnButtonClick";
  if (onClick.starts_with(kPrefix)) {
    const std::string digits = onClick.substr(kPrefix.size());
    // Exactly one digit from 1 to 9 counts: "OnButtonClick3" gives 3, while "OnButtonClick12" and
    // "OnButtonClick0" fall back to the position. Without a panel the result is 1.
    if (digits.size() == 1 && digits[0] >= '1' && digits[0] <= '9') return digits[0] - '0';
  }
  const PuzzlePanel* owner = panel();
  return (owner != nullptr ? owner->IndexOfButton(gameObject()) : 0) + 1;
}

void PictureDialControl::OnButtonClick(int k) {
  // The cast yields null for a missing panel or one of another type, and the press is then
  // dropped.
  if (auto* owner = dynamic_cast<PictureDialPanel*>(panel())) owner->OnButtonClick(k, *gameObject());
}

// Five dials over three pictures; the solving indices are 2, 1, 2, 0, 1.
brimvale9GimmickController001Manager::brimvale9GimmickController001Manager()
    : PictureDialPanel("001", Names("brimvale9_gimmick001_bt_", {"s", "m", "l"}),
                       Names("brimvale9_gimmick001_bt_", {"l", "m", "l", "s", "m"})) {}

// Solving indices: 3, 4, 0, 2, 1.
brimvale9GimmickController010Manager::brimvale9GimmickController010Manager()
    : PictureDialPanel("010", Names("brimvale9_gimmick010_bt_", {"eye", "l_ear", "mouth", "nose", "r_ear"}),
                       Names("brimvale9_gimmick010_bt_", {"nose", "r_ear", "eye", "mouth", "l_ear"})) {}

// Solving indices: 1, 3, 0, 2.
brimvale9GimmickController014Manager::brimvale9GimmickController014Manager()
    : PictureDialPanel("014", Names("brimvale9_gimmick014_bt_", {"d", "c", "b", "a"}),
                       Names("brimvale9_gimmick014_bt_", {"c", "a", "d", "b"})) {}

// Six dials share four pictures, so answers repeat; the solving indices are 2, 0, 1, 3, 3, 1.
brimvale9GimmickController017Manager::brimvale9GimmickController017Manager()
    : PictureDialPanel("017", Names("brimvale9_gimmick017_bt_", {"d", "l", "u", "r"}),
                       Names("brimvale9_gimmick017_bt_", {"u", "d", "l", "r", "r", "l"})) {}

}  // namespace velmora
