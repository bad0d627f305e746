#pragma once
// Pouring counters (puzzle 013): three containers whose counters grow by one measure a press. Each pour
// shows the pouring picture for one second with "se_water", then the counts are checked; after 15 measures
// in all without the answer the counters return to 0 with a red flash. Nothing is stored.

#include <vector>

#include "platform/color.h"
#include "platform/event_system.h"
#include "platform/game_object.h"
#include "platform/ref.h"
#include "puzzles/puzzle_panel.h"

namespace velmora {

class brimvale9GimmickController013 final : public PuzzlePanel {
 public:
  static constexpr int MAX_ACTION_COUNT = 15;
  static constexpr Color kFlashColor{1.0f, 0.0f, 0.0f, 0.5f};
  static constexpr Color kClearColor{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<Ref<GameObject>> textList;  // template field: the counter texts, in container order
  std::vector<int> inputList = std::vector<int>(3, 0);
  std::vector<int> answerList = {5, 3, 4};
  Ref<GameObject> containerImageObject;  // template field: the pouring picture
  bool action = false;
  float actionTime = 1.0f;
  Ref<GameObject> flinkImage;  // template field: the object of the red flash picture
  bool blinkFlag = false;
  float allTimeOut = 0.5f;
  float allTimeElapsed = 0.0f;
  float timeOut = 0.07f;
  float timeElapsed = 0.0f;

  brimvale9GimmickController013();
  void Awake() override;
  void Start() override { InitProcess(); }
  void Update() override;
  void OnPointerDown(const PointerEventData& event);
  void InitProcess();
  void InitializeBlinkTime();
  bool CheckAvailable() const { return inputList == answerList; }

 private:
  void ShowCount(std::size_t i) const;
  void FinishPour();
  void StepFlash();
};

}  // namespace velmora
