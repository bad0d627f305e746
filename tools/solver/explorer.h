#pragma once
// The search: every state reachable from a new game, breadth first, so the first path found to a state is
// a shortest one among the orders the search keeps (counted in moves that change the progress).
//
// A node is a progress (what the game saves) with a set of places the player can walk between and back
// without changing it: the rooms joined by move buttons and doors both ways, the close-ups opened and shut,
// the drawers opened in them. From every place of such a set the same places, and so the same futures, can be
// reached, so merging them keeps every answer of the proofs. A place that cannot be walked back to (a close-up
// whose state can no longer be made again) is a node of its own.

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "rules.h"

namespace velmora::solver {

// A move written down without the state it leads to.
struct Step {
  MoveKind kind = MoveKind::Tap;
  int hotspot = -1;
  std::string selected, target, label;
};

struct Node {
  GameState entry;         // the first state of the node that was found
  int parent = -1;         // the node it was first found from
  std::vector<Step> path;  // the moves from the parent's entry to this entry
  std::vector<int> next;   // nodes one move (or a walk) away
  std::vector<int> nextLabel;  // for each: the progress move's label (Exploration::labelNames), -1 for a walk
  bool progressEdge = false;  // found by a move that changed the progress (else: by walking)
  bool takesFirst = false;    // its one progress move stands for all the orders (README, "Moves taken first")
};

struct Exploration {
  std::vector<Node> nodes;  // nodes[0] is the new game
  std::size_t transitions = 0;
  std::size_t placesWalked = 0;
  std::size_t takenFirst = 0;  // nodes where one move stood for all orders  // places met in all the walks (each walk counts its own)
  std::set<std::string> labels;  // every move label met
  std::vector<std::string> labelNames;
  std::set<std::string> itemsHeld;
  std::set<std::string> reachedKeyEvents;
  double seconds = 0;
  bool complete = true;  // false when the node limit stopped it
};

struct ExploreLimits {
  std::size_t maxNodes = 5'000'000;
  std::function<void(std::size_t nodes, std::size_t queued)> progress;  // called now and then
  bool takeFirst = true;  // moves that can be taken first are (README, "Moves taken first")
};

Exploration Explore(Rules& rules, const GameState& start, const ExploreLimits& limits);

// The walk inside one progress from `from` to a state where `wanted` accepts a move, then that move.
// Empty when there is none.
std::vector<Move> FindMove(Rules& rules, const GameState& from, const std::function<bool(const Move&)>& wanted);

// The moves from the new game to the node's entry.
std::vector<Step> PathTo(const Exploration& exploration, int node);

}  // namespace velmora::solver
