#pragma once
// Tile swap (puzzle 020): a first press selects a tile (drawn half transparent), a second press swaps the
// two tiles' places. The arrangement (the place of each tile) is stored after every press.

#include <vector>

#include "puzzles/puzzle_control.h"
#include "puzzles/puzzle_panel.h"

namespace velmora {

class brimvale9GimmickController020Manager final : public PuzzlePanel {
 public:
  static constexpr Color kSelectedColor{1.0f, 1.0f, 1.0f, 0.6f};
  std::vector<int> inputList = {0, 1, 2, 3, 4};  // place of each tile, by tile; template field
  std::vector<int> answerList = {1, 3, 0, 4, 2};
  Ref<GameObject> selectedButton;
  int selectedIndex = 0;

  brimvale9GimmickController020Manager();
  void Awake() override;
  void OnButtonClick(GameObject& tile);
  void changeButtonStatus(GameObject& tile, int index);
  bool CheckAvailable();
  void LoadStatusFromSaveData();
  // Whether `places` is an arrangement of these tiles: each place 0 .. n-1 exactly once.
  static bool IsArrangement(const std::vector<int>& places, std::size_t n);
};

class brimvale9GimmickController020 final : public PuzzleControl {
 protected:
  void OnPress() override;
};

}  // namespace velmora
