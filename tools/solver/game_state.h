#pragma once
// One state of a play-through as the solver sees it. The part the game saves and that only moves forward
// (flags, held items and their counts, the ending) is the "progress"; where the player stands (room, the
// elevator's floor, the lights, the close-ups open, their shown states, the drawers and lids opened in them)
// is the "place". Two states are the same when both parts are equal.

#include <cstdint>
#include <string>
#include <vector>

namespace velmora::solver {

enum class Ending : std::uint8_t { None = 0, True = 1, Normal = 2, Bad = 3 };

struct OpenView {
  int view = -1;    // a close-up or item close-up of the model
  int group = -1;   // the state it shows (a Names index), -1: as the template starts
  bool operator==(const OpenView&) const = default;
};

struct GameState {
  std::vector<std::uint64_t> flags;  // bit per Names index: game flags and the taken marks of pick-ups
  std::vector<std::uint8_t> counts;  // per item of the model's item list
  Ending ending = Ending::None;
  // The place.
  int room = -1;                     // a view of kind Room
  std::vector<OpenView> stack;       // open close-ups, bottom first
  std::vector<std::pair<int, int>> running;  // object actions running (Names index, depth of the view it runs in)

  bool Flag(int id) const {
    const auto word = static_cast<std::size_t>(id) / 64;
    return word < flags.size() && ((flags[word] >> (id % 64)) & 1u) != 0;
  }
  void SetFlag(int id, bool value) {
    const auto word = static_cast<std::size_t>(id) / 64;
    if (word >= flags.size()) {
      if (!value) return;
      flags.resize(word + 1, 0);
    }
    if (value) flags[word] |= (std::uint64_t{1} << (id % 64));
    else flags[word] &= ~(std::uint64_t{1} << (id % 64));
    while (!flags.empty() && flags.back() == 0) flags.pop_back();  // one form for equal states
  }
  bool operator==(const GameState&) const = default;
};

}  // namespace velmora::solver
