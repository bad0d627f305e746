/*
 * Passes unlock and sound requests from puzzle panels to the game manager; the gimmick id reaches
 * only the log.
 */
#include "screens/game_puzzle_host.h"

#include <string>

#include "game/game_manager.h"
#include "platform/log.h"

namespace velmora {

void GamePuzzleHost::UnlockItem(std::string_view gimmickId) {
  Debug::Log("UnlockItem(" + std::string(gimmickId) + ")");
  gm_.UnlockItem();
}

void GamePuzzleHost::PlaySoundEffect(std::string_view key) { gm_.PlaySoundEffect(key); }

}  // namespace velmora
