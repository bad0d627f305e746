#pragma once
// Writes a path of the search as a playthrough script for the real game (docs/CONTRACTS.md): each move as the
// taps a player makes, the puzzles' answers as entered in the hand-written playthroughs, and after every move
// the flags and items the solver expects, so a rule of the solver that drifts from the game fails the replay.

#include <map>
#include <string>
#include <vector>

#include "explorer.h"

namespace velmora::solver {

// The input lines of each puzzle (gimmick id -> lines), taken from the playthroughs in `folder` (*.txt, and
// its floors/): the lines between a puzzle's close-up opening and its solved flag.
std::map<std::string, std::vector<std::string>> ReadPuzzleInputs(const std::string& folder);

struct ScriptOptions {
  std::string playFolder;  // tests/play: new_game.txt and floors/ending.txt are included from there
  std::string title;       // the first comment line
  std::string expectEnding;  // "true", "normal", "bad", or empty
  // Instead of a new game: the lines that bring the game to `start` (an included script and LOAD GAME).
  std::vector<std::string> prelude;
  const GameState* start = nullptr;
  // A clear after the first: the ending story without the first-clear hint that floors/ending.txt expects.
  bool laterClear = false;
};

// The script of `steps` from a new game; problems (a puzzle without input lines, a move the rules no longer
// offer) are added to `problems`.
std::string WriteScript(Rules& rules, const std::vector<Step>& steps,
                        const std::map<std::string, std::vector<std::string>>& puzzleInputs,
                        const ScriptOptions& options, std::vector<std::string>& problems);

}  // namespace velmora::solver
