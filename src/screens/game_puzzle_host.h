#pragma once
// GamePuzzleHost: the puzzle panels' view of the game, carried out by the game manager. The game manager
// must outlive the host (the wiring keeps both on the same scene object).

#include <string_view>

#include "puzzles/puzzle_host.h"

namespace velmora {

class GameManager;

class GamePuzzleHost final : public PuzzleHost {
 public:
  explicit GamePuzzleHost(GameManager& gameManager) : gm_(gameManager) {}

  // The game manager unlocks the puzzle its close-up was opened for (and does nothing once that is closed).
  void UnlockItem(std::string_view gimmickId) override;
  void PlaySoundEffect(std::string_view key) override;
  // Unlocks at once a puzzle in the open close-up that is solved but still waiting for its delay; true when
  // it did. The game manager asks before it closes the close-up.
  bool FinishPendingSolve();

 private:
  GameManager& gm_;
};

}  // namespace velmora
