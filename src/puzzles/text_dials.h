#pragma once
// Number and letter dials (puzzles 004, 008, 009, 012, 016, 018, 019) and the two-row lock (021): buttons
// whose text shows one value of a wheel. A press reads the shown text, moves one step forward (wrapping)
// and checks every row against its answer. Number dials store the digits, the others wheel indices.

#include <string>
#include <string_view>
#include <vector>

#include "puzzles/puzzle_control.h"
#include "puzzles/puzzle_panel.h"

namespace velmora {

class TextDialPanel : public PuzzlePanel {
 public:
  struct Row {
    std::vector<std::string> selectList;   // the wheel
    std::vector<std::string> answerList;   // one wheel value per position
    std::vector<Ref<GameObject>> buttonList;
    std::vector<int> inputList;            // the digit (number rows) or wheel index shown at each position
    std::string key;
    bool numeric = false;                  // reads and writes the text as a decimal digit
  };
  std::vector<Row> rows;

  void Awake() override;
  bool CheckAvailable();
  void OnButtonReset() override;
  void LoadStatusFromSaveData();
  // Index of the text in the row's wheel; 0 when it is not there.
  int GetSelectListIndexFromString(std::size_t row, std::string_view text) const;
  void OnButtonClick(std::size_t row, GameObject& button);
  // The row whose button list holds the button (the first row when none does).
  std::size_t RowOf(const GameObject* button) const;
  // Replaces a row's wheel from a template; an empty wheel is refused.
  bool SetSelectList(std::size_t row, std::vector<std::string> wheel);

 protected:
  // `buildsButtonList`: the single row takes the panel's children (all but the two-row lock).
  TextDialPanel(std::string number, std::vector<Row> dialRows, bool buildsButtonList);

 private:
  int NextValue(const Row& row, std::string_view shown) const;
  std::string ValueText(const Row& row, int value) const;
  void ShowRow(const Row& row) const;
  bool buildsButtonList_;
};

class TextDialControl : public PuzzleControl {
 public:
  // "OnButtonClick" (or "OnButtonClick1") presses the first row, "OnButtonClick2" the second; default: the
  // row that lists this button.
  std::size_t HandlerRow() const;

 protected:
  void OnPress() override;
};

#define VELMORA_TEXT_DIAL_PUZZLE(NUMBER)                                          \
  class brimvale9GimmickController##NUMBER##Manager final : public TextDialPanel { \
   public:                                                                          \
    brimvale9GimmickController##NUMBER##Manager();                                 \
  };                                                                                \
  class brimvale9GimmickController##NUMBER final : public TextDialControl {};

VELMORA_TEXT_DIAL_PUZZLE(004)
VELMORA_TEXT_DIAL_PUZZLE(008)
VELMORA_TEXT_DIAL_PUZZLE(009)
VELMORA_TEXT_DIAL_PUZZLE(012)
VELMORA_TEXT_DIAL_PUZZLE(016)
VELMORA_TEXT_DIAL_PUZZLE(018)
VELMORA_TEXT_DIAL_PUZZLE(019)
VELMORA_TEXT_DIAL_PUZZLE(021)
#undef VELMORA_TEXT_DIAL_PUZZLE

}  // namespace velmora
