/*
 * Passes requests from puzzle panels on to the game manager, and in the other direction lets a
 * close-up that is about to close complete a solve that is still waiting.
 */
#include "screens/game_puzzle_host.h"

#include <string>

#include "game/game_manager.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "puzzles/puzzle_panel.h"

namespace velmora {

// The id is only logged; the manager's UnlockItem takes no argument.
void GamePuzzleHost::UnlockItem(std::string_view gimmickId) {
  Debug::Log("UnlockItem(" + std::string(gimmickId) + ")");
  gm_.UnlockItem();
}

// Skips inactive puzzles and stops at the first panel that finishes a solve. A missing dialog or a
// hidden puzzle container gives false.
bool GamePuzzleHost::FinishPendingSolve() {
  GameObject* dialog = gm_.popupDialog3.Get();
  GameObject* puzzles = dialog != nullptr ? dialog->FindPath("Container/Gimmicks") : nullptr;
  if (puzzles == nullptr || !puzzles->activeInHierarchy()) return false;
  for (const auto& puzzle : puzzles->children()) {
    if (!puzzle->activeInHierarchy()) continue;
    if (PuzzlePanel* panel = puzzle->GetComponentInChildren<PuzzlePanel>(); panel != nullptr && panel->FinishPendingSolve())
      return true;
  }
  return false;
}

void GamePuzzleHost::PlaySoundEffect(std::string_view key) { gm_.PlaySoundEffect(key); }

}  // namespace velmora
