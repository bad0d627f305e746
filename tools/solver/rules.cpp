/*
 * Plays the game's rules on plain state values, so that a search can ask what a player may do from
 * a given state. Moves tries the hotspots of the view on top, each on its own copy of the state,
 * and keeps the copies that changed. A tap passes through TapHotspot, RunEntries and RunEntry,
 * which hands puzzles to Solve and key events to RunKeyEvent or the catalogue. The constructor has
 * to read the clues before it sorts out which items and flags matter. ProgressKey and PlaceKey
 * then split a state into what was achieved and where the player stands.
 */
#include "rules.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <set>
#include <sstream>

#include "events/key_event_catalogue.h"

namespace velmora::solver {

namespace {

// Written as the game code fixes them (src/game, src/events); see the header.
struct Availability {
  // Compared with the room the player is in, even while a close-up of that room is being tapped.
  const char* room;
  EventType type;
  const char* id;
  // A flag that admits the entry without its item. With nullptr the selected item is the only way
  // in.
  const char* alsoAllowedBy;
};
// Example: in bg_game01_02 the entry that opens spare002 runs if ke002 is set or the entry's
// required item is selected. RunEntries applies these rows and ends the tap when neither holds.
constexpr std::array<Availability, 4> kAvailability{{
    {"bg_game01_02", EventType::LOOK_SPARE, "spare002", "ke002"},
    {"bg_game07_02", EventType::GET_ITEM, "item027", nullptr},
    {"bg_game04_02", EventType::LOOK_GIMMICK, "gimmick013", nullptr},
    {"bg_game04_02", EventType::GET_ITEM, "item039", nullptr},
}};

// Handing in the item sets the flag, and the flag's last letter is the floor it opens: item013
// sets ke008E, which RunKeyEvent asks for before it runs ke009E.
struct Barcode {
  const char *item, *flag;
};
// Floor G has no row because the ke009 branch admits it without a flag. A new row also raises the
// number of flags needed before ke008 is done.
constexpr std::array<Barcode, 6> kBarcodes{{{"item013", "ke008E"},
                                           {"item020", "ke008C"},
                                           {"item024", "ke008A"},
                                           {"item033", "ke008D"},
                                           {"item039", "ke008F"},
                                           {"item042", "ke008B"}}};
constexpr std::string_view kFloors = "ABCDEFG";
// ke010 takes the first row whose floor flag is set. A ride leaves one floor flag on, so the order
// of the rows does not decide the exit.
constexpr std::array<std::pair<char, const char*>, 7> kFloorExits{{{'G', "bg_game01_04"},
                                                                  {'F', "bg_game02_01"},
                                                                  {'E', "bg_game03_01"},
                                                                  {'D', "bg_game04_01"},
                                                                  {'C', "bg_game05_01"},
                                                                  {'B', "bg_game06_01"},
                                                                  {'A', "bg_game07_01"}}};
// How many of these are held at ke042 picks the ending, so TakesFirst refuses a move that picks
// one up.
constexpr std::array<const char*, 3> kKeepsakes{"item032", "item045", "item051"};
// NewGame starts here, and MoveTo compares against it to hold the player back until ke002 is set.
constexpr const char* kFirstRoom = "bg_game01_01";

// 'G' gives ke009G. Callers append "S" for the second flag that is switched together with it.
std::string FloorFlag(char floor) { return std::string("ke009") + floor; }

// An item's close-up is the view that bears the item's own id. One without entries on its hotspots
// offers nothing to do, so Moves does not open it and FindInert does not count the item as used
// because of it.
bool ItemCloseUpActs(const GameModel& model, const std::string& item) {
  const int view = model.ViewIndex(item);
  if (view < 0) return false;
  for (int hotspot : model.views[static_cast<std::size_t>(view)].hotspots)
    if (!model.hotspots[static_cast<std::size_t>(hotspot)].entries.empty()) return true;
  return false;
}

}  // namespace

// Ids run from 0 in the order names first appear and serve as bit positions in a state's flags, so
// an id must never change once given. The size is read before the name is appended, which makes
// the new id the index of the new name.
int Names::Id(const std::string& name) {
  auto [it, added] = ids_.try_emplace(name, static_cast<int>(names_.size()));
  if (added) names_.push_back(name);
  return it->second;
}

// Looks up without adding, so asking about a flag that was never set does not use up an id.
int Names::Find(const std::string& name) const {
  auto it = ids_.find(name);
  return it == ids_.end() ? -1 : it->second;
}

// One tap being carried out: the state it changes and what it is called.
struct Rules::Touch {
  // A private copy: entries change it freely, and TapHotspot throws it away if it ends up equal to
  // the state it came from.
  GameState state;
  int hotspot = -1;
  // The item in hand for this tap, empty for none.
  std::string selected;
  // The last step to write it wins, so an entry that acts replaces the "see" label RunEntries may
  // have put there.
  std::string label;
};

// An item's index is its position in the items table's iteration and is used for counts and
// inertItems_ alike. FindInert needs these indexes and the clues, so it has to run after both are
// filled.
Rules::Rules(const GameModel& model, const std::string& cluesPath) : model_(model) {
  for (const auto& [id, item] : model.items) {
    itemIndex_[id] = static_cast<int>(itemIds_.size());
    itemIds_.push_back(id);
  }
  for (char floor : kFloors) {
    // Riding the elevator switches these back and forth, so they tell where the player is, not
    // what was achieved. As place flags they are left out of ProgressKey and written to PlaceKey.
    for (const std::string& flag : {FloorFlag(floor), FloorFlag(floor) + "S"}) {
      const int id = names_.Id(flag);
      // Grows the vector to hold the id and never shrinks it: id 3 with two entries present gives
      // four, while id 1 leaves the size as it is.
      placeFlags_.resize(static_cast<std::size_t>(std::max<int>(id + 1, static_cast<int>(placeFlags_.size()))));
      placeFlags_[static_cast<std::size_t>(id)] = true;
    }
  }
  // ke017S is flipped by each run of ke017 until that event is done, so like the floor flags it
  // must not count as progress.
  for (const char* flag : {"ke017S", "ke026", "ke026S"}) {
    const int id = names_.Id(flag);
    placeFlags_.resize(static_cast<std::size_t>(std::max<int>(id + 1, static_cast<int>(placeFlags_.size()))));
    placeFlags_[static_cast<std::size_t>(id)] = true;
  }
  // Without a path no puzzle has conditions, and CluesMet lets each be solved at once.
  if (!cluesPath.empty()) ReadClues(cluesPath);
  FindInert();
  FindLasting();
}

namespace {

// Items and flags the game code reads or uses up itself, besides what the content names.
constexpr std::array<const char*, 12> kItemsTheCodeUses{"item016", "item031", "item035", "item010", "item048",
                                                       "item052", "item037", "item038", "item012", "item032",
                                                       "item045", "item051"};
// A flag read only by code must be named here. If it were left out, FindInert could take it for
// inert, and ProgressKey would then merge states that behave differently.
constexpr std::array<const char*, 13> kFlagsTheCodeReads{"ke001", "ke002", "ke007", "ke008", "ke017", "ke017S",
                                                        "ke026", "ke026S", "ke027", "ke041", "gimmick021",
                                                        "gimmick003", "keed1"};

// True when the row changes nothing but its own done flag; sounds and messages do not count, and a
// row without steps passes too. Only such events can turn out inert, since others have effects of
// their own.
bool OnlyMarksItself(const KeyEventRow& row) {
  return std::none_of(row.steps.begin(), row.steps.end(), [](const KeyEventStep& step) {
    return step.op == StepOp::SetFlag || step.op == StepOp::ClearFlag || step.op == StepOp::RemoveSelectedItem ||
           step.op == StepOp::RemoveNamedItem || step.op == StepOp::AutoCloseView;
  });
}

}  // namespace

// Collects the items and flags that something reads and marks the rest inert, so that ProgressKey
// can ignore them. The two kinds of mistake are not equal: a name wrongly counted as read only
// costs extra states, while a reader that is missed makes different states look the same.
void Rules::FindInert() {
  std::set<std::string> usedItems(kItemsTheCodeUses.begin(), kItemsTheCodeUses.end());
  for (const Barcode& barcode : kBarcodes) usedItems.insert(barcode.item);
  std::set<std::string> readFlags(kFlagsTheCodeReads.begin(), kFlagsTheCodeReads.end());
  for (const KeyEventRow& row : KeyEventCatalogue()) {
    if (!row.requiredItem.empty()) usedItems.insert(std::string(row.requiredItem));
    for (const KeyEventStep& step : row.steps) {
      // A step's condition decides whether it runs, so the flags it names have readers even if no
      // hotspot is locked by them.
      for (std::string_view flag : step.whenAll) readFlags.insert(std::string(flag));
      if (step.op == StepOp::RemoveNamedItem) usedItems.insert(std::string(step.arg));
    }
  }
  // Items that combine, come apart or have a close-up with something to do are used through their
  // own records, without any event naming them.
  for (const auto& [id, item] : model_.items)
    if (!item.synthesis.empty() || !item.materials.empty() || ItemCloseUpActs(model_, id)) usedItems.insert(id);
  for (const Availability& rule : kAvailability)
    if (rule.alsoAllowedBy != nullptr) readFlags.insert(rule.alsoAllowedBy);
  // A puzzle's clues are readers as well: "has item004" yields item004 and "flag ke002" yields
  // ke002. The "seen" clues need nothing here, because seen marks are not among the flags this
  // method marks inert.
  for (const auto& [gimmick, conditions] : clues_)
    for (const std::string& clue : conditions) {
      if (clue.starts_with("has ")) usedItems.insert(clue.substr(4));
      if (clue.starts_with("flag ")) readFlags.insert(clue.substr(5));
    }
  // A key event's flag is read by others when it locks an entry, or when an entry after it on the same object
  // acts once it is done.
  std::set<std::string> markOnly;
  for (const Hotspot& spot : model_.hotspots) {
    for (std::size_t i = 0; i < spot.entries.size(); ++i) {
      const EventItem& entry = spot.entries[i];
      if (!entry.eventRequirementId.empty()) usedItems.insert(entry.eventRequirementId);
      for (const std::string& lock : entry.eventLockIdList) readFlags.insert(lock);
      // True when only messages follow, or nothing at all, since all_of holds on an empty range.
      // With a KEY_EVENT and then a GET_ITEM it is false for the first: its flag decides when the
      // tap falls through to the item.
      const bool last = std::all_of(spot.entries.begin() + static_cast<std::ptrdiff_t>(i) + 1, spot.entries.end(),
                                    [](const EventItem& later) { return later.eventType == EventType::DISPLAY_MESSAGE; });
      if (!last && !entry.eventId.empty()) readFlags.insert(entry.eventId);
      if (entry.eventType == EventType::KEY_EVENT) {
        const KeyEventRow* row = FindKeyEventRow(entry.eventId);
        // An event with wider effects, or one the catalogue lacks, is counted as read, which keeps
        // its flag in the progress.
        if (row != nullptr && OnlyMarksItself(*row)) markOnly.insert(entry.eventId);
        else readFlags.insert(entry.eventId);
      }
      // Once this item is taken, later taps reach the entries behind it. Counting it as used keeps
      // its taken mark in the progress.
      if (entry.eventType == EventType::GET_ITEM && !last) usedItems.insert(entry.eventId);
    }
  }
  inertItems_.assign(itemIds_.size(), false);
  for (std::size_t i = 0; i < itemIds_.size(); ++i) inertItems_[i] = !usedItems.contains(itemIds_[i]);
  // The id is created here if the flag has none yet. Ids beyond the vector's end read as not
  // inert, so it only has to reach the highest inert id.
  auto markInert = [this](const std::string& flag) {
    const int id = names_.Id(flag);
    if (static_cast<std::size_t>(id) >= inertFlags_.size()) inertFlags_.resize(static_cast<std::size_t>(id) + 1, false);
    inertFlags_[static_cast<std::size_t>(id)] = true;
  };
  for (const std::string& flag : markOnly)
    if (!readFlags.contains(flag)) markInert(flag);
  // Picking up an item that nothing uses opens nothing, so its mark is dropped from the progress
  // along with its count.
  for (std::size_t h = 0; h < model_.hotspots.size(); ++h)
    for (const EventItem& entry : model_.hotspots[h].entries)
      if (entry.eventType == EventType::GET_ITEM && !usedItems.contains(entry.eventId))
        markInert(TakenMark(static_cast<int>(h)));
}

// Works out from the content what can be undone: which flags may change again, which items may
// leave the hand, which objects must be open together, and whether each ordinary move between
// rooms has a way back. EntryLasts, ViewsLast and TakesFirst build on these answers.
void Rules::FindLasting() {
  // Tells locks that an opened object satisfies from those that need a flag.
  std::set<std::string> actions;
  for (const Hotspot& spot : model_.hotspots)
    for (const EventItem& entry : spot.entries)
      if (entry.eventType == EventType::OBJECT_ACTION) actions.insert(entry.eventId);
  for (const Hotspot& spot : model_.hotspots) {
    std::set<std::string> needed(spot.coveredBy.begin(), spot.coveredBy.end());
    for (const EventItem& entry : spot.entries)
      for (const std::string& lock : entry.eventLockIdList)
        if (actions.contains(lock)) needed.insert(lock);
    // Pairs go in both ways round: a spot covered by A and locked by B gives (A, B) and (B, A), so
    // a lookup need not care which object was opened first.
    for (const std::string& a : needed)
      for (const std::string& b : needed)
        if (a != b) together_.insert({a, b});
  }
  for (const KeyEventRow& row : KeyEventCatalogue()) {
    for (const KeyEventStep& step : row.steps) {
      if (step.op == StepOp::ClearFlag) clearable_.insert(std::string(step.arg));
      // A flag named like a close-up shuts it for good: the entry that opened it is skipped from then on.
      if (step.op == StepOp::SetFlag && step.arg.starts_with("spare")) clearable_.insert(std::string(step.arg));
      if (step.op == StepOp::RemoveNamedItem) usedUp_.insert(std::string(step.arg));
    }
    // RunCatalogueRow refuses any selection but the required item, so a row that removes the
    // selected item uses up exactly that one.
    const bool consumes = std::any_of(row.steps.begin(), row.steps.end(),
                                      [](const KeyEventStep& step) { return step.op == StepOp::RemoveSelectedItem; });
    if (consumes && !row.requiredItem.empty()) usedUp_.insert(std::string(row.requiredItem));
  }
  for (const char* item : kItemsTheCodeUses) usedUp_.insert(item);
  for (const Barcode& barcode : kBarcodes) usedUp_.insert(barcode.item);
  for (const auto& [id, item] : model_.items) {
    if (!item.synthesis.empty()) usedUp_.insert(id);                              // a part of a combination
    if (item.synthesis.empty() && !item.materials.empty()) usedUp_.insert(id);   // taken apart
  }
  // A ride clears the flags of all the other floors, so an entry that depends on one of them may
  // stop working later.
  for (char floor : kFloors) clearable_.insert({FloorFlag(floor), FloorFlag(floor) + "S"});
  for (const char* flag : {"ke017S", "ke026", "ke026S"}) clearable_.insert(flag);
  // Move buttons and doors both ways: every room a move leads to leads back to where it came from.
  std::map<std::string, std::set<std::string>> leads;
  for (const auto& [id, room] : model_.rooms)
    for (const std::string& to : {room.left, room.back, room.right})
      if (!to.empty()) leads[id].insert(to);
  for (const Hotspot& spot : model_.hotspots) {
    const View& view = model_.views[static_cast<std::size_t>(spot.view)];
    if (view.kind != ViewKind::Room) continue;  // doors in close-ups lead from the room they stand in
    for (const EventItem& entry : spot.entries)
      if (entry.eventType == EventType::MOVE_MAIN_ROOM || entry.eventType == EventType::MOVE_SUB_ROOM)
        leads[view.id].insert(entry.eventId);
  }
  // Walks the moves depth first; the seen set ends the walk where rooms lead in circles. leads[at]
  // adds an empty set for a room without exits, which is allowed while the loop below iterates the
  // same map because std::map insertions leave iterators valid.
  auto reaches = [&](const std::string& from, const std::string& to) {
    std::set<std::string> seen{from};
    std::vector<std::string> todo{from};
    while (!todo.empty()) {
      const std::string at = todo.back();
      todo.pop_back();
      if (at == to) return true;
      for (const std::string& next : leads[at])
        if (seen.insert(next).second) todo.push_back(next);
    }
    return false;
  };
  // The elevator joins the floors both ways through its own events; the basement's door is the only one out.
  for (const auto& [from, targets] : leads)
    for (const std::string& to : targets)
      if (to != "bg_game08_01" && from != "bg_game08_01" && !reaches(to, from)) joinedBothWays_ = false;
}

// Tells whether an entry will still be reached and still act however the game goes on. Doubtful
// cases give false, which only makes TakesFirst decline.
bool Rules::EntryLasts(const GameState& state, int hotspot, std::size_t entry) {
  const Hotspot& spot = model_.hotspots[static_cast<std::size_t>(hotspot)];
  // The entries before it stay passed over for good.
  for (std::size_t i = 0; i < entry; ++i) {
    const EventItem& before = spot.entries[i];
    // A message without an id does not end a tap, so it never stands in the way of the entries
    // behind it.
    if (before.eventType == EventType::DISPLAY_MESSAGE && before.eventId.empty()) continue;
    if (before.eventType == EventType::GET_ITEM && Flag(state, TakenMark(hotspot))) continue;
    // RunEntries skips an entry whose own flag is set. That is permanent only if nothing can clear
    // the flag again.
    if (!before.eventId.empty() && Flag(state, before.eventId) && !clearable_.contains(before.eventId)) continue;
    return false;
  }
  const EventItem& it = spot.entries[entry];
  // The entry's own flag would shut it. FindLasting lists close-ups that a key event shuts this
  // way, so they cannot be relied on.
  if (!it.eventId.empty() && clearable_.contains(it.eventId)) return false;
  for (const EventItem* e = &it; e != nullptr; e = nullptr) {
    for (const std::string& lock : e->eventLockIdList) {
      // A lock already met by a flag stays met unless that flag can be cleared.
      if (Flag(state, lock)) {
        if (clearable_.contains(lock)) return false;
        continue;
      }
      // An object opened in the view: the entry that opens it has to last as well.
      bool opens = false;
      // A lock that is no set flag has to be an object that another hotspot of the same view can
      // open. A spot does not count as its own opener.
      for (int other : model_.views[static_cast<std::size_t>(spot.view)].hotspots) {
        const auto& entries = model_.hotspots[static_cast<std::size_t>(other)].entries;
        for (std::size_t k = 0; k < entries.size() && !opens; ++k)
          if (entries[k].eventType == EventType::OBJECT_ACTION && entries[k].eventId == lock && other != hotspot)
            opens = EntryLasts(state, other, k);
      }
      if (!opens) return false;
    }
  }
  // Covers get the same test as locks, but no flag can stand in for them: GET_ITEM asks that the
  // covering object be open at that moment.
  for (const std::string& cover : spot.coveredBy) {
    bool opens = false;
    for (int other : model_.views[static_cast<std::size_t>(spot.view)].hotspots) {
      const auto& entries = model_.hotspots[static_cast<std::size_t>(other)].entries;
      for (std::size_t k = 0; k < entries.size() && !opens; ++k)
        if (entries[k].eventType == EventType::OBJECT_ACTION && entries[k].eventId == cover && other != hotspot)
          opens = EntryLasts(state, other, k);
    }
    if (!opens) return false;
  }
  return true;
}

// Each close-up of the stack stays openable from the one under it.
bool Rules::ViewsLast(const GameState& state) {
  for (std::size_t depth = 0; depth < state.stack.size(); ++depth) {
    const View& view = model_.views[static_cast<std::size_t>(state.stack[depth].view)];
    // Only close-ups of the Spare kind qualify; an item's close-up depends on still holding the
    // item.
    if (view.kind != ViewKind::Spare || clearable_.contains(view.id)) return false;
    // The lowest close-up is opened from the room, each further one from the close-up beneath it.
    const int below = depth == 0 ? state.room : state.stack[depth - 1].view;
    bool opens = false;
    for (int hotspot : model_.views[static_cast<std::size_t>(below)].hotspots) {
      const auto& entries = model_.hotspots[static_cast<std::size_t>(hotspot)].entries;
      for (std::size_t k = 0; k < entries.size() && !opens; ++k)
        if (entries[k].eventType == EventType::LOOK_SPARE && entries[k].eventId == view.id)
          opens = EntryLasts(state, hotspot, k);
    }
    // A close-up opens with group -1, so one whose picture was changed cannot be had back by
    // opening it alone.
    if (!opens || state.stack[depth].group >= 0) return false;
  }
  return true;
}

// True for a tap with an empty hand that only adds something, a new item or marks, and whose entry
// would still be there later. Nothing is used up by it, so doing it early closes no other way.
// Each test below rejects a kind of change for which that might not hold.
bool Rules::TakesFirst(const GameState& at, const Move& move) {
  if (!joinedBothWays_ || move.kind != MoveKind::Tap || move.next.ending != Ending::None || !move.selected.empty())
    return false;
  // What changed: only marks and one item more.
  int added = -1;
  for (std::size_t i = 0; i < at.counts.size(); ++i) {
    if (move.next.counts[i] == at.counts[i]) continue;
    // Refuses a count that fell, a second item that changed, or one more of an item already held.
    // Taking item017 while holding item016 fails here, because item016 goes from 1 to 0.
    if (move.next.counts[i] < at.counts[i] || added >= 0 || at.counts[i] > 0) return false;
    added = static_cast<int>(i);
  }
  if (added >= 0) {
    const std::string& item = itemIds_[static_cast<std::size_t>(added)];
    if (std::find(kKeepsakes.begin(), kKeepsakes.end(), item) != kKeepsakes.end()) return false;
  }
  // The two states may hold different numbers of words, so the longer one sets the range.
  const std::size_t words = std::max(at.flags.size(), move.next.flags.size());
  for (std::size_t word = 0; word < words; ++word)
    for (int bit = 0; bit < 64; ++bit) {
      const int id = static_cast<int>(word * 64 + static_cast<std::size_t>(bit));
      if (at.Flag(id) == move.next.Flag(id) || IsPlaceFlag(id)) continue;
      const std::string& name = names_.Name(id);
      // A cleared flag, or a new one that is neither a taken nor a seen mark, may matter
      // elsewhere. Taking item016 also sets ke011, so it is refused unless ke011 was set before.
      if (at.Flag(id) || !(name.starts_with("taken:") || name.starts_with("seen:"))) return false;
    }
  // The entry that acted, and the close-ups it stands in, stay there to be used.
  const Hotspot& spot = model_.hotspots[static_cast<std::size_t>(move.hotspot)];
  // The number of entries stands for "not found yet". With an item gained the search is for the
  // entry that gives it, otherwise for the first that opens a close-up or changes a picture.
  std::size_t acting = spot.entries.size();
  for (std::size_t i = 0; i < spot.entries.size() && acting == spot.entries.size(); ++i) {
    const EventItem& entry = spot.entries[i];
    if (added >= 0 ? entry.eventType == EventType::GET_ITEM && entry.eventId == itemIds_[static_cast<std::size_t>(added)]
                   : entry.eventType == EventType::LOOK_SPARE || entry.eventType == EventType::OBJECT_CHANGE_STATE)
      acting = i;
  }
  if (acting == spot.entries.size() && added < 0 && !spot.entries.empty()) acting = 0;  // a tap that shows a clue
  if (acting == spot.entries.size()) return false;
  return EntryLasts(at, move.hotspot, acting) && ViewsLast(at);
}

// An id past the end of the vector is not inert. This covers names that get their id only after
// the constructor has run.
bool Rules::IsInertFlag(int id) const {
  return id >= 0 && static_cast<std::size_t>(id) < inertFlags_.size() && inertFlags_[static_cast<std::size_t>(id)];
}

bool Rules::IsPlaceFlag(int id) const {
  return id >= 0 && static_cast<std::size_t>(id) < placeFlags_.size() && placeFlags_[static_cast<std::size_t>(id)];
}

// Gives -1 for an id the items table does not list; Count turns that into 0, and Add and Remove
// refuse it.
int Rules::ItemIndex(const std::string& id) const {
  auto it = itemIndex_.find(id);
  return it == itemIndex_.end() ? -1 : it->second;
}

int Rules::Count(const GameState& state, const std::string& item) const {
  const int index = ItemIndex(item);
  return index < 0 || static_cast<std::size_t>(index) >= state.counts.size() ? 0
                                                                            : state.counts[static_cast<std::size_t>(index)];
}

// The same fault in the content is met again from many states, so each text is kept once.
void Rules::Problem(const std::string& text) {
  if (std::find(problems_.begin(), problems_.end(), text) == problems_.end()) problems_.push_back(text);
}

bool Rules::Flag(const GameState& state, const std::string& name) {
  const int id = names_.Find(name);
  return id >= 0 && state.Flag(id);
}

// Unlike Flag, this gives the name an id if it has none, even when the value is false.
void Rules::SetFlag(GameState& state, const std::string& name, bool value) { state.SetFlag(names_.Id(name), value); }

// Names the spot and not the item, so two places that give the same item are marked separately.
std::string Rules::TakenMark(int hotspot) const {
  const Hotspot& spot = model_.hotspots[static_cast<std::size_t>(hotspot)];
  return "taken:" + model_.views[static_cast<std::size_t>(spot.view)].id + "/" + spot.tapPath;
}

// A row such as "gimmick001", a TAB and "has item004; seen spare002" gives that puzzle two
// conditions, both of which must hold. Further rows for the same puzzle add to its list. A faulty
// row or clue is reported and passed over, and reading goes on.
void Rules::ReadClues(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Problem("cannot read the clues " + path);
    return;
  }
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    // Counted before comments and blank rows are skipped, so the messages give the row's true
    // place in the file.
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const auto tab = line.find('\t');
    if (tab == std::string::npos) {
      Problem(path + ":" + std::to_string(number) + ": a clue row is a puzzle, a TAB and its clues");
      continue;
    }
    std::vector<std::string>& conditions = clues_[line.substr(0, tab)];
    std::stringstream rest(line.substr(tab + 1));
    for (std::string clue; std::getline(rest, clue, ';');) {
      const auto first = clue.find_first_not_of(' ');
      if (first == std::string::npos) continue;
      // Strips spaces at both ends. For " has item004 " the first other character is at 1 and the
      // last at 11, so 11 characters are kept.
      clue = clue.substr(first, clue.find_last_not_of(' ') - first + 1);
      // A dash stands for no clue: the puzzle gets a row but no condition.
      if (clue == "-") continue;
      if (!clue.starts_with("has ") && !clue.starts_with("seen ") && !clue.starts_with("flag ")) {
        Problem(path + ":" + std::to_string(number) + ": unknown clue \"" + clue + "\"");
        continue;
      }
      if (clue.starts_with("seen ")) clueTargets_.insert(clue.substr(5));
      conditions.push_back(clue);
    }
  }
}

// A puzzle without a row, or with an empty list, is free to solve.
bool Rules::CluesMet(const GameState& state, const std::string& gimmick) {
  auto it = clues_.find(gimmick);
  if (it == clues_.end()) return true;
  return std::all_of(it->second.begin(), it->second.end(), [&](const std::string& clue) {
    if (clue.starts_with("has ")) return Count(state, clue.substr(4)) > 0;
    if (clue.starts_with("seen ")) return Flag(state, "seen:" + clue.substr(5));
    // ReadClues lets in three kinds of clue only, so what is left here starts with "flag ".
    return Flag(state, clue.substr(5));
  });
}

// Sights that no clue asks for leave no mark. Marking them all would split states that differ in
// nothing a puzzle looks at.
void Rules::MarkSeen(GameState& state, const std::string& what) {
  if (clueTargets_.contains(what)) SetFlag(state, "seen:" + what, true);
}

GameState Rules::NewGame() {
  GameState state;
  state.counts.assign(itemIds_.size(), 0);
  // ke009G puts the elevator on floor G, so ke010 leads to bg_game01_04 before any ride.
  for (const char* flag : {"keop1", "ke009G", "ke009GS", "ke026S", "ke030S"}) SetFlag(state, flag, true);
  state.room = model_.ViewIndex(kFirstRoom);
  // With room at -1 Moves returns nothing, so the search ends at once and the problem list says
  // why.
  if (state.room < 0) Problem(std::string("no template for the first room ") + kFirstRoom);
  return state;
}

bool Rules::Add(GameState& state, const std::string& item) {
  const int index = ItemIndex(item);
  if (index < 0) {
    Problem("an event gives " + item + ", which the items table does not list");
    return false;
  }
  auto& count = state.counts[static_cast<std::size_t>(index)];
  // Stops at 255, the most that fits in the single byte ProgressKey writes for a count.
  if (count < 255) ++count;
  return true;
}

// A count never falls below zero. The result matters to the catalogue's steps that go on only if
// something was removed.
bool Rules::Remove(GameState& state, const std::string& item) {
  const int index = ItemIndex(item);
  if (index < 0 || state.counts[static_cast<std::size_t>(index)] == 0) return false;
  --state.counts[static_cast<std::size_t>(index)];
  return true;
}

// A refused move leaves the state untouched, and callers recognise it by that. A successful one
// closes all close-ups and shuts all opened objects.
void Rules::MoveTo(GameState& state, const std::string& room) {
  // The fetter holds the player in the cell.
  if (model_.views[static_cast<std::size_t>(state.room)].id == kFirstRoom && room == "bg_game01_04" &&
      !Flag(state, "ke002"))
    return;
  const int index = model_.ViewIndex(room);
  if (index < 0 || model_.views[static_cast<std::size_t>(index)].kind != ViewKind::Room) {
    Problem("a move leads to " + room + ", which has no room template");
    return;
  }
  state.room = index;
  state.stack.clear();
  state.running.clear();
}

// Each opened object carries the stack size at the time it was opened. Closing the only close-up
// gives depth 1, which drops objects opened in it and keeps those opened in the room, stored with
// 0.
void Rules::CloseTop(GameState& state) {
  if (state.stack.empty()) return;
  const int depth = static_cast<int>(state.stack.size());
  state.stack.pop_back();
  std::erase_if(state.running, [depth](const auto& running) { return running.second >= depth; });
}

// Closes the view and whatever lies over it, going through CloseTop so that objects opened there
// are shut too. A view that is not open changes nothing.
void Rules::CloseView(GameState& state, const std::string& view) {
  for (std::size_t i = state.stack.size(); i-- > 0;) {
    if (model_.views[static_cast<std::size_t>(state.stack[i].view)].id != view) continue;
    while (state.stack.size() > i) CloseTop(state);
    return;
  }
}

// An unknown action gives -1, which matches no stored id.
bool Rules::Running(const GameState& state, const std::string& action) const {
  const int id = names_.Find(action);
  return std::any_of(state.running.begin(), state.running.end(), [id](const auto& r) { return r.first == id; });
}

// In a close-up whose picture was changed, a spot that belongs to a group can be tapped only while
// its group is showing. In all other cases the spot's first setting counts.
bool Rules::Visible(const GameState& state, const Hotspot& spot) const {
  const View& view = model_.views[static_cast<std::size_t>(spot.view)];
  if (view.kind == ViewKind::Room || state.stack.empty() || spot.group.empty()) return spot.shownAtFirst;
  const int group = state.stack.back().group;
  if (group < 0) return spot.shownAtFirst;
  return names_.Name(group) == spot.group;
}

// Lists the moves that lead to a different state; a finished game or a missing first room has
// none. Only the view on top can be tapped, so closing is the way back to what lies beneath.
std::vector<Move> Rules::Moves(const GameState& state) {
  std::vector<Move> moves;
  if (state.ending != Ending::None || state.room < 0) return moves;
  const int top = state.stack.empty() ? state.room : state.stack.back().view;
  const View& view = model_.views[static_cast<std::size_t>(top)];
  std::vector<std::string> held;
  for (std::size_t i = 0; i < itemIds_.size(); ++i)
    if (state.counts[i] > 0) held.push_back(itemIds_[i]);
  for (int hotspot : view.hotspots) {
    if (!Visible(state, model_.hotspots[static_cast<std::size_t>(hotspot)])) continue;
    std::vector<Move> found;
    // The empty selection is tried whatever is held, "*" stands for each held item in turn, and a
    // named item is tried only if held.
    for (const std::string& item : SelectionsFor(hotspot))
      if (item.empty() || item == "*" ? true : Count(state, item) > 0) {
        if (item == "*") {
          for (const std::string& any : held) TapHotspot(state, hotspot, any, found);
        } else {
          TapHotspot(state, hotspot, item, found);
        }
      }
    // Taps with different items that do the same are one move (the one with no item, or the first item).
    for (Move& move : found) {
      // Compared within one hotspot only: two different hotspots with the same outcome both stay.
      // SelectionsFor puts the empty selection first, which is why that one survives.
      const bool seen = std::any_of(moves.begin(), moves.end(), [&](const Move& m) {
        return m.hotspot == move.hotspot && m.next == move.next;
      });
      if (!seen) moves.push_back(std::move(move));
    }
  }
  if (state.stack.empty()) {
    const RoomRecord* room = nullptr;
    if (auto it = model_.rooms.find(view.id); it != model_.rooms.end()) room = &it->second;
    if (room != nullptr) {
      for (const auto& [direction, target] :
           std::array<std::pair<const char*, std::string>, 3>{{{"Left", room->left}, {"Back", room->back},
                                                                {"Right", room->right}}}) {
        if (target.empty()) continue;
        Move move{MoveKind::MoveButton, -1, "", direction, "go " + target, state};
        MoveTo(move.next, target);
        // MoveTo leaves the copy as it was when the fetter or a missing room stops the move, and
        // such a button is no move.
        if (!(move.next == state)) moves.push_back(std::move(move));
      }
    }
  } else {
    Move move{MoveKind::Close, -1, "", "", "close", state};
    CloseTop(move.next);
    moves.push_back(std::move(move));
  }
  // An item's close-up opens over the room or a close-up, not over another item's.
  // Item close-ups are opened from the room view with nothing opened in it (see README, "What is reduced").
  if (state.stack.empty() && state.running.empty()) {
    for (const std::string& item : held) {
      const int index = model_.ViewIndex(item);
      // Only a close-up where something can be done is worth opening.
      if (index < 0 || !ItemCloseUpActs(model_, item)) continue;
      Move move{MoveKind::Examine, -1, "", item, "examine " + item, state};
      move.next.stack.push_back({index, -1});
      moves.push_back(std::move(move));
    }
  }
  return moves;
}

// Lists the items that can make a difference on this hotspot, so that Moves need not try every
// held item everywhere. The list depends on the content alone, so it is built once and kept. An
// event that comes to react to a selected item in code must be added here, or that use is never
// tried.
const std::vector<std::string>& Rules::SelectionsFor(int hotspot) {
  auto known = selections_.find(hotspot);
  if (known != selections_.end()) return known->second;
  std::vector<std::string> items{""};
  auto add = [&items](std::string_view item) {
    if (!item.empty() && std::find(items.begin(), items.end(), item) == items.end()) items.emplace_back(item);
  };
  for (const EventItem& entry : model_.hotspots[static_cast<std::size_t>(hotspot)].entries) {
    add(entry.eventRequirementId);
    switch (entry.eventType) {
      case EventType::KEY_EVENT:
        if (const KeyEventRow* row = FindKeyEventRow(entry.eventId)) add(row->requiredItem);
        // With item006 a tap on ke001 runs the row of ke003, so the item that row requires has to
        // be offered too.
        if (entry.eventId == "ke001") {
          add("item006");
          if (const KeyEventRow* row = FindKeyEventRow("ke003")) add(row->requiredItem);
        }
        if (entry.eventId == "ke008")
          for (const Barcode& barcode : kBarcodes) add(barcode.item);
        if (entry.eventId == "ke027") add("item037");
        break;
      case EventType::LOOK_GIMMICK:
        if (entry.eventId == "gimmick013") add("item037");  // the dispenser fills the selected can
        break;
      case EventType::ITEM_SYNTHESIZE:
      case EventType::ITEM_DISASSEMBLE:
        add("*");  // every held item is tried
        break;
      default: break;
    }
  }
  return selections_.emplace(hotspot, std::move(items)).first->second;
}

// Success is judged by the state alone. An entry may end the tap and still change nothing, as a
// refused move does, and then no move is recorded.
void Rules::TapHotspot(const GameState& state, int hotspot, const std::string& selected, std::vector<Move>& out) {
  Touch touch{state, hotspot, selected, ""};
  RunEntries(touch);
  if (touch.state == state) return;
  out.push_back({MoveKind::Tap, hotspot, selected, "", touch.label, std::move(touch.state)});
}

// Tries the entries in order until one uses the tap.
bool Rules::RunEntries(Touch& touch) {
  const Hotspot& spot = model_.hotspots[static_cast<std::size_t>(touch.hotspot)];
  // The sight counts before any entry runs, so the mark is set even if they all refuse.
  if (clueTargets_.contains(spot.name)) {
    MarkSeen(touch.state, spot.name);
    touch.label = "see " + spot.name;
  }
  const std::string& room = model_.views[static_cast<std::size_t>(touch.state.room)].id;
  for (const EventItem& entry : spot.entries) {
    // An event done or a puzzle solved gives way to the entry behind it. This is how one hotspot
    // goes through several stages.
    if (!entry.eventId.empty() && Flag(touch.state, entry.eventId)) continue;
    // A lock is met by a set flag or by an object of that name being open now.
    const bool locked = std::any_of(entry.eventLockIdList.begin(), entry.eventLockIdList.end(), [&](const std::string& lock) {
      return !lock.empty() && !Flag(touch.state, lock) && !Running(touch.state, lock);
    });
    if (locked) continue;
    for (const Availability& rule : kAvailability) {
      if (room != rule.room || entry.eventType != rule.type || entry.eventId != rule.id) continue;
      const bool rightItem = !entry.eventRequirementId.empty() && touch.selected == entry.eventRequirementId;
      const bool allowed = rule.alsoAllowedBy != nullptr && Flag(touch.state, rule.alsoAllowedBy);
      // Ends the whole tap; the entries behind this one are not tried.
      if (!rightItem && !allowed && entry.eventType != EventType::KEY_EVENT) return false;
    }
    if (RunEntry(touch, entry)) return true;
  }
  return false;
}

// True means the entry used up the tap, not that anything changed. False passes the tap on to the
// next entry.
bool Rules::RunEntry(Touch& touch, const EventItem& entry) {
  GameState& s = touch.state;
  const auto matches = [&](const std::string& required) { return required.empty() || touch.selected == required; };
  switch (entry.eventType) {
    case EventType::GET_ITEM: {
      const Hotspot& spot = model_.hotspots[static_cast<std::size_t>(touch.hotspot)];
      for (const std::string& cover : spot.coveredBy)
        if (!Running(s, cover)) return false;
      const std::string mark = TakenMark(touch.hotspot);
      // The mark is tested first because Add changes the count at once. An item missing from the
      // table leaves the mark unset.
      if (Flag(s, mark) || !Add(s, entry.eventId)) return false;
      SetFlag(s, mark, true);
      if (entry.eventId == "item016") SetFlag(s, "ke011", true);
      // Taking these three items uses up the one they are obtained with; Remove does nothing if it
      // is not held.
      if (entry.eventId == "item017") Remove(s, "item016");
      if (entry.eventId == "item027") Remove(s, "item031");
      if (entry.eventId == "item039") Remove(s, "item035");
      touch.label = "take " + entry.eventId;
      return true;
    }
    case EventType::OBJECT_CHANGE_STATE:
    case EventType::ITEM_CHANGE_STATE: {
      if (!matches(entry.eventRequirementId) || s.stack.empty()) return false;
      s.stack.back().group = names_.Id(entry.eventIdSuffix);
      // A clue names a changed picture in this form: the close-up's id, a colon and the suffix.
      const std::string shown = model_.views[static_cast<std::size_t>(s.stack.back().view)].id + ":" + entry.eventIdSuffix;
      MarkSeen(s, shown);
      touch.label = "show " + shown;
      return true;
    }
    case EventType::MOVE_MAIN_ROOM:
    case EventType::MOVE_SUB_ROOM:
      MoveTo(s, entry.eventId);
      touch.label = "go " + entry.eventId;
      return true;
    case EventType::LOOK_SPARE: {
      const int view = model_.ViewIndex(entry.eventId);
      if (view < 0) {
        Problem("a touch opens the close-up " + entry.eventId + ", which has no template");
        return true;
      }
      // A close-up already open under this one is not opened a second time (it would stack without end).
      if (std::any_of(s.stack.begin(), s.stack.end(), [view](const OpenView& open) { return open.view == view; }))
        return true;
      s.stack.push_back({view, -1});
      MarkSeen(s, entry.eventId);
      touch.label = "look " + entry.eventId;
      return true;
    }
    case EventType::KEY_EVENT:
      reached_.insert(entry.eventId);
      touch.label = "use " + entry.eventId;
      // The result is not looked at, so an event that refuses still ends the tap.
      RunKeyEvent(touch, entry.eventId);
      return true;
    case EventType::OBJECT_ACTION: {
      // An empty hand may open the object even if the entry names an item; only a different item
      // is refused.
      if (!touch.selected.empty() && !entry.eventRequirementId.empty() && touch.selected != entry.eventRequirementId)
        return false;
      const Hotspot& spot = model_.hotspots[static_cast<std::size_t>(touch.hotspot)];
      if (Flag(s, TakenMark(touch.hotspot)) || spot.tapPath.find('/') == std::string::npos) return false;
      // Opening an object shuts the others, unless something needs both open at once (README, "What is
      // reduced").
      if (!Running(s, entry.eventId)) {
        std::erase_if(s.running, [&](const auto& running) {
          return !together_.contains({names_.Name(running.first), entry.eventId});
        });
        // The stack size stored here tells CloseTop when to shut the object.
        s.running.emplace_back(names_.Id(entry.eventId), static_cast<int>(s.stack.size()));
      }
      touch.label = "open " + entry.eventId;
      return true;
    }
    case EventType::LOOK_GIMMICK:
      // The puzzle opens either way; its answer can be entered once its clue has been met.
      if (CluesMet(s, entry.eventId)) Solve(touch, entry.eventId);
      return true;
    case EventType::DISPLAY_MESSAGE:
      // A message with an id ends the tap, one without lets the next entry have it.
      return !entry.eventId.empty();
    // Combines the item whose close-up is on top with the selected one. Both records must list the
    // product, and its materials must be exactly these two.
    case EventType::ITEM_SYNTHESIZE: {
      if (s.stack.empty() || touch.selected.empty()) return false;
      const std::string a = model_.views[static_cast<std::size_t>(s.stack.back().view)].id;
      const std::string& b = touch.selected;
      const ItemRecord* first = model_.Item(a);
      const ItemRecord* second = model_.Item(b);
      if (first == nullptr || second == nullptr) return false;
      for (const std::string& product : first->synthesis) {
        const ItemRecord* made = model_.Item(product);
        if (made == nullptr || std::find(second->synthesis.begin(), second->synthesis.end(), product) == second->synthesis.end())
          continue;
        std::multiset<std::string> parts(made->materials.begin(), made->materials.end());
        // Compared as multisets, so order is ignored but repeats count: a product made of twice
        // the same item matches only if a and b are both that item.
        if (parts != std::multiset<std::string>{a, b}) continue;
        // Combining an item with itself takes two of it; otherwise one of each is enough. The test
        // comes before the removals, so a refusal leaves the counts alone.
        if (a == b ? Count(s, a) < 2 : (Count(s, a) < 1 || Count(s, b) < 1)) return false;
        Remove(s, a);
        Remove(s, b);
        Add(s, product);
        // The item shown was just used up, so its close-up cannot stay open.
        CloseTop(s);
        touch.label = "combine " + a + " " + b;
        return true;
      }
      return false;
    }
    case EventType::ITEM_DISASSEMBLE: {
      if (s.stack.empty()) return false;
      const std::string c = model_.views[static_cast<std::size_t>(s.stack.back().view)].id;
      const ItemRecord* record = model_.Item(c);
      // The close-up has to belong to an item that has materials and is still held.
      if (record == nullptr || record->materials.empty() || Count(s, c) == 0) return false;
      if (!entry.eventRequirementId.empty() && touch.selected != entry.eventRequirementId) return false;
      Remove(s, c);
      for (const std::string& part : record->materials) Add(s, part);
      CloseTop(s);
      touch.label = "apart " + c;
      return true;
    }
    case EventType::ITEM_CHANGE_SELF: {
      if (s.stack.empty() || !matches(entry.eventRequirementId)) return false;
      const std::string old = model_.views[static_cast<std::size_t>(s.stack.back().view)].id;
      // Removing comes first: if the old item is not held, no new one is given.
      if (!Remove(s, old)) return false;
      Add(s, entry.eventId);
      if (entry.eventId == "item012") Remove(s, "item010");
      CloseTop(s);
      touch.label = "make " + entry.eventId;
      return true;
    }
    default:
      return false;
  }
}

// The flag makes RunEntries pass over the puzzle from now on. Three puzzles do more: gimmick013
// runs ke027 with the selected item, and the other two use up an item.
void Rules::Solve(Touch& touch, const std::string& gimmick) {
  GameState& s = touch.state;
  touch.label = "solve " + gimmick;
  SetFlag(s, gimmick, true);
  if (gimmick == "gimmick013") RunKeyEvent(touch, "ke027");
  if (gimmick == "gimmick017") Remove(s, "item048");
  if (gimmick == "gimmick021") {
    Remove(s, "item052");
    RunCatalogueRow(touch, "ke041S");
  }
  touch.label = "solve " + gimmick;
}

// Events with rules of their own are handled here by id, the rest by their catalogue row. The
// branches check their own conditions because an event can also be started from Solve, without
// passing RunEntries.
bool Rules::RunKeyEvent(Touch& touch, const std::string& id) {
  GameState& s = touch.state;
  const std::string& selected = touch.selected;
  if (id == "ke001") {
    // The selection decides what the tap means: item006 runs the row of ke003 as well, anything
    // else only marks ke001.
    if (selected == "item006") {
      RunCatalogueRow(touch, "ke003");
      SetFlag(s, "ke001", true);
      return true;
    }
    if (Flag(s, "ke001")) return false;
    SetFlag(s, "ke001", true);
    return true;
  }
  if (id == "ke007") {
    if (Flag(s, "ke007") || !Flag(s, "gimmick003")) return false;
    SetFlag(s, "ke007", true);
    return true;
  }
  if (id == "ke008") {
    if (Flag(s, "ke008") || selected.empty()) return false;
    const Barcode* barcode = nullptr;
    for (const Barcode& candidate : kBarcodes)
      if (selected == candidate.item) barcode = &candidate;
    if (barcode == nullptr) return false;
    SetFlag(s, barcode->flag, true);
    Remove(s, selected);
    // Tested after this item's flag is set, so the sixth item handed in completes ke008 in the
    // same tap.
    const bool all = std::all_of(kBarcodes.begin(), kBarcodes.end(), [&](const Barcode& b) { return Flag(s, b.flag); });
    if (all) {
      SetFlag(s, "ke008", true);
      Remove(s, "item012");
    }
    return true;
  }
  // The length keeps out longer names such as ke009GS; what remains is ke009 and one floor letter.
  if (id.size() == 6 && id.starts_with("ke009")) {
    const char floor = id.back();
    if (Flag(s, FloorFlag(floor))) return false;
    if (floor != 'G' && !Flag(s, std::string("ke008") + floor)) return false;
    // Sets the pair of the new floor and clears all the others. After a ride to E only ke009E and
    // ke009ES are on.
    for (char each : kFloors) {
      SetFlag(s, FloorFlag(each), each == floor);
      SetFlag(s, FloorFlag(each) + "S", each == floor);
    }
    touch.label = "ride " + std::string(1, floor);
    return true;
  }
  if (id == "ke010") {
    for (const auto& [floor, room] : kFloorExits) {
      if (!Flag(s, FloorFlag(floor))) continue;
      MoveTo(s, room);
      touch.label = "go " + std::string(room);
      return true;
    }
    return false;
  }
  if (id == "ke017") {
    if (Flag(s, "ke017")) return false;
    // Flips back and forth as long as ke017 itself is not set.
    SetFlag(s, "ke017S", !Flag(s, "ke017S"));
    return true;
  }
  if (id == "ke027") {
    // Remove stands last, so item037 is taken only when the other conditions hold. It then comes
    // back as item038.
    if (Flag(s, "ke027") || selected != "item037" || !Remove(s, "item037")) return false;
    Add(s, "item038");
    SetFlag(s, "ke027", true);
    return true;
  }
  if (id == "ke032" || id == "ke037") return false;  // overlays shown and hidden: nothing is kept
  if (id == "ke042") {
    if (!Flag(s, "ke041") || !Flag(s, "gimmick021")) return false;
    int held = 0;
    for (const char* keepsake : kKeepsakes) held += Count(s, keepsake) > 0 ? 1 : 0;
    // All three keepsakes give True, one or two give Normal, none gives Bad. Several of the same
    // keepsake count once.
    s.ending = held == 3 ? Ending::True : held > 0 ? Ending::Normal : Ending::Bad;
    touch.label = held == 3 ? "leave true" : held > 0 ? "leave normal" : "leave bad";
    return true;
  }
  return RunCatalogueRow(touch, id);
}

// Runs the steps of a row in game order. False can also come after some steps have run, and what
// they changed stays.
bool Rules::RunCatalogueRow(Touch& touch, const std::string& id) {
  const KeyEventRow* row = FindKeyEventRow(id);
  if (row == nullptr) {
    Problem("the content runs the key event " + id + ", which the game does not know");
    return false;
  }
  GameState& s = touch.state;
  if (Flag(s, id)) return false;
  if (!row->requiredItem.empty() && touch.selected != row->requiredItem) return false;
  bool removed = false;
  // Steps run later by the game (delay > 0) follow the others, in their order.
  std::vector<const KeyEventStep*> steps;
  // Two passes keep the order within each group: steps with delays 0, 1.5 and 0 run as first,
  // third, second.
  for (const KeyEventStep& step : row->steps)
    if (step.delay <= 0.0f) steps.push_back(&step);
  for (const KeyEventStep& step : row->steps)
    if (step.delay > 0.0f) steps.push_back(&step);
  for (const KeyEventStep* step : steps) {
    // Tested just before the step runs, so a flag set by an earlier step of the same row already
    // counts.
    const bool ready = std::all_of(step->whenAll.begin(), step->whenAll.end(),
                                   [&](std::string_view flag) { return Flag(s, std::string(flag)); });
    if (!ready) continue;
    switch (step->op) {
      case StepOp::RemoveSelectedItem:
        if (!touch.selected.empty()) removed = Remove(s, touch.selected);
        break;
      case StepOp::OnlyIfRemoved:
      case StepOp::StopUnlessRemoved:
        // Stops the rest of the row, including its done flag, if no selected item was taken before
        // this point. The event can then be tried again.
        if (!removed) return false;
        break;
      case StepOp::SetDoneFlag: SetFlag(s, id, true); break;
      case StepOp::SetFlag: SetFlag(s, std::string(step->arg), true); break;
      case StepOp::ClearFlag: SetFlag(s, std::string(step->arg), false); break;
      case StepOp::RemoveNamedItem: Remove(s, std::string(step->arg)); break;
      case StepOp::AutoCloseView: CloseView(s, std::string(step->arg)); break;
      default: break;  // sounds, messages, pictures
    }
  }
  return true;
}

bool Rules::ChangesProgress(const GameState& before, const GameState& after) const {
  return ProgressKey(before) != ProgressKey(after);
}

// Two states with the same key have achieved the same: place flags are masked out because PlaceKey
// holds them, inert flags and items because nothing reads them.
std::string Rules::ProgressKey(const GameState& state) const {
  std::string key;
  key.reserve(state.flags.size() * 8 + state.counts.size() + 1);
  for (std::size_t word = 0; word < state.flags.size(); ++word) {
    std::uint64_t bits = state.flags[word];
    for (int bit = 0; bit < 64; ++bit)
      if (const int id = static_cast<int>(word * 64 + static_cast<std::size_t>(bit)); IsPlaceFlag(id) || IsInertFlag(id))
        bits &= ~(std::uint64_t{1} << bit);
    // Zero words at the end are dropped, here and in the loop below, so that the number of words a
    // state happens to hold does not matter. Flags {5} and {5, 0} both give eight bytes.
    if (bits == 0 && word + 1 == state.flags.size()) break;
    key.append(reinterpret_cast<const char*>(&bits), sizeof bits);
  }
  while (key.size() >= 8 && key.compare(key.size() - 8, 8, std::string(8, '\0')) == 0) key.resize(key.size() - 8);
  key.push_back('|');
  // An inert item is written as zero and not left out, so each count keeps its position in the
  // key.
  for (std::size_t i = 0; i < state.counts.size(); ++i) key.push_back(inertItems_[i] ? '\0' : static_cast<char>(state.counts[i]));
  key.push_back(static_cast<char>(state.ending));
  return key;
}

// Covers the room, the open close-ups with their pictures, the opened objects and the place flags.
std::string Rules::PlaceKey(const GameState& state) const {
  std::string key;
  // Two bytes, low one first: 300 becomes 0x2c 0x01, and a group of -1 becomes 0xff 0xff. Values
  // must stay below 65535 to be told apart.
  auto put = [&key](int value) {
    key.push_back(static_cast<char>(value & 0xff));
    key.push_back(static_cast<char>((value >> 8) & 0xff));
  };
  put(state.room);
  for (const OpenView& view : state.stack) {
    put(view.view);
    put(view.group);
  }
  key.push_back('|');
  auto running = state.running;
  // Sorted on a copy, because the order in which objects were opened makes no difference to the
  // place.
  std::sort(running.begin(), running.end());
  for (const auto& [action, depth] : running) {
    put(action);
    put(depth);
  }
  key.push_back('|');
  for (std::size_t word = 0; word < state.flags.size(); ++word)
    for (int bit = 0; bit < 64; ++bit) {
      const int id = static_cast<int>(word * 64 + static_cast<std::size_t>(bit));
      if (IsPlaceFlag(id) && state.Flag(id)) put(id);
    }
  return key;
}

// Gives the room and the close-ups from the lowest up, for example "bg_game01_01 > spare002", with
// a colon and the group after a close-up whose picture was changed.
std::string Rules::DescribePlace(const GameState& state) const {
  if (state.room < 0) return "nowhere";
  std::string text = model_.views[static_cast<std::size_t>(state.room)].id;
  for (const OpenView& view : state.stack) {
    text += " > " + model_.views[static_cast<std::size_t>(view.view)].id;
    if (view.group >= 0) text += ":" + names_.Name(view.group);
  }
  return text;
}

// Sorted and without repeats. Only events named by a hotspot appear; ones started from code, such
// as ke041S in Solve, are listed only if a hotspot names them too.
std::vector<std::string> Rules::KeyEventIds() const {
  std::set<std::string> ids;
  for (const Hotspot& spot : model_.hotspots)
    for (const EventItem& entry : spot.entries)
      if (entry.eventType == EventType::KEY_EVENT) ids.insert(entry.eventId);
  return {ids.begin(), ids.end()};
}

}  // namespace velmora::solver
