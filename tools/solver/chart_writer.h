#pragma once
// The puzzle dependency chart: items, puzzles, key events, keepsakes and endings as nodes, "needs" as edges,
// read from the same content as the search, in Graphviz's dot language, clustered by floor.

#include <string>

#include "game_model.h"

namespace velmora::solver {

std::string DependencyChart(const GameModel& model);

}  // namespace velmora::solver
