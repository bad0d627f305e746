/*
 * Turns the model's hotspots, item recipes and puzzle clues into a graph of needs and prints it as
 * dot text. DependencyChart sets up one Chart and calls its Build, which first records what opens
 * each close-up, then adds nodes from hotspot events, then links from recipes, barcodes, clues and
 * endings, and last finds floors for nodes still without one. The maps for needs and floors share
 * node ids as keys, and an empty floor counts as no floor. Printing only reads the result, and the
 * sorted containers give the same text for the same content.
 */
#include "chart_writer.h"

#include <array>
#include <map>
#include <set>
#include <sstream>

#include "events/key_event_catalogue.h"

namespace velmora::solver {

namespace {

// Used twice: as needs of the true ending and for the gold boxes in Shape.
constexpr std::array<const char*, 3> kKeepsakes{"item032", "item045", "item051"};

// Floors by the number in the room id: bg_game01 is the basement, bg_game07 the top.
std::string FloorOf(const std::string& room) {
  static const std::map<std::string, std::string> floors{{"01", "G"}, {"02", "F"}, {"03", "E"}, {"04", "D"},
                                                         {"05", "C"}, {"06", "B"}, {"07", "A"}};
  // Nine characters are the least that hold both digits: "bg_game01_01a" gives "01" and so "G".
  // Anything else, close-up ids included, gives an empty floor.
  if (room.size() < 9 || !room.starts_with("bg_game")) return "";
  auto it = floors.find(room.substr(7, 2));
  return it == floors.end() ? "" : it->second;
}

// Filters lock and flag ids, so that those naming other game state, such as ids starting with
// "keM", don't become nodes.
bool IsNode(const std::string& id) {
  return id.starts_with("item") || id.starts_with("gimmick") || (id.starts_with("ke") && !id.starts_with("keM"));
}

struct Chart {
  const GameModel& model;
  std::map<std::string, std::set<std::string>> needs;  // node -> what it needs
  std::map<std::string, std::string> floor;            // node -> floor letter
  std::map<std::string, std::set<std::string>> viewNeeds;  // close-up -> what opening it needs
  // close-up -> the view that opens it, which may itself be a close-up
  std::map<std::string, std::string> viewRoom;

  void OpenersOfViews() {
    for (const Hotspot& spot : model.hotspots) {
      const std::string& here = model.views[static_cast<std::size_t>(spot.view)].id;
      for (const EventItem& entry : spot.entries) {
        if (entry.eventType != EventType::LOOK_SPARE) continue;
        // A close-up opened from several hotspots collects the locks of all of them, while
        // viewRoom keeps just the first opener.
        auto& needed = viewNeeds[entry.eventId];
        for (const std::string& lock : entry.eventLockIdList)
          if (IsNode(lock)) needed.insert(lock);
        if (!viewRoom.contains(entry.eventId)) viewRoom[entry.eventId] = here;
      }
    }
  }

  // Climbs from opener to opener until it meets a room. The guard ends the climb after 8 steps, so
  // close-ups that open one another can't loop forever; a result that is no room gets an empty
  // floor from FloorOf.
  std::string RoomOf(std::string view) {
    for (int guard = 0; guard < 8 && !view.starts_with("bg_game"); ++guard) {
      auto it = viewRoom.find(view);
      if (it == viewRoom.end()) return "";
      view = it->second;
    }
    return view;
  }

  // Merges one hotspot entry into the node: its locks, its required item and whatever opening the
  // surrounding close-up needs. A node met on several hotspots gathers the needs of all, but its
  // floor comes from the first. Needs equal to the node itself are dropped, which avoids arrows
  // from a node to itself.
  void Add(const std::string& node, const Hotspot& spot, const EventItem& entry, const std::string& required) {
    const std::string& view = model.views[static_cast<std::size_t>(spot.view)].id;
    auto& needed = needs[node];
    for (const std::string& lock : entry.eventLockIdList)
      if (IsNode(lock) && lock != node) needed.insert(lock);
    if (!required.empty() && required != node) needed.insert(required);
    for (const std::string& gate : viewNeeds[view])
      if (gate != node) needed.insert(gate);
    if (!floor.contains(node)) floor[node] = FloorOf(RoomOf(view));
  }

  // Held by reference like the model, so both must outlive the chart. Its place as last field
  // matches the initializer list in DependencyChart.
  const std::map<std::string, std::vector<std::string>>& clues;

  // True when the item has a view under its own id with a disassemble entry in it.
  bool TakenApart(const std::string& item) const {
    const int view = model.ViewIndex(item);
    if (view < 0) return false;
    for (int hotspot : model.views[static_cast<std::size_t>(view)].hotspots)
      for (const EventItem& entry : model.hotspots[static_cast<std::size_t>(hotspot)].entries)
        if (entry.eventType == EventType::ITEM_DISASSEMBLE) return true;
    return false;
  }

  // A node with no room of its own (a combined item, a group of parts) is drawn on the floor of what it needs.
  void PlaceTheRest() {
    // Floors travel along chains of needs, and a node sorted before its need has to wait for the
    // next pass; four passes bound that. The first need in id order that has a floor decides.
    for (int pass = 0; pass < 4; ++pass)
      for (const auto& [node, needed] : needs) {
        if (floor.contains(node) && !floor[node].empty()) continue;
        for (const std::string& need : needed)
          if (floor.contains(need) && !floor[need].empty()) {
            floor[node] = floor[need];
            break;
          }
      }
    // Else on the floor of what needs it (the parts of the boards and the screws, the fetter key's halves).
    for (int pass = 0; pass < 4; ++pass)
      for (const auto& [node, needed] : needs)
        for (const std::string& need : needed)
          if ((!floor.contains(need) || floor[need].empty()) && floor.contains(node) && !floor[node].empty())
            floor[need] = floor[node];
  }

  void Build() {
    // Must come first: Add reads viewNeeds and viewRoom, and a close-up's opener may stand later
    // in the hotspot list.
    OpenersOfViews();
    for (const Hotspot& spot : model.hotspots) {
      for (const EventItem& entry : spot.entries) {
        switch (entry.eventType) {
          case EventType::GET_ITEM: Add(entry.eventId, spot, entry, entry.eventRequirementId); break;
          case EventType::LOOK_GIMMICK: Add(entry.eventId, spot, entry, entry.eventRequirementId); break;
          case EventType::KEY_EVENT: {
            const KeyEventRow* row = FindKeyEventRow(entry.eventId);
            if (row == nullptr) break;  // the special events: their needs are added below
            Add(entry.eventId, spot, entry, std::string(row->requiredItem));
            break;
          }
          default: break;
        }
      }
    }
    for (const auto& [id, item] : model.items) {
      // The two recipe directions differ: a product needs each item that lists it, while parts
      // need the whole item, and only if it can be taken apart.
      for (const std::string& product : item.synthesis) needs[product].insert(id);
      if (TakenApart(id))
        for (const std::string& part : item.materials) needs[part].insert(id);
    }
    // The barcode reader uncovers a floor's button.
    const std::map<std::string, std::string> barcodes{{"item013", "E"}, {"item020", "C"}, {"item024", "A"},
                                                      {"item033", "D"}, {"item039", "F"}, {"item042", "B"}};
    for (const auto& [item, letter] : barcodes) {
      const std::string node = "floor " + letter;
      needs[node].insert(item);
      floor[node] = letter;
    }
    for (const auto& [gimmick, conditions] : clues)
      for (const std::string& clue : conditions) {
        // "has item013" leaves "item013" after 4 characters, "flag ke002" leaves "ke002" after 5.
        if (clue.starts_with("has ")) needs[gimmick].insert(clue.substr(4));
        if (clue.starts_with("flag ") && IsNode(clue.substr(5))) needs[gimmick].insert(clue.substr(5));
      }
    // The game code's own links: the barcodes open the floors, the door needs the reader and the code.
    needs["ke042"].insert({"ke041", "gimmick021"});
    // Replaces any floor the hotspot loop gave this node. The endings have no hotspot, so "normal
    // ending" later takes "F" from here.
    floor["ke042"] = "F";
    for (const char* keepsake : kKeepsakes) needs["true ending"].insert(keepsake);
    needs["true ending"].insert("ke042");
    needs["normal ending"].insert("ke042");
    needs["bad ending"].insert("ke042");
    // Last, because it spreads floors along the finished set of needs.
    PlaceTheRest();
  }
};

std::string Label(const GameModel& model, const std::string& id) {
  // The doubled backslash writes \n into the text, which Graphviz reads as a line break in the
  // label.
  if (const ItemRecord* item = model.Item(id)) return item->nameEN + "\\n" + id;
  return id;
}

std::string Shape(const std::string& id) {
  // Keepsakes are tested before the "item" prefix, which they share and which would give them the
  // plain box.
  for (const char* keepsake : kKeepsakes)
    if (id == keepsake) return "shape=box, style=\"filled,bold\", fillcolor=\"#f3d98b\"";
  if (id.ends_with("ending")) return "shape=octagon, style=filled, fillcolor=\"#f4b6a6\"";
  if (id.starts_with("item")) return "shape=box, style=filled, fillcolor=\"#e8eef7\"";
  if (id.starts_with("gimmick")) return "shape=diamond, style=filled, fillcolor=\"#d8efd3\"";
  if (id.starts_with("floor ")) return "shape=house, style=filled, fillcolor=\"#c9d3e6\"";
  return "shape=ellipse, style=filled, fillcolor=\"#f2f2f2\"";
}

}  // namespace

std::string DependencyChart(const GameModel& model, const std::map<std::string, std::vector<std::string>>& clues) {
  Chart chart{model, {}, {}, {}, {}, clues};
  chart.Build();
  std::set<std::string> all;
  for (const auto& [node, needed] : chart.needs) {
    all.insert(node);
    // Things that need nothing have no key in needs and appear only here, as needs of others.
    all.insert(needed.begin(), needed.end());
  }
  std::ostringstream dot;
  dot << "digraph dependencies {\n  rankdir=LR; newrank=true; nodesep=0.15; ranksep=0.5;\n"
      << "  node [fontname=\"sans-serif\", fontsize=10]; edge [color=\"#666666\", arrowsize=0.6];\n";
  std::map<std::string, std::vector<std::string>> byFloor;
  for (const std::string& node : all) byFloor[chart.floor.contains(node) ? chart.floor[node] : ""].push_back(node);
  for (const auto& [letter, members] : byFloor) {
    // Graphviz draws a box around subgraphs whose name starts with "cluster". Nodes without a
    // floor are under the empty letter and are written outside any box.
    if (!letter.empty()) dot << "  subgraph cluster_" << letter << " {\n    label=\"Floor " << letter
                             << "\"; style=rounded; color=\"#8899aa\";\n";
    for (const std::string& node : members)
      dot << "    \"" << node << "\" [label=\"" << Label(model, node) << "\", " << Shape(node) << "];\n";
    if (!letter.empty()) dot << "  }\n";
  }
  // Edges follow the clusters, so every node is already declared in its own box. Arrows run from
  // the need to what it unlocks, left to right under rankdir=LR.
  for (const auto& [node, needed] : chart.needs)
    for (const std::string& need : needed) dot << "  \"" << need << "\" -> \"" << node << "\";\n";
  dot << "}\n";
  return dot.str();
}

}  // namespace velmora::solver
