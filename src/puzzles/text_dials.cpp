/*
 * Turns text buttons through a wheel of values, one wheel per row. A press derives the next value
 * from the text on the button, writes it to both inputList and the text, then compares and stores
 * all rows together. Since the text is the starting point of the next press, restoring and
 * resetting must redraw it along with inputList.
 */
#include "puzzles/text_dials.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "platform/log.h"

namespace velmora {

namespace {

std::vector<std::string> Digits() {
  std::vector<std::string> wheel;
  for (int d = 0; d <= 9; ++d) wheel.push_back(std::to_string(d));
  return wheel;
}

// Splits by char, so wheels and answers given this way need single-byte characters.
std::vector<std::string> Split(std::string_view letters) {
  std::vector<std::string> out;
  for (char c : letters) out.emplace_back(1, c);
  return out;
}

// The answer's length fixes the number of positions: "523" gives three dials, starting at 0.
TextDialPanel::Row NumberRow(std::string_view number, std::string_view answer) {
  return {Digits(), Split(answer), {}, std::vector<int>(answer.size(), 0), "brimvale9SGMK" + std::string(number), true};
}

// Takes the full key, unlike NumberRow, so that two rows of one puzzle can be stored apart.
TextDialPanel::Row LetterRow(std::string key, std::string_view wheel, std::string_view answer) {
  return {Split(wheel), Split(answer), {}, std::vector<int>(answer.size(), 0), std::move(key), false};
}

std::vector<std::string> KeysOf(const std::vector<TextDialPanel::Row>& rows) {
  std::vector<std::string> keys;
  for (const auto& row : rows) keys.push_back(row.key);
  return keys;
}

}  // namespace

// The base is initialized before `rows`, so KeysOf reads the keys before dialRows is moved from.
// Handing over every row's key lets RemoveStoredKeys cover them all.
TextDialPanel::TextDialPanel(std::string number, std::vector<Row> dialRows, bool buildsButtonList)
    : PuzzlePanel(std::move(number), KeysOf(dialRows), /*logsCheckLines=*/false, /*hasReset=*/true),
      rows(std::move(dialRows)), buildsButtonList_(buildsButtonList) {}

void TextDialPanel::Awake() {
  PuzzlePanel::Awake();
  // When this is false, the rows' own button lists must already be filled, as the count check and
  // the redraw below use them.
  if (buildsButtonList_) {
    InitializeInputList();
    rows.front().buttonList = buttonList;
  }
  for (const Row& row : rows) WarnIfControlCount(row.buttonList.size(), row.answerList.size());
  LoadStatusFromSaveData();
}

// Inputs are left unchanged. Called before Awake, the new wheel's size also becomes the limit for
// restored values.
bool TextDialPanel::SetSelectList(std::size_t row, std::vector<std::string> wheel) {
  if (row >= rows.size() || wheel.empty()) return false;
  rows[row].selectList = std::move(wheel);
  return true;
}

int TextDialPanel::GetSelectListIndexFromString(std::size_t row, std::string_view text) const {
  if (row >= rows.size()) return 0;
  const auto& wheel = rows[row].selectList;
  const auto found = std::find(wheel.begin(), wheel.end(), text);
  return found != wheel.end() ? static_cast<int>(found - wheel.begin()) : 0;
}

std::size_t TextDialPanel::RowOf(const GameObject* button) const {
  for (std::size_t r = 0; r < rows.size(); ++r)
    for (const auto& listed : rows[r].buttonList)
      if (button != nullptr && listed.Get() == button) return r;
  return 0;
}

// On the twelve-letter wheel ending in Z, Z has index 11, which is `last`, so the next value is 0,
// or A. A letter not on the wheel counts as index 0 and moves to 1.
int TextDialPanel::NextValue(const Row& row, std::string_view shown) const {
  const int last = static_cast<int>(row.selectList.size()) - 1;
  int current = 0;
  if (row.numeric) {
    // A text that is no number counts as 0, like a letter that is not on the wheel.
    const auto result = std::from_chars(shown.data(), shown.data() + shown.size(), current);
    // The whole text must parse: "4x" counts as 0 and steps to 1, and so does an empty text.
    if (result.ec != std::errc() || result.ptr != shown.data() + shown.size()) current = 0;
  } else {
    // The row's index comes from its address, so `row` must be an element of `rows`, never a copy.
    current = GetSelectListIndexFromString(static_cast<std::size_t>(&row - rows.data()), shown);
  }
  return current >= 0 && current < last ? current + 1 : 0;
}

// An index off the wheel gives an empty text. Number rows are not checked here; NextValue and the
// restore limit keep them within 0 to 9.
std::string TextDialPanel::ValueText(const Row& row, int value) const {
  if (row.numeric) return std::to_string(value);
  if (value < 0 || static_cast<std::size_t>(value) >= row.selectList.size()) return {};
  return row.selectList[static_cast<std::size_t>(value)];
}

void TextDialPanel::OnButtonClick(std::size_t row, GameObject& button) {
  if (clear || row >= rows.size()) return;
  Row& dial = rows[row];
  Text* text = PuzzleControl::TextOf(button);
  const int next = NextValue(dial, text != nullptr ? std::string_view(text->text) : std::string_view());
  // Searches the row's own list, since the panel's buttonList is not filled from the children for
  // the two-row lock.
  const auto position = static_cast<std::size_t>(IndexIn(dial.buttonList, &button));
  if (position < dial.inputList.size()) dial.inputList[position] = next;
  if (text != nullptr) text->text = ValueText(dial, next);
  if (CheckAvailable()) Solve();
}

// Keeps going after a mismatch because each row still has to be stored; one flush then covers
// them. Values are compared as text: on the wheel of puzzle 009, inputs 7, 4, 6 read N, I, L.
bool TextDialPanel::CheckAvailable() {
  bool match = true;
  for (const Row& row : rows) {
    const std::size_t n = std::min(row.inputList.size(), row.answerList.size());
    for (std::size_t i = 0; i < n; ++i)
      if (ValueText(row, row.inputList[i]) != row.answerList[i]) match = false;
    StoreInts(row.key, row.inputList);
  }
  Flush();
  return match;
}

void TextDialPanel::ShowRow(const Row& row) const {
  for (std::size_t i = 0; i < row.inputList.size() && i < row.buttonList.size(); ++i) {
    GameObject* button = row.buttonList[i].Get();
    if (Text* text = button != nullptr ? PuzzleControl::TextOf(*button) : nullptr)
      text->text = ValueText(row, row.inputList[i]);
  }
}

void TextDialPanel::LoadStatusFromSaveData() {
  for (Row& row : rows) {
    // The result can be ignored: with nothing stored, the inputs keep their zeros and are drawn
    // all the same. A wheel of ten turns a stored 10 into 0.
    RestoreInts(row.key, row.inputList, static_cast<int>(row.selectList.size()));
    ShowRow(row);  // every dial shows its value, 0 too
  }
}

// Skips CheckAvailable, which would store the zeros again under the keys being removed.
void TextDialPanel::OnButtonReset() {
  if (clear) return;
  for (Row& row : rows) {
    std::fill(row.inputList.begin(), row.inputList.end(), 0);
    ShowRow(row);
  }
  RemoveStoredKeys();
}

// A recognized handler name wins over the list lookup. Row 1 on a one-row panel is turned away by
// the range check in OnButtonClick.
std::size_t TextDialControl::HandlerRow() const {
  if (onClick == "OnButtonClick2") return 1;
  if (onClick == "OnButtonClick" || onClick == "OnButtonClick1") return 0;
  const auto* owner = dynamic_cast<const TextDialPanel*>(panel());
  return owner != nullptr ? owner->RowOf(gameObject()) : 0;
}

void TextDialControl::OnPress() {
  if (auto* owner = dynamic_cast<TextDialPanel*>(panel())) owner->OnButtonClick(HandlerRow(), *gameObject());
}

brimvale9GimmickController004Manager::brimvale9GimmickController004Manager()
    : TextDialPanel("004", {NumberRow("004", "235461")}, true) {}
brimvale9GimmickController008Manager::brimvale9GimmickController008Manager()
    : TextDialPanel("008", {NumberRow("008", "523")}, true) {}
brimvale9GimmickController012Manager::brimvale9GimmickController012Manager()
    : TextDialPanel("012", {NumberRow("012", "3692")}, true) {}
brimvale9GimmickController018Manager::brimvale9GimmickController018Manager()
    : TextDialPanel("018", {NumberRow("018", "2423")}, true) {}
brimvale9GimmickController019Manager::brimvale9GimmickController019Manager()
    : TextDialPanel("019", {NumberRow("019", "53072")}, true) {}
brimvale9GimmickController009Manager::brimvale9GimmickController009Manager()
    : TextDialPanel("009", {LetterRow("brimvale9SGMK009", "ACEGIKLNPSWZ", "NIL")}, true) {}
brimvale9GimmickController016Manager::brimvale9GimmickController016Manager()
    : TextDialPanel("016", {LetterRow("brimvale9SGMK016", "ABEHIKLOSVX", "EVIL")}, true) {}
// The digits of the second row form an ordinary wheel, where index and digit coincide, so its
// solved inputs are 1, 9, 8, 6. The first row is case-sensitive and solved at 7, 3, 0, 2.
brimvale9GimmickController021Manager::brimvale9GimmickController021Manager()
    : TextDialPanel("021",
                    {LetterRow("brimvale9SGMK021", "afhosEJNRY", "Noah"),
                     LetterRow("brimvale9SGMK021S", "0123456789", "1986")},
                    false) {}

}  // namespace velmora
