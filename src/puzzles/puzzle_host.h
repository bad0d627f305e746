#pragma once
// PuzzleHost: everything a puzzle panel needs from outside the puzzle. The game manager implements it and
// plugs it in with SetCurrent when the play scene starts; until then a logging stand-in answers, which
// plays sounds through the game manager when there is one.

#include <string_view>

namespace velmora {

class PuzzleHost {
 public:
  virtual ~PuzzleHost() = default;
  // Called once per solve, one second after the solving input. The game side acts only while the puzzle
  // close-up is still shown (GameManager::UnlockItem carries out what each solve leads to).
  virtual void UnlockItem(std::string_view gimmickId) = 0;
  // Silent while sound effects are switched off (the host's business, not the panel's).
  virtual void PlaySoundEffect(std::string_view key) = 0;

  // The host the panels call; never null.
  static PuzzleHost& Current();
  // nullptr puts the logging stand-in back.
  static void SetCurrent(PuzzleHost* host);
};

// The stand-in: logs the unlock, forwards sounds to the game manager when one exists.
class LoggingPuzzleHost final : public PuzzleHost {
 public:
  void UnlockItem(std::string_view gimmickId) override;
  void PlaySoundEffect(std::string_view key) override;
};

}  // namespace velmora
