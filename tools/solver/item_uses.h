#pragma once
// The uses the game offers for each item: a key event that takes it, a combination it takes part in, a
// pick-up or puzzle that needs it selected. While an item is held and one of its uses is not done, the game
// still suggests that use, so it must stay within reach (proofs.cpp, "use lost").

#include <string>
#include <vector>

#include "rules.h"

namespace velmora::solver {

struct ItemUse {
  std::string item;
  std::string use;                 // "use ke014", "combining item034 with item017", "take item020", "solve gimmick005"
  int doneFlag = -1;               // the flag set once it is done, -1 when the progress does not keep one
  std::vector<std::string> moves;  // the labels of the moves that do it
  // False for a key event whose flag the progress leaves out (nothing reads it again, README "What is merged
  // or reduced"): doing it changes no node, so the graph cannot tell whether it is done or can still be.
  bool tracked = true;
};

std::vector<ItemUse> ItemUses(Rules& rules);

}  // namespace velmora::solver
