#include "proofs.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <set>

#include "events/key_event_catalogue.h"
#include "item_uses.h"

namespace velmora::solver {

namespace {

// For each node, the nodes with an edge to it.
std::vector<std::vector<int>> Predecessors(const Exploration& exploration) {
  std::vector<std::vector<int>> back(exploration.nodes.size());
  for (std::size_t i = 0; i < exploration.nodes.size(); ++i)
    for (int to : exploration.nodes[i].next) back[static_cast<std::size_t>(to)].push_back(static_cast<int>(i));
  return back;
}

// Nodes from which some node accepted by `goal` can be reached.
std::vector<bool> CanReach(const Exploration& exploration, const std::vector<std::vector<int>>& back,
                           const std::function<bool(std::size_t)>& goal) {
  const std::size_t n = exploration.nodes.size();
  std::vector<bool> reach(n, false);
  std::deque<int> queue;
  for (std::size_t i = 0; i < n; ++i)
    if (goal(i)) {
      reach[i] = true;
      queue.push_back(static_cast<int>(i));
    }
  while (!queue.empty()) {
    const int at = queue.front();
    queue.pop_front();
    for (int from : back[static_cast<std::size_t>(at)])
      if (!reach[static_cast<std::size_t>(from)]) {
        reach[static_cast<std::size_t>(from)] = true;
        queue.push_back(from);
      }
  }
  return reach;
}

std::vector<bool> CanReach(const Exploration& exploration, const std::function<bool(const Node&)>& goal) {
  return CanReach(exploration, Predecessors(exploration), [&](std::size_t i) { return goal(exploration.nodes[i]); });
}

// The last move on the way to `node` taken from a state that could still reach the goal.
std::string LostBy(const Exploration& exploration, int node, const std::vector<bool>& reach) {
  std::vector<int> chain;
  for (int at = node; at >= 0; at = exploration.nodes[static_cast<std::size_t>(at)].parent) chain.push_back(at);
  for (std::size_t i = 0; i + 1 < chain.size(); ++i) {
    const int child = chain[i], parent = chain[i + 1];
    if (!reach[static_cast<std::size_t>(parent)]) continue;
    const auto& path = exploration.nodes[static_cast<std::size_t>(child)].path;
    return path.empty() ? std::string("walking on") : path.back().label;
  }
  return "the new game itself";
}

// The items each entry of the content needs selected: its requirement, its key event's item, a combination's
// parts.
std::vector<std::pair<std::string, std::string>> Needs(Rules& rules) {
  std::vector<std::pair<std::string, std::string>> needs;  // (item, what needs it)
  for (const Hotspot& spot : rules.model().hotspots)
    for (const EventItem& entry : spot.entries) {
      if (!entry.eventRequirementId.empty()) needs.emplace_back(entry.eventRequirementId, spot.name);
      if (entry.eventType == EventType::KEY_EVENT)
        if (const KeyEventRow* row = FindKeyEventRow(entry.eventId); row != nullptr && !row->requiredItem.empty())
          needs.emplace_back(std::string(row->requiredItem), entry.eventId);
    }
  for (const auto& [id, item] : rules.model().items)
    if (!item.synthesis.empty())
      for (const std::string& product : item.synthesis) needs.emplace_back(id, "combining " + product);
  return needs;
}

// A pick-up locked behind a key event that needs the item picked up.
std::vector<Failure> LockedBehindItself(Rules& rules) {
  std::vector<Failure> failures;
  for (const Hotspot& spot : rules.model().hotspots)
    for (const EventItem& entry : spot.entries) {
      if (entry.eventType != EventType::GET_ITEM) continue;
      for (const std::string& lock : entry.eventLockIdList)
        if (const KeyEventRow* row = FindKeyEventRow(lock); row != nullptr && row->requiredItem == entry.eventId)
          failures.push_back({"locked behind itself", entry.eventId + " lies behind " + lock + ", which needs " +
                                                          entry.eventId, -1, ""});
    }
  return failures;
}

// In a state that can reach no ending, an item that was held on the way and is gone while something still
// needs it: used up by one event that another needs it for.
void UsedUpWhileNeeded(Rules& rules, const Exploration& exploration, const std::vector<bool>& anyEnding,
                       std::vector<Failure>& failures) {
  const auto needs = Needs(rules);
  for (std::size_t i = 0; i < exploration.nodes.size(); ++i) {
    const Node& node = exploration.nodes[i];
    if (anyEnding[i] || node.entry.ending != Ending::None || node.parent < 0) continue;
    const Node& parent = exploration.nodes[static_cast<std::size_t>(node.parent)];
    for (std::size_t item = 0; item < node.entry.counts.size(); ++item) {
      if (!(parent.entry.counts[item] > 0 && node.entry.counts[item] == 0)) continue;
      const std::string& id = rules.itemIds()[item];
      const std::string by = node.path.empty() ? std::string("walking") : node.path.back().label;
      for (const auto& [needed, what] : needs) {
        if (needed != id || by.find(what) != std::string::npos || (what.starts_with("ke") && by == "use " + what))
          continue;
        // Still open: a key event not done, a combination not made.
        const int flag = rules.names().Find(what);
        if (what.starts_with("ke") && flag >= 0 && node.entry.Flag(flag)) continue;
        failures.push_back({"used up while still needed", id + " used up by \"" + by + "\", still needed by " + what,
                            static_cast<int>(i), by});
        return;
      }
    }
  }
}

// An item held while one of its uses is not done: the game still suggests that use, so some state where it is
// done (or its move can be made) must stay reachable. One failure per use, at the first state met.
void UseLost(Rules& rules, const Exploration& exploration, std::vector<Failure>& failures, UseProofFigures& figures) {
  const auto began = std::chrono::steady_clock::now();
  const auto& nodes = exploration.nodes;
  const auto back = Predecessors(exploration);
  for (const ItemUse& use : ItemUses(rules)) {
    if (!use.tracked) {
      figures.untracked.push_back(use.item + ": " + use.use);
      continue;
    }
    ++figures.uses;
    std::set<int> moves;
    for (std::size_t l = 0; l < exploration.labelNames.size(); ++l)
      if (std::find(use.moves.begin(), use.moves.end(), exploration.labelNames[l]) != use.moves.end())
        moves.insert(static_cast<int>(l));
    const auto done = [&](const Node& node) { return use.doneFlag >= 0 && node.entry.Flag(use.doneFlag); };
    const std::vector<bool> reach = CanReach(exploration, back, [&](std::size_t i) {
      return done(nodes[i]) || std::any_of(nodes[i].nextLabel.begin(), nodes[i].nextLabel.end(),
                                           [&](int label) { return moves.contains(label); });
    });
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].entry.ending == Ending::None && rules.Count(nodes[i].entry, use.item) > 0 && !done(nodes[i]) &&
          !reach[i]) {
        failures.push_back({"use lost", use.item + " is held but can no longer be put to its use: " + use.use,
                            static_cast<int>(i), LostBy(exploration, static_cast<int>(i), reach)});
        break;
      }
  }
  figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}

}  // namespace

std::string ShortPath(const Exploration& exploration, int node) {
  std::string text;
  for (const Step& step : PathTo(exploration, node)) {
    if (step.kind != MoveKind::Tap || step.label.starts_with("look ") || step.label.starts_with("open ") ||
        step.label.starts_with("go ") || step.label.starts_with("ride ") || step.label.starts_with("show "))
      continue;
    text += (text.empty() ? "" : ", ") + step.label;
  }
  return text.empty() ? "a new game" : text;
}

std::vector<Failure> Prove(Rules& rules, const Exploration& exploration, UseProofFigures* useFigures) {
  std::vector<Failure> failures;
  const auto& nodes = exploration.nodes;
  auto isEnding = [](Ending kind) { return [kind](const Node& n) { return n.entry.ending == kind; }; };
  const std::vector<bool> anyEnding = CanReach(exploration, [](const Node& n) { return n.entry.ending != Ending::None; });
  const std::vector<bool> trueEnding = CanReach(exploration, isEnding(Ending::True));
  for (auto [kind, name] : {std::pair{Ending::True, "true"}, {Ending::Normal, "normal"}, {Ending::Bad, "bad"}}) {
    bool found = false;
    for (const Node& n : nodes) found = found || n.entry.ending == kind;
    if (!found) failures.push_back({"ending never reached", name, -1, ""});
  }
  // Breadth-first order: the first failing node met has the shortest path.
  bool softLockShown = false, trueLostShown = false, loadShown = false;
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    if (nodes[i].entry.ending != Ending::None) {
      // LOAD GAME after a normal ending plays on from the state before the front door.
      const int before = nodes[i].parent;
      if (!loadShown && nodes[i].entry.ending == Ending::Normal && before >= 0 &&
          !trueEnding[static_cast<std::size_t>(before)]) {
        failures.push_back({"true ending lost after LOAD GAME", "normal ending", static_cast<int>(i),
                            LostBy(exploration, before, trueEnding)});
        loadShown = true;
      }
      continue;
    }
    if (!anyEnding[i] && !softLockShown) {
      failures.push_back({"soft-lock", "no ending can be reached", static_cast<int>(i), LostBy(exploration, static_cast<int>(i), anyEnding)});
      softLockShown = true;
    } else if (anyEnding[i] && !trueEnding[i] && !trueLostShown) {
      failures.push_back({"true ending lost", "the true ending can no longer be reached", static_cast<int>(i),
                          LostBy(exploration, static_cast<int>(i), trueEnding)});
      trueLostShown = true;
    }
  }
  // Held twice: a count above one anywhere.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    bool shown = false;
    for (std::size_t item = 0; item < nodes[i].entry.counts.size() && !shown; ++item)
      if (nodes[i].entry.counts[item] > 1) {
        failures.push_back({"given twice", rules.itemIds()[item], static_cast<int>(i), ""});
        shown = true;
      }
    if (shown) break;
  }
  for (const std::string& item : rules.itemIds())
    if (!exploration.itemsHeld.contains(item)) failures.push_back({"never obtained", item, -1, ""});
  for (Failure& failure : LockedBehindItself(rules)) failures.push_back(std::move(failure));
  // A puzzle the game still shows as locked must stay solvable until the player leaves.
  for (const std::string& gimmick : rules.model().gimmicks) {
    const int flag = rules.names().Find(gimmick);
    if (flag < 0) continue;
    const std::vector<bool> solvable = CanReach(exploration, [flag](const Node& n) { return n.entry.Flag(flag); });
    for (std::size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].entry.ending == Ending::None && !nodes[i].entry.Flag(flag) && !solvable[i]) {
        failures.push_back({"puzzle lost", gimmick + " can no longer be solved", static_cast<int>(i),
                            LostBy(exploration, static_cast<int>(i), solvable)});
        break;
      }
  }
  UseProofFigures figures;
  UseLost(rules, exploration, failures, figures);
  if (useFigures != nullptr) *useFigures = figures;
  if (softLockShown) UsedUpWhileNeeded(rules, exploration, anyEnding, failures);
  for (const std::string& gimmick : rules.model().gimmicks)
    if (!exploration.labels.contains("solve " + gimmick)) failures.push_back({"never solved", gimmick, -1, ""});
  for (const std::string& id : rules.KeyEventIds())
    if (!exploration.reachedKeyEvents.contains(id)) failures.push_back({"key event never reached", id, -1, ""});
  return failures;
}

}  // namespace velmora::solver
