#pragma once
// The game's content as the solver reads it: the touchable objects of every room, close-up and item close-up
// (their TouchEvent lists, read with the game's own event reader), the items table's combinations and parts,
// and the move buttons of the rooms table. Read from the content folder, the same files the data build packs.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/event_item.h"

namespace velmora::solver {

enum class ViewKind { Room, Spare, Item };

// One touchable object: the TouchEvent list of one object of a view's template.
struct Hotspot {
  int view = -1;
  std::string name;      // the object's name ("object005")
  std::string tapPath;   // the collider to tap, from the view template's root ("spare008/EventArea/Lit/Object")
  std::string group;     // the state it belongs to in a close-up ("Lit", "b"); empty: shown in every state
  bool shownAtFirst = true;
  float x = 0, y = 0;              // centre of its collider, design pixels
  float halfWidth = 0, halfHeight = 0;
  std::vector<EventItem> entries;
  // Object actions of the same view whose collider lies over this object: the lid or door has to be open
  // before a tap reaches it.
  std::vector<std::string> coveredBy;
};

struct View {
  std::string id;  // room, spare or item id
  ViewKind kind = ViewKind::Room;
  std::vector<int> hotspots;
};

struct ItemRecord {
  std::string id, nameJP, nameEN;
  std::vector<std::string> synthesis;  // products it is a part of
  std::vector<std::string> materials;  // what it is made of, or taken apart into
};

struct RoomRecord {
  std::string id, left, back, right, nameEN;
  bool subRoom = false;
};

struct GameModel {
  std::vector<View> views;
  std::vector<Hotspot> hotspots;
  std::map<std::string, ItemRecord> items;
  std::map<std::string, RoomRecord> rooms;
  std::vector<std::string> gimmicks;  // every puzzle id of the gimmicks table

  int ViewIndex(const std::string& id) const;
  const ItemRecord* Item(const std::string& id) const;
};

// Reads content/{rooms,spares,items}/*.json and content/tables/{items,rooms,gimmicks}.tsv. Problems (a missing
// folder, a malformed template) are added to `problems`; what could be read is kept.
// Fills Hotspot::coveredBy from the positions and collider sizes.
void FindCoveredPickUps(GameModel& model);

GameModel LoadGameModel(const std::string& contentDir, std::vector<std::string>& problems);

}  // namespace velmora::solver
