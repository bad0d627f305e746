#include "explorer.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <unordered_map>

namespace velmora::solver {

namespace {

Step StepOf(const Move& move) { return {move.kind, move.hotspot, move.selected, move.target, move.label}; }

// The places of one progress reachable from an entry, with the walking moves between them.
struct LocalGraph {
  std::vector<GameState> places;
  std::vector<std::string> keys;
  std::vector<std::vector<int>> next;
  std::vector<int> parent;
  std::vector<Move> parentMove;
  std::vector<std::pair<int, Move>> progressMoves;  // (place, move)
  std::vector<int> component;                       // strongly connected component of each place
};

LocalGraph Walk(Rules& rules, const GameState& entry, std::size_t& transitions) {
  LocalGraph graph;
  std::unordered_map<std::string, int> index;
  auto add = [&](const GameState& state, int parent, const Move* move) {
    std::string key = rules.PlaceKey(state);
    auto [it, added] = index.try_emplace(key, static_cast<int>(graph.places.size()));
    if (added) {
      graph.places.push_back(state);
      graph.keys.push_back(std::move(key));
      graph.next.emplace_back();
      graph.parent.push_back(parent);
      graph.parentMove.push_back(move != nullptr ? *move : Move{});
    }
    return it->second;
  };
  add(entry, -1, nullptr);
  for (std::size_t i = 0; i < graph.places.size(); ++i) {
    const GameState here = graph.places[i];
    for (Move& move : rules.Moves(here)) {
      ++transitions;
      if (rules.ChangesProgress(here, move.next)) {
        graph.progressMoves.emplace_back(static_cast<int>(i), std::move(move));
        continue;
      }
      const int to = add(move.next, static_cast<int>(i), &move);
      graph.next[i].push_back(to);
    }
  }
  // Tarjan's components, without recursion.
  const int n = static_cast<int>(graph.places.size());
  graph.component.assign(static_cast<std::size_t>(n), -1);
  std::vector<int> order(static_cast<std::size_t>(n), -1), low(static_cast<std::size_t>(n), 0), stack;
  std::vector<bool> onStack(static_cast<std::size_t>(n), false);
  int counter = 0, components = 0;
  for (int root = 0; root < n; ++root) {
    if (order[static_cast<std::size_t>(root)] >= 0) continue;
    std::vector<std::pair<int, std::size_t>> work{{root, 0}};
    order[static_cast<std::size_t>(root)] = low[static_cast<std::size_t>(root)] = counter++;
    stack.push_back(root);
    onStack[static_cast<std::size_t>(root)] = true;
    while (!work.empty()) {
      auto& [v, edge] = work.back();
      const auto vi = static_cast<std::size_t>(v);
      if (edge < graph.next[vi].size()) {
        const int w = graph.next[vi][edge++];
        const auto wi = static_cast<std::size_t>(w);
        if (order[wi] < 0) {
          order[wi] = low[wi] = counter++;
          stack.push_back(w);
          onStack[wi] = true;
          work.emplace_back(w, 0);
        } else if (onStack[wi]) {
          low[vi] = std::min(low[vi], order[wi]);
        }
        continue;
      }
      if (low[vi] == order[vi]) {
        int w;
        do {
          w = stack.back();
          stack.pop_back();
          onStack[static_cast<std::size_t>(w)] = false;
          graph.component[static_cast<std::size_t>(w)] = components;
        } while (w != v);
        ++components;
      }
      const int done = v;
      work.pop_back();
      if (!work.empty()) {
        const auto parent = static_cast<std::size_t>(work.back().first);
        low[parent] = std::min(low[parent], low[static_cast<std::size_t>(done)]);
      }
    }
  }
  return graph;
}

// The smallest place key of a component names it: the same set of places gives the same name from any entry.
std::string ComponentName(const LocalGraph& graph, int component) {
  std::string best;
  bool first = true;
  for (std::size_t i = 0; i < graph.places.size(); ++i)
    if (graph.component[i] == component && (first || graph.keys[i] < best)) {
      best = graph.keys[i];
      first = false;
    }
  return best;
}

std::vector<Move> WalkTo(const LocalGraph& graph, int place) {
  std::vector<Move> moves;
  for (int at = place; graph.parent[static_cast<std::size_t>(at)] >= 0; at = graph.parent[static_cast<std::size_t>(at)])
    moves.push_back(graph.parentMove[static_cast<std::size_t>(at)]);
  std::reverse(moves.begin(), moves.end());
  return moves;
}

}  // namespace

Exploration Explore(Rules& rules, const GameState& start, const ExploreLimits& limits) {
  const auto began = std::chrono::steady_clock::now();
  Exploration result;
  std::unordered_map<std::string, int> nodeIndex;
  std::deque<int> queue;
  // A node's name needs its walk; the walk of a state not yet a node is made when it is taken from the queue.
  auto nodeFor = [&](const GameState& entry, const std::string& name, int parent, std::vector<Step> path,
                     bool progress) {
    auto [it, added] = nodeIndex.try_emplace(name, static_cast<int>(result.nodes.size()));
    if (added) {
      result.nodes.push_back({entry, parent, std::move(path), {}, progress});
      queue.push_back(it->second);
    }
    return it->second;
  };
  std::vector<bool> expanded;
  // Entries found by a move are named once walked: until then by their progress and exact place.
  std::unordered_map<std::string, int> pendingIndex;
  auto pending = [&](const GameState& entry, int parent, std::vector<Step> path) {
    const std::string key = rules.ProgressKey(entry) + "#" + rules.PlaceKey(entry);
    auto [it, added] = pendingIndex.try_emplace(key, -1);
    if (!added) return it->second;
    const int node = nodeFor(entry, "?" + key, parent, std::move(path), true);
    it->second = node;
    return node;
  };
  pending(start, -1, {});
  std::size_t expansions = 0;
  while (!queue.empty()) {
    const int id = queue.front();
    queue.pop_front();
    if (result.nodes.size() > limits.maxNodes) {
      result.complete = false;
      break;
    }
    if (limits.progress && ++expansions % 2000 == 0) limits.progress(result.nodes.size(), queue.size());
    const GameState entry = result.nodes[static_cast<std::size_t>(id)].entry;
    if (entry.ending != Ending::None) continue;
    LocalGraph graph = Walk(rules, entry, result.transitions);
    for (const GameState& place : graph.places)
      for (std::size_t i = 0; i < place.counts.size(); ++i)
        if (place.counts[i] > 0) result.itemsHeld.insert(rules.itemIds()[i]);
    const std::string progress = rules.ProgressKey(entry);
    const std::string name = progress + "#" + ComponentName(graph, graph.component[0]);
    // A node met before under another entry of the same set of places: this one leads there.
    auto [it, added] = nodeIndex.try_emplace(name, id);
    if (!added && it->second != id) {
      result.nodes[static_cast<std::size_t>(id)].next.push_back(it->second);
      continue;
    }
    std::vector<std::string> otherNames(static_cast<std::size_t>(graph.component.size()));
    for (std::size_t i = 0; i < graph.places.size(); ++i) {
      const int component = graph.component[i];
      if (component == graph.component[0]) continue;
      // Walking on to places that cannot walk back: each set of them is a node of its own.
      const std::string other = progress + "#" + ComponentName(graph, component);
      std::vector<Step> path;
      for (const Move& move : WalkTo(graph, static_cast<int>(i))) path.push_back(StepOf(move));
      auto [known, fresh] = nodeIndex.try_emplace(other, static_cast<int>(result.nodes.size()));
      if (fresh) {
        result.nodes.push_back({graph.places[i], id, std::move(path), {}, false});
        queue.push_back(known->second);
      }
      auto& next = result.nodes[static_cast<std::size_t>(id)].next;
      if (std::find(next.begin(), next.end(), known->second) == next.end()) next.push_back(known->second);
    }
    for (auto& [place, move] : graph.progressMoves) {
      if (graph.component[static_cast<std::size_t>(place)] != graph.component[0]) continue;
      result.labels.insert(move.label);
      std::vector<Step> path;
      for (const Move& walk : WalkTo(graph, place)) path.push_back(StepOf(walk));
      path.push_back(StepOf(move));
      const int to = pending(move.next, id, std::move(path));
      auto& next = result.nodes[static_cast<std::size_t>(id)].next;
      if (std::find(next.begin(), next.end(), to) == next.end()) next.push_back(to);
    }
  }
  result.reachedKeyEvents = rules.reachedKeyEvents();
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  return result;
}

std::vector<Move> FindMove(Rules& rules, const GameState& from, const std::function<bool(const Move&)>& wanted) {
  std::size_t transitions = 0;
  LocalGraph graph = Walk(rules, from, transitions);
  // The nearest place first: places are in walking order.
  for (std::size_t place = 0; place < graph.places.size(); ++place) {
    for (auto& [at, move] : graph.progressMoves) {
      if (at != static_cast<int>(place) || !wanted(move)) continue;
      std::vector<Move> moves = WalkTo(graph, at);
      moves.push_back(move);
      return moves;
    }
  }
  return {};
}

std::vector<Step> PathTo(const Exploration& exploration, int node) {
  std::vector<int> chain;
  for (int at = node; at >= 0; at = exploration.nodes[static_cast<std::size_t>(at)].parent) chain.push_back(at);
  std::vector<Step> steps;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const auto& path = exploration.nodes[static_cast<std::size_t>(*it)].path;
    steps.insert(steps.end(), path.begin(), path.end());
  }
  return steps;
}

}  // namespace velmora::solver
