#pragma once
// The puzzle dependency chart: items, puzzles, key events, keepsakes and endings as nodes, "needs" as edges,
// read from the same content as the search, in Graphviz's dot language, clustered by floor.

#include <map>
#include <string>
#include <vector>

#include "game_model.h"

namespace velmora::solver {

// `clues`: each puzzle's clues ("has itemNNN", "flag keNNN"; the rest are not drawn).
std::string DependencyChart(const GameModel& model, const std::map<std::string, std::vector<std::string>>& clues = {});

}  // namespace velmora::solver
