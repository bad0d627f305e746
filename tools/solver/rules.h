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
  explicit Rules(const GameModel& model);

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
  Names& names() { return names_; }
  int ItemIndex(const std::string& id) const;
  const std::vector<std::string>& itemIds() const { return itemIds_; }
  int Count(const GameState& state, const std::string& item) const;
  // Problems met while playing (a close-up the content names but no template holds...), each once.
  const std::vector<std::string>& problems() const { return problems_; }
  // Flags of the place: the elevator's floor and the light switches go back and forth.
  bool IsPlaceFlag(int id) const;
  // Every key event id the content names, every object action, every pick-up: for the coverage proofs.
  std::vector<std::string> KeyEventIds() const;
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
  std::string TakenMark(int hotspot) const;

  const GameModel& model_;
  Names names_;
  std::vector<std::string> itemIds_;
  std::map<std::string, int> itemIndex_;
  std::vector<bool> placeFlags_;
  std::vector<std::string> problems_;
  std::set<std::string> reached_;
};

}  // namespace velmora::solver
