#pragma once
// Picture dials (puzzles 001, 010, 014, 017): a row of buttons, each cycling through a list of pictures.
// A press reads the shown picture's name, moves to the next picture of its handler's list and checks the
// row against the answer names. Positions at index 0 keep their template picture on restore.

#include <string>
#include <string_view>
#include <vector>

#include "puzzles/puzzle_control.h"
#include "puzzles/puzzle_panel.h"

namespace velmora {

class PictureDialPanel : public PuzzlePanel {
 public:
  std::vector<std::vector<std::string>> selectLists;  // selectList1 ... selectListN
  std::vector<std::string> answerList;
  std::vector<int> inputList;

  void Awake() override;
  bool CheckAvailable();
  void OnButtonReset() override;
  void LoadStatusFromSaveData();
  // Index of the name in the first select list holding it; 0 when none does.
  int GetSelectListIndexFromString(std::string_view name) const;
  // Handler k (1-based) pressed on `button`.
  void OnButtonClick(int k, GameObject& button);
  // Replaces the select list k (1-based) from a template; an empty list is refused.
  bool SetSelectList(int k, std::vector<std::string> list);

 protected:
  PictureDialPanel(std::string number, const std::vector<std::string>& pictures, std::vector<std::string> answer);

 private:
  std::string PictureAt(std::size_t position, int index) const;
};

class PictureDialControl : public PuzzleControl {
 public:
  // Handler k works with the k-th select list; `onClick` "OnButtonClick<k>", default: the button's position + 1.
  int Handler() const;
  void OnButtonClick(int k);

 protected:
  void OnPress() override { OnButtonClick(Handler()); }
};

class brimvale9GimmickController001Manager final : public PictureDialPanel {
 public:
  brimvale9GimmickController001Manager();
};
class brimvale9GimmickController010Manager final : public PictureDialPanel {
 public:
  brimvale9GimmickController010Manager();
};
class brimvale9GimmickController014Manager final : public PictureDialPanel {
 public:
  brimvale9GimmickController014Manager();
};
class brimvale9GimmickController017Manager final : public PictureDialPanel {
 public:
  brimvale9GimmickController017Manager();
};
class brimvale9GimmickController001 final : public PictureDialControl {};
class brimvale9GimmickController010 final : public PictureDialControl {};
class brimvale9GimmickController014 final : public PictureDialControl {};
class brimvale9GimmickController017 final : public PictureDialControl {};

}  // namespace velmora
