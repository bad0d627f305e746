/*
 * Keeps the single host pointer that all panels share and falls back to a logging host while it is
 * null.
 */
#include "puzzles/puzzle_host.h"

#include <string>

#include "game/game_manager.h"
#include "platform/log.h"

namespace velmora {

namespace {
PuzzleHost* currentHost = nullptr;

LoggingPuzzleHost& StandIn() {
  // Built on first use and kept until the program ends, so references to it stay valid.
  static LoggingPuzzleHost host;
  return host;
}
}  // namespace

PuzzleHost& PuzzleHost::Current() { return currentHost != nullptr ? *currentHost : StandIn(); }

// The pointer is not owned: a host must be unplugged before it is destroyed.
void PuzzleHost::SetCurrent(PuzzleHost* host) { currentHost = host; }

void LoggingPuzzleHost::UnlockItem(std::string_view gimmickId) {
  Debug::LogWarning("UnlockItem(" + std::string(gimmickId) + "): no puzzle host is plugged in; nothing unlocked");
}

void LoggingPuzzleHost::PlaySoundEffect(std::string_view key) {
  if (GameManager::HasInstance()) {
    if (GameManager* manager = GameManager::Instance()) {
      manager->PlaySoundEffect(key);
      return;
    }
  }
  Debug::Log("PlaySoundEffect(" + std::string(key) + "): no game manager; not played");
}

}  // namespace velmora
