#pragma once
// What each thing a player can do does to a GameState: the TouchEvent lists walked as the game walks them,
// the key events carried out from the game's own catalogue rows, and the few rules the game code fixes
// outside the content (the steps of the special key events, the items a pick-up uses up, the entries refused
// until an item is selected, the fetter, the barcodes, the elevator, the keepsakes of the endings). Those are
// written again here; every walkthrough the solver writes is played by the real game in the tests, so a rule
// that drifts from the game fails there.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game_model.h"
#include "game_state.h"

namespace velmora::solver {

// Interned ids: flags, items' taken marks, object actions, close-up states.
class Names {
 public:
  int Id(const std::string& name);
  int Find(const std::string& name) const;  // -1 when unknown
  const std::string& Name(int id) const { return names_[static_cast<std::size_t>(id)]; }
  int size() const { return static_cast<int>(names_.size()); }

 private:
  std::map<std::string, int> ids_;
  std::vector<std::string> names_;
};

enum class MoveKind { Tap, MoveButton, Close, Examine };

struct Move {
  MoveKind kind = MoveKind::Tap;
  int hotspot = -1;       // Tap
  std::string selected;   // the item selected for a Tap; empty: none
  std::string target;     // MoveButton: "Left", "Back", "Right"; Examine: the item
  std::string label;      // what it did, in the words of the hint actions ("take item004", "solve gimmick001")
  GameState next;
};

class Rules {
 public:
  // `cluesPath`: content/solver/clues.txt, the clues each puzzle needs (empty: puzzles need none).
  explicit Rules(const GameModel& model, const std::string& cluesPath = "");

  GameState NewGame();

  // Everything the player can do in `state` that changes it (a tap that does nothing is left out).
  std::vector<Move> Moves(const GameState& state);
  // Whether a move changed the progress, not only the place.
  bool ChangesProgress(const GameState& before, const GameState& after) const;
  std::string ProgressKey(const GameState& state) const;
  std::string PlaceKey(const GameState& state) const;
  // "bg_game01_01", or "bg_game01_01 > spare001 > item011:b".
  std::string DescribePlace(const GameState& state) const;

  const GameModel& model() const { return model_; }
  const std::map<std::string, std::vector<std::string>>& clues() const { return clues_; }
  Names& names() { return names_; }
  int ItemIndex(const std::string& id) const;
  const std::vector<std::string>& itemIds() const { return itemIds_; }
  int Count(const GameState& state, const std::string& item) const;
  // The flag that marks a pick-up taken (the game's picture state key of its hotspot).
  std::string TakenMark(int hotspot) const;
  // Problems met while playing (a close-up the content names but no template holds...), each once.
  const std::vector<std::string>& problems() const { return problems_; }
  // Flags of the place: the elevator's floor and the light switches go back and forth.
  bool IsPlaceFlag(int id) const;
  // Every key event id the content names, every object action, every pick-up: for the coverage proofs.
  std::vector<std::string> KeyEventIds() const;
  // Flags and items nothing in the game reads again once set or held: they are left out of the progress
  // (README, "What is reduced").
  bool IsInertFlag(int id) const;
  bool IsInertItem(int index) const { return inertItems_[static_cast<std::size_t>(index)]; }
  // Whether `move` from `at` can be taken before anything else without changing any answer of the proofs: it
  // only marks a clue seen or picks up an item (not a keepsake, nothing used up), and nothing can later keep
  // it from being done (README, "Moves taken first").
  bool TakesFirst(const GameState& at, const Move& move);
  // Whether every room can be walked back from (no one-way move); without that no move is taken first.
  bool RoomsJoinedBothWays() const { return joinedBothWays_; }
  // Key events whose entry a tap has reached (run, whatever came of it).
  const std::set<std::string>& reachedKeyEvents() const { return reached_; }

 private:
  struct Touch;
  void TapHotspot(const GameState& state, int hotspot, const std::string& selected, std::vector<Move>& out);
  bool RunEntries(Touch& touch);
  bool RunEntry(Touch& touch, const EventItem& entry);
  bool RunKeyEvent(Touch& touch, const std::string& id);
  bool RunCatalogueRow(Touch& touch, const std::string& id);
  void Solve(Touch& touch, const std::string& gimmick);
  bool Add(GameState& state, const std::string& item);
  bool Remove(GameState& state, const std::string& item);
  void MoveTo(GameState& state, const std::string& room);
  void CloseTop(GameState& state);
  void CloseView(GameState& state, const std::string& view);
  bool Visible(const GameState& state, const Hotspot& spot) const;
  bool Running(const GameState& state, const std::string& action) const;
  void Problem(const std::string& text);
  bool Flag(const GameState& state, const std::string& name);
  void SetFlag(GameState& state, const std::string& name, bool value);

  const GameModel& model_;
  Names names_;
  std::vector<std::string> itemIds_;
  std::map<std::string, int> itemIndex_;
  void FindInert();
  void FindLasting();
  bool EntryLasts(const GameState& state, int hotspot, std::size_t entry);
  bool ViewsLast(const GameState& state);
  std::set<std::pair<std::string, std::string>> together_;  // object actions some pick-up or entry needs open at once
  std::set<std::string> clearable_;   // flags some rule clears or sets to close a view
  std::set<std::string> usedUp_;      // items some rule uses up
  bool joinedBothWays_ = true;
  // The clues each puzzle needs before its answer can be entered; malformed rows are added to problems().
  void ReadClues(const std::string& path);
  // The items whose selection can change what a tap on the object does ("" for no item first).
  const std::vector<std::string>& SelectionsFor(int hotspot);
  std::map<int, std::vector<std::string>> selections_;
  std::map<std::string, std::vector<std::string>> clues_;  // puzzle -> "has item004", "seen spare001", ...
  std::set<std::string> clueTargets_;                      // what "seen" marks are kept for
  bool CluesMet(const GameState& state, const std::string& gimmick);
  void MarkSeen(GameState& state, const std::string& what);
  std::vector<bool> placeFlags_;
  std::vector<bool> inertFlags_;
  std::vector<bool> inertItems_;
  std::vector<std::string> problems_;
  std::set<std::string> reached_;
};

}  // namespace velmora::solver
