#pragma once
// Press-order buttons (puzzles 002, 006, 015): the panel collects the identities of the pressed buttons and
// compares them with the answer once it holds as many. A wrong sequence flashes every button red for half a
// second and starts a new sequence; nothing is stored.

#include <optional>
#include <string>
#include <vector>

#include "puzzles/puzzle_control.h"
#include "puzzles/puzzle_panel.h"

namespace velmora {

class PressOrderPanel : public PuzzlePanel {
 public:
  std::optional<std::vector<std::string>> inputList;  // absent after the solving sequence
  std::vector<std::string> answerList;
  std::vector<std::string> selectList;  // 002 and 006: the buttons' picture names
  bool blinkFlag = false;

  void Start() override { InitializeInputList(); }
  // Starts an empty press list (these panels keep no button list).
  void InitializeInputList() override { inputList.emplace(); }
  bool CheckAvailable() const;
  // A press of the button whose identity is `identity`.
  void OnButtonClick(const std::string& identity);
  // The identity of a button: its picture's name (002, 006) or its picture object's name (015).
  std::string IdentityOf(const PuzzleControl& control) const;

 protected:
  PressOrderPanel(std::string number, std::vector<std::string> answer, std::vector<std::string> buttons,
                  bool identityIsObjectName);

 private:
  bool identityIsObjectName_;
};

class PressOrderControl : public PuzzleControl {
 public:
  static constexpr Color kFlashColor{0.5f, 0.0f, 0.0f, 0.5f};
  float allTimeOut = 0.5f;
  float allTimeElapsed = 0.0f;
  float timeOut = 0.07f;
  float timeElapsed = 0.0f;

  void Update() override;
  void InitializeBlinkTime();

 protected:
  void OnPress() override;
};

class brimvale9GimmickController002Manager final : public PressOrderPanel {
 public:
  brimvale9GimmickController002Manager();
};
class brimvale9GimmickController006Manager final : public PressOrderPanel {
 public:
  brimvale9GimmickController006Manager();
};
class brimvale9GimmickController015Manager final : public PressOrderPanel {
 public:
  brimvale9GimmickController015Manager();
};
class brimvale9GimmickController002 final : public PressOrderControl {};
class brimvale9GimmickController006 final : public PressOrderControl {};
class brimvale9GimmickController015 final : public PressOrderControl {};

}  // namespace velmora
