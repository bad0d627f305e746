/*
 * Holds the fixture puzzles' answers as plain data: for each puzzle, the taps that solve it and
 * the preference keys it uses, and a second table of taps that must not solve it. A test opens the
 * puzzle under the script's name and hands the steps to PuzzleTest::Run, which plays them in order
 * with their waits. The scripts count from a fresh puzzle, so values left in the preferences would
 * shift the result. Both tables are built anew on each call and share no state.
 */
#pragma once
// The press scripts that solve each fixture puzzle with its exact answer, and near misses of them.

#include <string>
#include <vector>

#include "puzzle_fixture.h"

namespace velmora::test {

// One puzzle with one run of presses. The name serves both as the template's file name and as the
// object name that Tap looks for under the container.
struct PuzzleScript {
  std::string puzzle;
  std::vector<PressStep> steps;
  // Empty in the solving scripts of 002, 006, 013 and 015. The near misses leave it empty
  // throughout, even for 003, which does store a key, so an empty list there says nothing about
  // storage.
  std::vector<std::string> keys;  // the puzzle's stored keys
};

// The suffix need not be a number alone: Key("021S") gives "brimvale9SGMK021S", the key of the
// second row of the two-row lock.
inline std::string Key(const std::string& number) { return "brimvale9SGMK" + number; }

// A piece or container glides or pours before it takes the next press.
constexpr float kGlide = 0.25f;
// Slightly more than the one-second pour, so the next tap finds the panel ready. With a shorter
// wait that tap would be ignored and the count would fall short.
constexpr float kPour = 1.1f;

// Where a control is pressed a number of times, that number is its steps forward from the starting
// value; a control left out, such as Candle5 in 003 or Dial3 in 019, has to stay at its start. For
// 002, 006 and 015 the order of the steps is itself the answer and must not be rearranged.
inline std::vector<PuzzleScript> SolvingScripts() {
  return {
      {"gimmick001", {{"Panel/Button1", 2}, {"Panel/Button2", 1}, {"Panel/Button3", 2}, {"Panel/Button5", 1}}, {Key("001")}},
      {"gimmick002", {{"Panel/Button2"}, {"Panel/Button1"}, {"Panel/Button3"}, {"Panel/Button2"}, {"Panel/Button3"}}, {}},
      {"gimmick003",
       {{"Panel/Candle1", 4, kGlide}, {"Panel/Candle2", 3, kGlide}, {"Panel/Candle3", 1, kGlide},
        {"Panel/Candle4", 2, kGlide}, {"Panel/Candle6", 5, kGlide}},
       {Key("003")}},
      {"gimmick004",
       {{"Panel/Dial1", 2}, {"Panel/Dial2", 3}, {"Panel/Dial3", 5}, {"Panel/Dial4", 4}, {"Panel/Dial5", 6}, {"Panel/Dial6", 1}},
       {Key("004")}},
      {"gimmick005",
       {{"Panel/Switch3"}, {"Panel/Switch5"}, {"Panel/Switch6"}, {"Panel/Switch11"}, {"Panel/Switch12"},
        {"Panel/Switch14"}, {"Panel/Switch15"}, {"Panel/Switch18"}, {"Panel/Switch22"}, {"Panel/Switch24"}},
       {Key("005")}},
      {"gimmick006",
       {{"Panel/Button2"}, {"Panel/Button1"}, {"Panel/Button2"}, {"Panel/Button1"}, {"Panel/Button1"},
        {"Panel/Button2"}, {"Panel/Button2"}},
       {}},
      {"gimmick007",
       {{"Panel/Switch3"}, {"Panel/Switch4"}, {"Panel/Switch5"}, {"Panel/Switch6"}, {"Panel/Switch9"},
        {"Panel/Switch10"}, {"Panel/Switch13"}},
       {Key("007")}},
      {"gimmick008", {{"Panel/Dial1", 5}, {"Panel/Dial2", 2}, {"Panel/Dial3", 3}}, {Key("008")}},
      {"gimmick009", {{"Panel/Dial1", 7}, {"Panel/Dial2", 4}, {"Panel/Dial3", 6}}, {Key("009")}},
      {"gimmick010", {{"Panel/Button1", 3}, {"Panel/Button2", 4}, {"Panel/Button4", 2}, {"Panel/Button5", 1}}, {Key("010")}},
      {"gimmick011",
       {{"Panel/Switch3"}, {"Panel/Switch5"}, {"Panel/Switch8"}, {"Panel/Switch11"}, {"Panel/Switch12"}},
       {Key("011")}},
      {"gimmick012", {{"Panel/Dial1", 3}, {"Panel/Dial2", 6}, {"Panel/Dial3", 9}, {"Panel/Dial4", 2}}, {Key("012")}},
      {"gimmick013", {{"Panel/Pot1", 5, kPour}, {"Panel/Pot2", 3, kPour}, {"Panel/Pot3", 4, kPour}}, {}},
      {"gimmick014", {{"Panel/Button1", 1}, {"Panel/Button2", 3}, {"Panel/Button4", 2}}, {Key("014")}},
      {"gimmick015",
       {{"Panel/Button5"}, {"Panel/Button4"}, {"Panel/Button2"}, {"Panel/Button3"}, {"Panel/Button6"}, {"Panel/Button1"}},
       {}},
      {"gimmick016", {{"Panel/Dial1", 2}, {"Panel/Dial2", 9}, {"Panel/Dial3", 4}, {"Panel/Dial4", 6}}, {Key("016")}},
      {"gimmick017",
       {{"Panel/Button1", 2}, {"Panel/Button3", 1}, {"Panel/Button4", 3}, {"Panel/Button5", 3}, {"Panel/Button6", 1}},
       {Key("017")}},
      {"gimmick018", {{"Panel/Dial1", 2}, {"Panel/Dial2", 4}, {"Panel/Dial3", 2}, {"Panel/Dial4", 3}}, {Key("018")}},
      {"gimmick019", {{"Panel/Dial1", 5}, {"Panel/Dial2", 3}, {"Panel/Dial4", 7}, {"Panel/Dial5", 2}}, {Key("019")}},
      {"gimmick020",
       {{"Panel/Tile1"}, {"Panel/Tile3"}, {"Panel/Tile1"}, {"Panel/Tile2"}, {"Panel/Tile2"}, {"Panel/Tile4"},
        {"Panel/Tile4"}, {"Panel/Tile5"}},
       {Key("020")}},
      {"gimmick021",
       {{"Panel/Letter1", 7}, {"Panel/Letter2", 3}, {"Panel/Letter4", 2}, {"Panel/Number1", 1}, {"Panel/Number2", 9},
        {"Panel/Number3", 8}, {"Panel/Number4", 6}},
       {Key("021"), Key("021S")}},
  };
}

// Each one a step away from an answer.
inline std::vector<PuzzleScript> NearMissScripts() {
  // A near miss must not pass through the answer on its way. That is why 001 presses Button5 twice
  // at the start and 005 turns the extra Switch1 first: placed last, they would follow a state
  // that already solves. 013 pours 5 + 4 + 3 = 12 measures, the same total as the answer 5, 3, 4,
  // so a check of the sum alone would be caught. In 019 ten presses bring Dial3 round to 0 again,
  // which leaves Dial5 as the only wrong dial.
  return {
      {"gimmick001", {{"Panel/Button5", 2}, {"Panel/Button1", 2}, {"Panel/Button2", 1}, {"Panel/Button3", 2}}, {}},
      {"gimmick002", {{"Panel/Button1"}, {"Panel/Button2"}, {"Panel/Button3"}, {"Panel/Button2"}, {"Panel/Button3"}}, {}},
      {"gimmick003",
       {{"Panel/Candle1", 4, kGlide}, {"Panel/Candle2", 3, kGlide}, {"Panel/Candle3", 1, kGlide},
        {"Panel/Candle4", 2, kGlide}, {"Panel/Candle6", 4, kGlide}},
       {}},
      {"gimmick005",
       {{"Panel/Switch1"}, {"Panel/Switch3"}, {"Panel/Switch5"}, {"Panel/Switch6"}, {"Panel/Switch11"}, {"Panel/Switch12"},
        {"Panel/Switch14"}, {"Panel/Switch15"}, {"Panel/Switch18"}, {"Panel/Switch22"}, {"Panel/Switch24"}},
       {}},
      {"gimmick009", {{"Panel/Dial1", 7}, {"Panel/Dial2", 4}, {"Panel/Dial3", 5}}, {}},
      {"gimmick011", {{"Panel/Switch3"}, {"Panel/Switch5"}, {"Panel/Switch8"}, {"Panel/Switch11"}}, {}},
      {"gimmick013", {{"Panel/Pot1", 5, kPour}, {"Panel/Pot2", 4, kPour}, {"Panel/Pot3", 3, kPour}}, {}},
      {"gimmick015",
       {{"Panel/Button5"}, {"Panel/Button4"}, {"Panel/Button3"}, {"Panel/Button2"}, {"Panel/Button6"}, {"Panel/Button1"}},
       {}},
      {"gimmick019", {{"Panel/Dial1", 5}, {"Panel/Dial2", 3}, {"Panel/Dial3", 10}, {"Panel/Dial4", 7}, {"Panel/Dial5", 1}}, {}},
      {"gimmick020", {{"Panel/Tile1"}, {"Panel/Tile3"}, {"Panel/Tile1"}, {"Panel/Tile2"}, {"Panel/Tile2"}, {"Panel/Tile4"}}, {}},
      {"gimmick021",
       {{"Panel/Letter1", 7}, {"Panel/Letter2", 3}, {"Panel/Letter4", 2}, {"Panel/Number1", 1}, {"Panel/Number2", 9},
        {"Panel/Number3", 8}, {"Panel/Number4", 5}},
       {}},
  };
}

}  // namespace velmora::test
