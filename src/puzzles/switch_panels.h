#pragma once
// Switch panels (puzzles 005, 007, 011): on/off switches told apart by the name of the shown picture.
// Each switch names its picture "off" when it is created; the panel restores once all switches exist
// (at its start) and is solved when exactly the answer's switches are on.

#include <string>
#include <vector>

#include "puzzles/puzzle_control.h"
#include "puzzles/puzzle_panel.h"

namespace velmora {

class SwitchPanel : public PuzzlePanel {
 public:
  std::string buttonOffFileName;
  std::string buttonOnFileName;
  std::vector<bool> answerList;
  std::vector<bool> inputList;

  void Awake() override;
  void Start() override { LoadStatusFromSaveData(); }
  bool CheckAvailable();
  void OnButtonReset() override;
  void LoadStatusFromSaveData();
  void OnButtonClick(GameObject& button);

 protected:
  // `onPositions`: the switches (1-based) that are on in the answer.
  SwitchPanel(std::string number, int switches, const std::vector<int>& onPositions);
};

class SwitchControl : public PuzzleControl {
 public:
  void Awake() override;

 protected:
  void OnPress() override;
};

class brimvale9GimmickController005Manager final : public SwitchPanel {
 public:
  brimvale9GimmickController005Manager();
};
class brimvale9GimmickController007Manager final : public SwitchPanel {
 public:
  brimvale9GimmickController007Manager();
};
class brimvale9GimmickController011Manager final : public SwitchPanel {
 public:
  brimvale9GimmickController011Manager();
};
class brimvale9GimmickController005 final : public SwitchControl {};
class brimvale9GimmickController007 final : public SwitchControl {};
class brimvale9GimmickController011 final : public SwitchControl {};

}  // namespace velmora
