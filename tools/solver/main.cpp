#include <cstdio>
#include <iostream>

#include "explorer.h"
#include "game_model.h"
#include "rules.h"

using namespace velmora::solver;

int main(int argc, char** argv) {
  const std::string content = argc > 1 ? argv[1] : "content";
  std::vector<std::string> problems;
  GameModel model = LoadGameModel(content, problems);
  for (const auto& p : problems) std::cerr << p << "\n";
  Rules rules(model);
  Exploration e = Explore(rules, rules.NewGame(), {5'000'000, [](std::size_t n, std::size_t q) { std::cerr << n << " " << q << "\n"; }});
  std::cout << "nodes " << e.nodes.size() << " transitions " << e.transitions << " seconds " << e.seconds << "\n";
  int endings[4] = {0, 0, 0, 0};
  for (const Node& n : e.nodes) endings[static_cast<int>(n.entry.ending)]++;
  std::cout << "true " << endings[1] << " normal " << endings[2] << " bad " << endings[3] << "\n";
  for (const auto& l : e.labels) std::cout << l << "; ";
  std::cout << "\n";
  for (const auto& p : rules.problems()) std::cerr << p << "\n";
}
