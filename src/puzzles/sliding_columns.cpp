/*
 * Raises and drops pieces by separating a piece's logical height from its visible position. A
 * press changes the height and sets a target at once; Update then glides the piece there, and its
 * arrival stores the heights and may solve the puzzle. The lists run in parallel by piece index,
 * and Start must size them before presses are handled.
 */
#include "puzzles/sliding_columns.h"

#include <algorithm>
#include <cmath>

#include "platform/time.h"
#include "puzzles/piece_hit_test.h"

namespace velmora {

brimvale9GimmickController003::brimvale9GimmickController003() : PuzzlePanel("003", {"brimvale9SGMK003"}) {}

void brimvale9GimmickController003::Awake() {
  moveAnimation = false;
  moveToPositionList.clear();
  moveAnimationList.clear();
  // The listener holds a Ref and resolves it at the press instead of keeping a raw `this`; a null
  // result drops the press.
  Ref<Component> self = ref();
  RegisterPointerDown(*gameObject(), [self](const PointerEventData& event) {
    if (auto* panel = dynamic_cast<brimvale9GimmickController003*>(self.Get())) panel->OnPointerDown(event);
  });
}

GameObject* brimvale9GimmickController003::Piece(std::size_t i) const {
  return i < buttonList.size() ? buttonList[i].Get() : nullptr;
}

void brimvale9GimmickController003::Start() {
  WarnIfControlCount(buttonList.size(), answerList.size());
  moveAnimationList.assign(inputList.size(), false);
  defaultPositionList.clear();
  for (std::size_t i = 0; i < inputList.size(); ++i) {
    GameObject* piece = Piece(i);
    defaultPositionList.push_back(piece != nullptr ? piece->transform().position() : Vector3{});
  }
  // Resting pieces get their own place as target. Restoring comes afterwards because it overwrites
  // the targets of raised pieces.
  moveToPositionList = defaultPositionList;
  LoadStatusFromSaveData();
}

void brimvale9GimmickController003::LoadStatusFromSaveData() {
  // The limit is exclusive, so 6 admits heights 0 to 5. A stored height of 3 puts the target three
  // intervals above the starting place.
  if (!RestoreInts(StoredKeys().front(), inputList, MAX_HEIGHT + 1)) return;
  for (std::size_t i = 0; i < inputList.size(); ++i) {
    if (inputList[i] == 0 || Piece(i) == nullptr) continue;
    const Vector3 at = Piece(i)->transform().position();
    moveToPositionList[i] = {at.x, at.y + intervalPositionY * static_cast<float>(inputList[i]), at.z};
    moveAnimationList[i] = true;
    moveAnimation = true;
  }
}

void brimvale9GimmickController003::OnPointerDown(const PointerEventData& event) {
  if (clear) return;
  const std::string name = HitPieceName(event);
  if (name.empty()) return;
  for (std::size_t i = 0; i < inputList.size(); ++i) {
    GameObject* piece = Piece(i);
    // A gliding piece ignores presses, since the next target is measured from its current position
    // and a start in mid-glide would leave it between steps.
    if (piece == nullptr || piece->name() != name || moveAnimationList[i]) continue;
    // Height 4 becomes 5; the next press finds 5 and sends the piece back to its recorded starting
    // place with height 0.
    if (inputList[i] < MAX_HEIGHT) {
      const Vector3 at = piece->transform().position();
      moveToPositionList[i] = {at.x, at.y + intervalPositionY, at.z};
      ++inputList[i];
    } else {
      moveToPositionList[i] = defaultPositionList[i];
      inputList[i] = 0;
    }
    moveAnimationList[i] = true;
    moveAnimation = true;
    return;
  }
}

void brimvale9GimmickController003::Glide(std::size_t i) {
  GameObject* piece = Piece(i);
  if (piece == nullptr) {
    moveAnimationList[i] = false;  // a piece gone from the tree cannot arrive
    return;
  }
  const Vector3 at = piece->transform().position();
  const Vector3 to = moveToPositionList[i];
  if (at.x != to.x || at.y != to.y || at.z != to.z) {
    const float dx = to.x - at.x, dy = to.y - at.y, dz = to.z - at.z;
    const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    const float step = speed * Time::deltaTime();
    // The last step lands on the target itself, which the exact comparison above needs. At speed
    // 4.5 and a frame of 0.02 s the step is 0.09: a distance of 0.05 snaps, one of 0.3 moves by
    // 0.3 of the way. Arrival is handled on a later frame.
    if (distance <= step || distance <= 0.0f) {
      piece->transform().SetPosition(to);
    } else {
      const float f = step / distance;
      piece->transform().SetPosition({at.x + dx * f, at.y + dy * f, at.z + dz * f});
    }
    return;
  }
  moveAnimationList[i] = false;
  // An arrival within the solve delay checks again; one after the unlock leaves the removed key removed.
  if (!UnlockCalled() && CheckAvailable()) Solve();
}

void brimvale9GimmickController003::Update() {
  if (moveAnimation) {
    const bool anyGliding = std::find(moveAnimationList.begin(), moveAnimationList.end(), true) != moveAnimationList.end();
    for (std::size_t i = 0; i < moveAnimationList.size(); ++i)
      if (moveAnimationList[i]) Glide(i);
    if (!anyGliding) moveAnimation = false;
  }
  // Outside the glide branch, so the solve delay keeps running once the pieces rest.
  StepSolveDelay();
}

bool brimvale9GimmickController003::CheckAvailable() {
  // Heights are compared, not positions, so one landing can complete the answer while another
  // piece still glides.
  const bool match = inputList == answerList;
  StoreInts(StoredKeys().front(), inputList);
  Flush();
  return match;
}

}  // namespace velmora
