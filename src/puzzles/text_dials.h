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

class brimvale9GimmickController004Manager final : public TextDialPanel {
 public:
  brimvale9GimmickController004Manager();
};
class brimvale9GimmickController008Manager final : public TextDialPanel {
 public:
  brimvale9GimmickController008Manager();
};
class brimvale9GimmickController009Manager final : public TextDialPanel {
 public:
  brimvale9GimmickController009Manager();
};
class brimvale9GimmickController012Manager final : public TextDialPanel {
 public:
  brimvale9GimmickController012Manager();
};
class brimvale9GimmickController016Manager final : public TextDialPanel {
 public:
  brimvale9GimmickController016Manager();
};
class brimvale9GimmickController018Manager final : public TextDialPanel {
 public:
  brimvale9GimmickController018Manager();
};
class brimvale9GimmickController019Manager final : public TextDialPanel {
 public:
  brimvale9GimmickController019Manager();
};
class brimvale9GimmickController021Manager final : public TextDialPanel {
 public:
  brimvale9GimmickController021Manager();
};
class brimvale9GimmickController004 final : public TextDialControl {};
class brimvale9GimmickController008 final : public TextDialControl {};
class brimvale9GimmickController009 final : public TextDialControl {};
class brimvale9GimmickController012 final : public TextDialControl {};
class brimvale9GimmickController016 final : public TextDialControl {};
class brimvale9GimmickController018 final : public TextDialControl {};
class brimvale9GimmickController019 final : public TextDialControl {};
class brimvale9GimmickController021 final : public TextDialControl {};

}  // namespace velmora
