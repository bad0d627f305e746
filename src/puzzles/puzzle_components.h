#pragma once
// Registers every puzzle panel and control, and the flashing clue display, with the ComponentRegistry
// under their class names. A template may set only the fields listed in docs/CONTRACTS.md ("Puzzle
// templates"); answers, timings and wrap limits are the panels' own.

namespace velmora {

void RegisterPuzzleComponents();

}  // namespace velmora
