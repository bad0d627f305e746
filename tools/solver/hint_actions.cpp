#include "hint_actions.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <unordered_map>
#include <sstream>

namespace velmora::solver {

namespace {

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find(separator, start);
    std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const auto first = part.find_first_not_of(' ');
    const auto last = part.find_last_not_of(' ');
    if (first != std::string::npos) parts.push_back(part.substr(first, last - first + 1));
    if (end == std::string::npos) break;
    start = end + separator.size();
  }
  return parts;
}

bool FlagSet(Rules& rules, const GameState& state, const std::string& flag) {
  const int id = rules.names().Find(flag);
  return id >= 0 && state.Flag(id);
}


// Whether the item is held, or was picked up from a place that gives it (and maybe used since).
bool Obtained(Rules& rules, const GameState& state, const std::string& item) {
  if (rules.Count(state, item) > 0) return true;
  const GameModel& model = rules.model();
  for (std::size_t h = 0; h < model.hotspots.size(); ++h) {
    const Hotspot& spot = model.hotspots[h];
    for (const EventItem& entry : spot.entries)
      if (entry.eventType == EventType::GET_ITEM && entry.eventId == item &&
          FlagSet(rules, state, "taken:" + model.views[static_cast<std::size_t>(spot.view)].id + "/" + spot.tapPath))
        return true;
  }
  return false;
}

// A goal or condition: a flag, "has itemNNN" (held), "got itemNNN" (held or picked up once), "ending".
bool GoalReached(Rules& rules, const GameState& state, const std::string& goal) {
  if (goal == "ending") return state.ending != Ending::None;
  if (goal.starts_with("has ")) return rules.Count(state, goal.substr(4)) > 0;
  if (goal.starts_with("got ")) return Obtained(rules, state, goal.substr(4));
  return FlagSet(rules, state, goal);
}

// "combine a b" names the same move as "combine b a".
bool SameAction(const std::string& done, const std::string& wanted) {
  if (done == wanted) return true;
  if (wanted == "leave") return done.starts_with("leave ");
  if (done.starts_with("combine ") && wanted.starts_with("combine ")) {
    auto a = Split(done.substr(8), " "), b = Split(wanted.substr(8), " ");
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
  }
  return false;
}

// An action whose result is already there is not done again ("take item004" with the memo in the bag).
bool AlreadyDone(Rules& rules, const GameState& state, const std::string& action) {
  const auto space = action.find(' ');
  if (space == std::string::npos) return false;
  const std::string verb = action.substr(0, space), what = action.substr(space + 1);
  if (verb == "take") return Obtained(rules, state, what);
  // Made from an item that was picked up and is gone now (the bottle that gave the screwdriver).
  auto usedUp = [&](const std::string& item) { return Obtained(rules, state, item) && rules.Count(state, item) == 0; };
  if (verb == "make") {
    if (rules.Count(state, what) > 0) return true;
    for (const Hotspot& spot : rules.model().hotspots)
      for (const EventItem& entry : spot.entries)
        if (entry.eventType == EventType::ITEM_CHANGE_SELF && entry.eventId == what &&
            usedUp(rules.model().views[static_cast<std::size_t>(spot.view)].id))
          return true;
    return false;
  }
  if (verb == "solve" || verb == "use") return FlagSet(rules, state, what);
  if (verb == "see" || verb == "look" || verb == "show") return FlagSet(rules, state, "seen:" + what);
  if (verb == "combine" || verb == "apart") {
    const std::vector<std::string> parts = Split(what, " ");
    for (const auto& [id, item] : rules.model().items) {
      if (verb == "combine" && std::is_permutation(item.materials.begin(), item.materials.end(), parts.begin(), parts.end()))
        return rules.Count(state, id) > 0 || std::all_of(parts.begin(), parts.end(), usedUp);
      // Taken apart: its parts were had (and maybe used since).
      if (verb == "apart" && id == what && !item.materials.empty())
        return rules.Count(state, id) == 0 && Obtained(rules, state, id) && rules.Count(state, item.materials[0]) > 0;
    }
  }
  return false;
}

// The node reached by doing `action` from `node`, walking first where needed; -1 when it cannot be done.
// A node that takes one move first does not hold its other moves: `direct` is set to the first met, where the
// action has to be looked for on the rules themselves.
int Do(const Exploration& exploration, int node, const std::string& action, int& direct) {
  std::vector<int> frontier{node};
  std::vector<int> seen{node};
  direct = -1;
  while (!frontier.empty()) {
    const int at = frontier.back();
    frontier.pop_back();
    const Node& here = exploration.nodes[static_cast<std::size_t>(at)];
    if (here.takesFirst) {
      if (direct < 0) direct = at;
      continue;
    }
    for (std::size_t edge = 0; edge < here.next.size(); ++edge) {
      const int next = here.next[edge];
      const int label = here.nextLabel[edge];
      if (label >= 0 && SameAction(exploration.labelNames[static_cast<std::size_t>(label)], action)) return next;
      if (label < 0 && std::find(seen.begin(), seen.end(), next) == seen.end()) {
        seen.push_back(next);
        frontier.push_back(next);
      }
    }
  }
  return -1;
}

}  // namespace

std::vector<HintRow> ReadHintActions(const std::string& path, std::vector<std::string>& problems) {
  std::vector<HintRow> rows;
  std::ifstream in(path);
  if (!in) {
    problems.push_back("cannot read the hint actions " + path);
    return rows;
  }
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> fields = Split(line, "\t");
    if (fields.size() != 4) {
      problems.push_back(path + ":" + std::to_string(number) + ": a hint row has id, goal, when and actions, TAB apart");
      continue;
    }
    HintRow row{fields[0], fields[1], {}, Split(fields[3], ";"), number};
    if (fields[2] != "-") row.when = Split(fields[2], ",");
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<Failure> CheckHints(Rules& rules, const Exploration& exploration, const std::vector<HintRow>& hints) {
  std::vector<Failure> failures;
  std::unordered_map<std::string, std::optional<GameState>> walked;
  for (const HintRow& hint : hints) {
    bool applied = false;
    for (std::size_t i = 0; i < exploration.nodes.size(); ++i) {
      const Node& node = exploration.nodes[i];
      if (node.entry.ending != Ending::None || GoalReached(rules, node.entry, hint.goal)) continue;
      const bool applies = std::all_of(hint.when.begin(), hint.when.end(),
                                       [&](const std::string& flag) { return GoalReached(rules, node.entry, flag); });
      if (!applies) continue;
      applied = true;
      // On the graph while the moves are there; on the rules themselves from a node that takes one move first.
      int at = static_cast<int>(i);
      GameState state;
      auto current = [&]() -> const GameState& {
        return at >= 0 ? exploration.nodes[static_cast<std::size_t>(at)].entry : state;
      };
      std::string broken;
      for (const std::string& action : hint.actions) {
        if (AlreadyDone(rules, current(), action)) continue;
        if (at >= 0) {
          int direct = -1;
          const int next = Do(exploration, at, action, direct);
          if (next >= 0) {
            at = next;
            continue;
          }
          if (direct >= 0) {
            state = exploration.nodes[static_cast<std::size_t>(direct)].entry;
            at = -1;
          }
        }
        std::optional<GameState> done;
        if (at < 0) {
          // Many checks meet the same states: each walk is made once.
          const std::string key = rules.ProgressKey(state) + "#" + rules.PlaceKey(state) + "#" + action;
          auto known = walked.find(key);
          if (known == walked.end()) {
            std::vector<Move> moves =
                FindMove(rules, state, [&](const Move& move) { return SameAction(move.label, action); });
            known = walked.emplace(key, moves.empty() ? std::nullopt : std::optional<GameState>(moves.back().next)).first;
          }
          done = known->second;
        }
        if (!done) {
          broken = "\"" + action + "\" cannot be done then";
          break;
        }
        state = *done;
      }
      if (broken.empty() && !GoalReached(rules, current(), hint.goal)) broken = "its actions do not reach " + hint.goal;
      if (!broken.empty()) {
        failures.push_back({"hint not true", hint.id + ": " + broken, static_cast<int>(i), ""});
        break;
      }
    }
    if (!applied) failures.push_back({"hint never applies", hint.id + " (goal " + hint.goal + ")", -1, ""});
  }
  return failures;
}

}  // namespace velmora::solver
