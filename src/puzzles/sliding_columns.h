#pragma once
// Sliding columns (puzzle 003): six pieces that rise one step a press, up to five steps, and drop back to
// their starting place from the top. Pieces glide at `speed`; the heights are checked and stored on every
// arrival. On reopening, raised pieces glide up again from their starting places.

#include <vector>

#include "platform/event_system.h"
#include "platform/math.h"
#include "puzzles/puzzle_panel.h"

namespace velmora {

class brimvale9GimmickController003 final : public PuzzlePanel {
 public:
  static constexpr int MAX_HEIGHT = 5;
  std::vector<int> inputList = std::vector<int>(6, 0);
  std::vector<int> answerList = {4, 3, 1, 2, 0, 5};
  float intervalPositionY = 0.0f;  // template field: the rise of one step
  float speed = 4.5f;              // template field: world units per second
  std::vector<Vector3> defaultPositionList;
  std::vector<Vector3> moveToPositionList;
  std::vector<bool> moveAnimationList;
  bool moveAnimation = false;

  brimvale9GimmickController003();
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnPointerDown(const PointerEventData& event);
  bool CheckAvailable();
  void LoadStatusFromSaveData();

 private:
  GameObject* Piece(std::size_t i) const;
  void Glide(std::size_t i);
};

}  // namespace velmora
