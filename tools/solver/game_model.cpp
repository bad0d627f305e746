/*
 * Builds the solver's model of the game from tab-separated tables and JSON templates. The tables
 * are read first, because the template walk asks the rooms table which nested objects are sub
 * rooms. Each template becomes a view, and a recursive walk adds up positions from the root and
 * turns objects with a TouchEvent into hotspots. Views and hotspots refer to each other by index
 * into the model's vectors, so entries are appended and not reordered. A last pass compares the
 * finished hotspots to find pick-ups lying under something that opens. Unreadable input is noted
 * in a shared problem list and loading goes on.
 */
#include "game_model.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/event_item_json.h"

namespace velmora::solver {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Empty parts are dropped, so "a,,b" gives two parts and an empty field gives an empty list.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream stream(text);
  std::string part;
  while (std::getline(stream, part, ','))
    if (!part.empty()) parts.push_back(part);
  return parts;
}

// Splits on tabs alone, with no quoting and no header row skipped. The stream is binary, so a
// carriage return before the line feed would stay in the last field.
std::vector<std::vector<std::string>> ReadTable(const fs::path& path, std::vector<std::string>& problems) {
  std::vector<std::vector<std::string>> rows;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    problems.push_back("cannot read " + path.string());
    return rows;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
      fields.push_back(line.substr(start, tab - start));
    // What follows the last tab is a field even when empty, so a line with n tabs has n + 1 fields
    // and the column numbers used by the loader hold.
    fields.push_back(line.substr(start));
    rows.push_back(std::move(fields));
  }
  return rows;
}

bool HasComponent(const json& object, std::string_view type) {
  const auto components = object.find("components");
  if (components == object.end() || !components->is_array()) return false;
  return std::any_of(components->begin(), components->end(),
                     [&](const json& c) { return c.is_object() && c.value("type", "") == type; });
}

// Gives the first component of that type. The pointer aims into the JSON tree and is good only
// while that tree lives unchanged.
const json* Component(const json& object, std::string_view type) {
  const auto components = object.find("components");
  if (components == object.end() || !components->is_array()) return nullptr;
  for (const json& c : *components)
    if (c.is_object() && c.value("type", "") == type) return &c;
  return nullptr;
}

// Adds the object's offset to x and y instead of setting them, so a caller that passes the
// parent's position gets the sum. positionPx wins over rectPx; with neither, the object sits at
// its parent's position.
void Position(const json& object, float& x, float& y) {
  if (auto p = object.find("positionPx"); p != object.end() && p->is_array() && p->size() >= 2) {
    x += (*p)[0].get<float>();
    y += (*p)[1].get<float>();
  } else if (auto r = object.find("rectPx"); r != object.end() && r->is_array() && r->size() >= 2) {
    x += (*r)[0].get<float>();
    y += (*r)[1].get<float>();
  }
}

// Gives half sizes, since hits are tested as a distance from the centre: a sizePx of [120, 60]
// gives 60 and 30. The collider's own size wins over the object's rectPx.
void ColliderSize(const json& object, float& halfWidth, float& halfHeight) {
  const json* box = Component(object, "BoxCollider2D");
  if (box != nullptr)
    if (auto s = box->find("sizePx"); s != box->end() && s->is_array() && s->size() >= 2) {
      halfWidth = (*s)[0].get<float>() / 2;
      halfHeight = (*s)[1].get<float>() / 2;
      return;
    }
  if (auto r = object.find("rectPx"); r != object.end() && r->is_array() && r->size() >= 4) {
    halfWidth = (*r)[2].get<float>() / 2;
    halfHeight = (*r)[3].get<float>() / 2;
    return;
  }
  halfWidth = halfHeight = 40;  // a sprite's own size is not known here; a small box around its centre
}

// The child a tap aims at: the one that carries the collider (the touch point of an animated object first).
const json* ColliderChild(const json& object) {
  const auto children = object.find("children");
  if (children != object.end() && children->is_array()) {
    // The name is the outer loop, so a TouchPoint with a collider wins over an Object that comes
    // before it among the children.
    for (std::string_view wanted : {"TouchPoint", "Object"})
      for (const json& child : *children)
        if (child.value("name", "") == wanted && HasComponent(child, "BoxCollider2D")) return &child;
    for (const json& child : *children)
      if (child.is_object() && HasComponent(child, "BoxCollider2D")) return &child;
  }
  return nullptr;
}

// Walks one view's template. The view is held as an index, not a reference, because a sub room
// found on the way appends to model.views and may move its elements.
struct Walker {
  GameModel& model;
  int view;
  ViewKind kind;
  std::vector<std::string>& problems;
  std::string file;

  // The position, group and shown state are handed down by value, so a change made for one object
  // reaches its descendants but not its siblings.
  void Walk(const json& object, const std::string& path, const std::string& group, bool shown, float x, float y,
            int depth) {
    const std::string name = object.value("name", "");
    const std::string here = path.empty() ? name : path + "/" + name;
    // A sub room is drawn inside its room's template: a view of its own, shown when the player is in it.
    if (kind == ViewKind::Room && depth == 1 && name != model.views[static_cast<std::size_t>(view)].id &&
        model.rooms.contains(name) && model.rooms.at(name).subRoom) {
      View sub;
      sub.id = name;
      sub.kind = ViewKind::Room;
      model.views.push_back(sub);
      // The inner walker files hotspots under the new view, while paths still start at the outer
      // template's root. Only the children are walked, starting as shown whatever the sub room's
      // own active value is, and they begin at depth 2, so the sub room test is not met again.
      Walker inner{model, static_cast<int>(model.views.size()) - 1, kind, problems, file};
      float innerX = x, innerY = y;
      Position(object, innerX, innerY);
      if (auto children = object.find("children"); children != object.end() && children->is_array())
        for (const json& child : *children)
          if (child.is_object()) inner.Walk(child, here, group, true, innerX, innerY, depth + 1);
      return;
    }
    // An inactive ancestor hides the whole branch, even where a descendant is active itself.
    shown = shown && object.value("active", true);
    Position(object, x, y);
    // Only a direct child of EventArea starts a group: under "spare008/EventArea" the object "Lit"
    // sets the group "Lit", and objects below it inherit that because their parent path no longer
    // ends in EventArea.
    std::string myGroup = group;
    // In a close-up, the objects of its event area are its states; in an item close-up, the root's children.
    if (kind == ViewKind::Spare && path.find("/EventArea") != std::string::npos &&
        path.substr(path.rfind('/') + 1) == "EventArea")
      myGroup = name;
    if (kind == ViewKind::Item && depth == 1) myGroup = name;
    if (const json* touch = Component(object, "TouchEvent")) AddHotspot(object, *touch, here, myGroup, shown, x, y);
    if (auto children = object.find("children"); children != object.end() && children->is_array())
      for (const json& child : *children)
        if (child.is_object()) Walk(child, here, myGroup, shown, x, y, depth + 1);
  }

  void AddHotspot(const json& object, const json& touch, const std::string& path, const std::string& group,
                  bool shown, float x, float y) {
    Hotspot spot;
    spot.view = view;
    spot.name = object.value("name", "");
    spot.group = group;
    spot.shownAtFirst = shown;
    // The object's own collider comes before a child's. With a child's, the tap path gets one more
    // part, as in "spare008/EventArea/Lit" becoming "spare008/EventArea/Lit/Object".
    const json* collider = HasComponent(object, "BoxCollider2D") ? &object : ColliderChild(object);
    spot.tapPath = collider == &object || collider == nullptr ? path : path + "/" + collider->value("name", "");
    spot.x = x;
    spot.y = y;
    // x and y already include the object's own offset, so only a child collider's offset is added.
    if (collider != nullptr && collider != &object) Position(*collider, spot.x, spot.y);
    ColliderSize(collider != nullptr ? *collider : object, spot.halfWidth, spot.halfHeight);
    const auto list = touch.find("eventItemList");
    if (list != touch.end() && list->is_array()) {
      for (const json& entry : *list) {
        auto item = ReadEventItemFields(entry, [&](const std::string& message) {
          problems.push_back(file + ": " + path + ": " + message);
        });
        if (item) spot.entries.push_back(std::move(*item));
      }
    }
    // The current size is the index the hotspot is about to get, so this has to come before the
    // push below.
    model.views[static_cast<std::size_t>(view)].hotspots.push_back(static_cast<int>(model.hotspots.size()));
    model.hotspots.push_back(std::move(spot));
  }
};

void LoadTemplates(GameModel& model, const fs::path& folder, ViewKind kind, std::vector<std::string>& problems) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    if (kind == ViewKind::Room) problems.push_back("no folder " + folder.string());  // close-ups may be none
    return;
  }
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder, error))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  // Directory order is unspecified; sorting keeps view and hotspot indices the same from run to
  // run for the same files.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    // With exceptions turned off, a syntax error gives a discarded value, which is reported below,
    // and the next file is still read.
    json root = json::parse(in, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
      problems.push_back(file.string() + ": not a JSON template");
      continue;
    }
    View view;
    view.id = root.value("name", file.stem().string());
    view.kind = kind;
    // The view must be in the model before the walk, which looks it up by index and adds hotspots
    // to it.
    model.views.push_back(view);
    Walker walker{model, static_cast<int>(model.views.size()) - 1, kind, problems, file.filename().string()};
    walker.Walk(root, "", "", true, 0, 0, 0);
  }
}

}  // namespace

int GameModel::ViewIndex(const std::string& id) const {
  for (std::size_t i = 0; i < views.size(); ++i)
    if (views[i].id == id) return static_cast<int>(i);
  return -1;
}

// Null for an unknown id. The pointer aims into the map and stays good when other items are added.
const ItemRecord* GameModel::Item(const std::string& id) const {
  auto it = items.find(id);
  return it == items.end() ? nullptr : &it->second;
}

// A pick-up counts as covered when its centre lies in another hotspot's box in the same view,
// edges included. With the pick-up at (100, 100) and a cover at (130, 90) with half sizes of 40,
// the distances 30 and 10 both fit. Groups and shown states are not compared. Running it twice on
// a model would add the same ids again.
void FindCoveredPickUps(GameModel& model) {
  for (Hotspot& item : model.hotspots) {
    const bool pickUp = std::any_of(item.entries.begin(), item.entries.end(),
                                    [](const EventItem& e) { return e.eventType == EventType::GET_ITEM; });
    if (!pickUp) continue;
    for (const Hotspot& cover : model.hotspots) {
      if (cover.view != item.view || &cover == &item) continue;
      const bool inside = std::abs(item.x - cover.x) <= cover.halfWidth && std::abs(item.y - cover.y) <= cover.halfHeight;
      if (!inside) continue;
      for (const EventItem& e : cover.entries)
        if (e.eventType == EventType::OBJECT_ACTION) item.coveredBy.push_back(e.eventId);
    }
  }
}

GameModel LoadGameModel(const std::string& contentDir, std::vector<std::string>& problems) {
  GameModel model;
  const fs::path content(contentDir);
  for (const auto& row : ReadTable(content / "tables" / "items.tsv", problems)) {
    // Column 8 is the highest one read, so a shorter row is reported and skipped. A later row with
    // the same id replaces the earlier one.
    if (row.size() < 9) {
      problems.push_back("items.tsv: a row of " + std::to_string(row.size()) + " fields");
      continue;
    }
    ItemRecord item{row[0], row[2], row[3], SplitList(row[7]), SplitList(row[8])};
    model.items[item.id] = item;
  }
  for (const auto& row : ReadTable(content / "tables" / "rooms.tsv", problems)) {
    if (row.size() < 7) {
      problems.push_back("rooms.tsv: a row of " + std::to_string(row.size()) + " fields");
      continue;
    }
    // The values follow the order of RoomRecord's members, not of the columns: the name from
    // column 6 comes before the sub room mark from column 4.
    RoomRecord room{row[0], row[1], row[2], row[3], row[6], row[4] == "Y"};
    model.rooms[room.id] = room;
  }
  for (const auto& row : ReadTable(content / "tables" / "gimmicks.tsv", problems))
    if (!row.empty()) model.gimmicks.push_back(row[0]);
  LoadTemplates(model, content / "rooms", ViewKind::Room, problems);
  LoadTemplates(model, content / "spares", ViewKind::Spare, problems);
  LoadTemplates(model, content / "items", ViewKind::Item, problems);
  // Needs the hotspots of every view in place, with their final positions and sizes.
  FindCoveredPickUps(model);
  return model;
}

}  // namespace velmora::solver
