#include "explorer.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <set>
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

struct Seen {
  std::set<std::string>* labels = nullptr;
  std::set<std::string>* items = nullptr;
};

LocalGraph Walk(Rules& rules, const GameState& entry, std::size_t& transitions, Seen seen = {}) {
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
      if (seen.labels != nullptr) seen.labels->insert(move.label);
      if (seen.items != nullptr)
        for (std::size_t item = 0; item < here.counts.size(); ++item)
          if (move.next.counts[item] > here.counts[item]) seen.items->insert(rules.itemIds()[item]);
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

// The state with every close-up shut and nothing opened: where closing leads from any place.
GameState RestOf(const GameState& state) {
  GameState rest = state;
  rest.stack.clear();
  rest.running.clear();
  return rest;
}

// Whether the place of `state` can be made again from its rest by opening its close-ups, showing their states
// and opening its object, one after the other, without changing the progress. Then both are in one node.
bool MadeAgainFromRest(Rules& rules, const GameState& state) {
  GameState at = RestOf(state);
  const std::string wanted = rules.PlaceKey(state);
  auto follow = [&](const std::function<bool(const GameState&)>& reached) {
    for (Move& move : rules.Moves(at))
      if (!rules.ChangesProgress(at, move.next) && reached(move.next)) {
        at = std::move(move.next);
        return true;
      }
    return false;
  };
  for (std::size_t depth = 0; depth < state.stack.size(); ++depth) {
    const OpenView& view = state.stack[depth];
    const bool opened = follow([&](const GameState& next) {
      return next.stack.size() == depth + 1 && next.stack[depth].view == view.view && next.room == state.room;
    });
    if (!opened) return false;
    if (view.group >= 0 && !follow([&](const GameState& next) {
          return next.stack.size() == depth + 1 && next.stack[depth].group == view.group;
        }))
      return false;
  }
  for (const auto& running : state.running)
    if (!follow([&](const GameState& next) {
          return std::find(next.running.begin(), next.running.end(), running) != next.running.end();
        }))
      return false;
  return rules.PlaceKey(at) == wanted;
}

}  // namespace

Exploration Explore(Rules& rules, const GameState& start, const ExploreLimits& limits) {
  const auto began = std::chrono::steady_clock::now();
  Exploration result;
  // A state found by a move waits in the queue until its walk names the node it belongs to; the edges that
  // lead to it are pointed at that node then.
  struct Pending {
    GameState entry;
    int parent = -1;
    std::vector<Step> path;
    bool progress = true;
    std::vector<std::pair<int, std::size_t>> edges;  // (node, index in its next) leading here
  };
  std::vector<Pending> pending;
  std::vector<std::size_t> freeSlots;
  std::deque<std::size_t> queue;
  std::unordered_map<std::string, int> nodeIndex;           // node name -> node
  std::unordered_map<std::uint64_t, int> resolved;          // hash of progress#place -> node
  std::unordered_map<std::uint64_t, std::size_t> waiting;   // hash of progress#place -> pending slot
  std::unordered_map<std::string, int> labelIds;
  const std::hash<std::string> hash;
  std::unordered_map<std::uint64_t, int> restOf;            // hash of progress#rest place -> node
  auto edgeTo = [&](int from, const GameState& entry, std::vector<Step> path, bool progress, int label) {
    Node& node = result.nodes[static_cast<std::size_t>(from)];
    const std::string progressKey = rules.ProgressKey(entry);
    const std::uint64_t key = hash(progressKey + "#" + rules.PlaceKey(entry));
    auto known = resolved.find(key);
    if (known == resolved.end() && entry.ending == Ending::None) {
      // A place of a node met before, if it can be made again from that node's rest: no walk is needed.
      auto rest = restOf.find(hash(progressKey + "#" + rules.PlaceKey(RestOf(entry))));
      if (rest != restOf.end() && (entry.stack.empty() && entry.running.empty() ? true : MadeAgainFromRest(rules, entry)))
        known = resolved.emplace(key, rest->second).first;
    }
    if (known != resolved.end()) {
      if (std::find(node.next.begin(), node.next.end(), known->second) == node.next.end()) {
        node.next.push_back(known->second);
        node.nextLabel.push_back(label);
      }
      return;
    }
    std::size_t slot;
    if (auto wait = waiting.find(key); wait != waiting.end()) {
      slot = wait->second;
    } else {
      if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
        pending[slot] = Pending{entry, from, std::move(path), progress, {}};
      } else {
        slot = pending.size();
        pending.push_back(Pending{entry, from, std::move(path), progress, {}});
      }
      waiting.emplace(key, slot);
      queue.push_back(slot);
    }
    node.next.push_back(-1);
    node.nextLabel.push_back(label);
    pending[slot].edges.emplace_back(from, node.next.size() - 1);
  };
  // The new game has no edge leading to it.
  pending.push_back(Pending{start, -1, {}, true, {}});
  queue.push_back(0);
  std::size_t expansions = 0;
  while (!queue.empty()) {
    const std::size_t slot = queue.front();
    queue.pop_front();
    if (result.nodes.size() >= limits.maxNodes) {
      result.complete = false;
      break;
    }
    if (limits.progress && ++expansions % 2000 == 0) limits.progress(result.nodes.size(), queue.size());
    Pending here = std::move(pending[slot]);
    pending[slot] = Pending{};
    freeSlots.push_back(slot);
    const std::uint64_t key = hash(rules.ProgressKey(here.entry) + "#" + rules.PlaceKey(here.entry));
    waiting.erase(key);
    auto point = [&](int node) {
      resolved[key] = node;
      for (const auto& [from, index] : here.edges) result.nodes[static_cast<std::size_t>(from)].next[index] = node;
    };
    if (here.entry.ending != Ending::None) {
      const int id = static_cast<int>(result.nodes.size());
      result.nodes.push_back({here.entry, here.parent, std::move(here.path), {}, {}, here.progress});
      point(id);
      continue;
    }
    // Met as a place of a node walked since it was queued: no walk is needed.
    if (auto rest = restOf.find(hash(rules.ProgressKey(here.entry) + "#" + rules.PlaceKey(RestOf(here.entry))));
        rest != restOf.end() && ((here.entry.stack.empty() && here.entry.running.empty()) || MadeAgainFromRest(rules, here.entry))) {
      point(rest->second);
      continue;
    }
    LocalGraph graph = Walk(rules, here.entry, result.transitions, {&result.labels, &result.itemsHeld});
    result.placesWalked += graph.places.size();
    const std::string progress = rules.ProgressKey(here.entry);
    const std::string name = progress + "#" + ComponentName(graph, graph.component[0]);
    if (auto known = nodeIndex.find(name); known != nodeIndex.end()) {
      point(known->second);
      continue;
    }
    const int id = static_cast<int>(result.nodes.size());
    nodeIndex.emplace(name, id);
    result.nodes.push_back({here.entry, here.parent, std::move(here.path), {}, {}, here.progress});
    point(id);
    for (std::size_t i = 0; i < graph.places.size(); ++i)
      if (graph.component[i] == graph.component[0] && graph.places[i].stack.empty() && graph.places[i].running.empty())
        restOf.emplace(hash(progress + "#" + graph.keys[i]), id);
    // Places walked to that cannot walk back: each set of them is a node of its own.
    std::vector<bool> linked(graph.places.size(), false);
    for (std::size_t i = 0; i < graph.places.size(); ++i) {
      const int component = graph.component[i];
      if (component == graph.component[0] || linked[static_cast<std::size_t>(component)]) continue;
      linked[static_cast<std::size_t>(component)] = true;
      std::vector<Step> path;
      for (const Move& move : WalkTo(graph, static_cast<int>(i))) path.push_back(StepOf(move));
      edgeTo(id, graph.places[i], std::move(path), false, -1);
    }
    // A move that can be taken first stands for all the orders it could be taken in (README, "Moves taken
    // first"); only where no place of the walk is left behind for good.
    const bool oneComponent = std::all_of(graph.component.begin(), graph.component.end(),
                                          [&](int c) { return c == graph.component[0]; });
    int first = -1;
    if (oneComponent && limits.takeFirst)
      for (std::size_t m = 0; m < graph.progressMoves.size() && first < 0; ++m) {
        auto& [place, move] = graph.progressMoves[m];
        if (rules.TakesFirst(graph.places[static_cast<std::size_t>(place)], move)) first = static_cast<int>(m);
      }
    if (first >= 0) {
      ++result.takenFirst;
      result.nodes[static_cast<std::size_t>(id)].takesFirst = true;
    }
    for (std::size_t m = 0; m < graph.progressMoves.size(); ++m) {
      auto& [place, move] = graph.progressMoves[m];
      if (first >= 0 && static_cast<int>(m) != first) continue;
      if (graph.component[static_cast<std::size_t>(place)] != graph.component[0]) continue;
      std::vector<Step> path;
      for (const Move& walk : WalkTo(graph, place)) path.push_back(StepOf(walk));
      path.push_back(StepOf(move));
      auto [label, fresh] = labelIds.try_emplace(move.label, static_cast<int>(result.labelNames.size()));
      if (fresh) result.labelNames.push_back(move.label);
      edgeTo(id, move.next, std::move(path), true, label->second);
    }
  }
  // Edges into states never walked (the search was stopped) lead nowhere.
  for (Node& node : result.nodes)
    for (std::size_t i = 0; i < node.next.size(); ++i)
      if (node.next[i] < 0) {
        node.next.erase(node.next.begin() + static_cast<std::ptrdiff_t>(i));
        node.nextLabel.erase(node.nextLabel.begin() + static_cast<std::ptrdiff_t>(i));
        --i;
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
