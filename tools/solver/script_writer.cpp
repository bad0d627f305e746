#include "script_writer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace velmora::solver {

namespace {

namespace fs = std::filesystem;

std::string Trim(const std::string& line) {
  const auto begin = line.find_first_not_of(" \t\r");
  const auto end = line.find_last_not_of(" \t\r");
  return begin == std::string::npos ? std::string() : line.substr(begin, end - begin + 1);
}

void ReadInputsFrom(const fs::path& file, std::map<std::string, std::vector<std::string>>& inputs) {
  std::ifstream in(file);
  const std::string opened = "expect-active PopupCanvas/PopupDialog3/Container/Gimmicks/";
  std::string puzzle;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    line = Trim(line);
    if (line.starts_with(opened)) {
      puzzle = line.substr(opened.size());
      lines.clear();
      continue;
    }
    if (puzzle.empty()) continue;
    if (line == "expect-flag " + puzzle + " true") {
      if (!inputs.contains(puzzle)) inputs[puzzle] = lines;
      puzzle.clear();
      continue;
    }
    if (line.starts_with("tap ") || line.starts_with("drag ") || line.starts_with("wait ") || line.starts_with("frames "))
      lines.push_back(line);
  }
}

std::string Prefix(const View& view) {
  switch (view.kind) {
    case ViewKind::Room: return "Rooms/";
    case ViewKind::Spare: return "PopupCanvas/PopupDialog2/Container/Spares/";
    case ViewKind::Item: return "PopupCanvas/PopupDialog1/Container/Items/";
  }
  return "";
}

std::string Front(const Rules& rules, const GameState& state) {
  if (state.stack.empty()) return "room";
  return rules.model().views[static_cast<std::size_t>(state.stack.back().view)].id;
}

// Whether a tap on the object can depend on the item selected: then "no item" is selected for it.
bool MindsSelection(const Hotspot& spot) {
  return std::any_of(spot.entries.begin(), spot.entries.end(), [](const EventItem& e) {
    return !e.eventRequirementId.empty() || e.eventType == EventType::KEY_EVENT || e.eventType == EventType::OBJECT_ACTION;
  });
}

bool SameStep(const Move& move, const Step& step) {
  return move.kind == step.kind && move.hotspot == step.hotspot && move.selected == step.selected &&
         move.target == step.target && move.label == step.label;
}

// The checks after a move: the flags it set or cleared, the items it gave or used up.
void Expectations(Rules& rules, const GameState& before, const GameState& after, std::ostream& out) {
  for (int id = 0; id < rules.names().size(); ++id) {
    const std::string& name = rules.names().Name(id);
    if (name.find(':') != std::string::npos || before.Flag(id) == after.Flag(id)) continue;
    if (!name.starts_with("ke") && !name.starts_with("gimmick")) continue;
    out << "expect-flag " << name << (after.Flag(id) ? " true" : " false") << "\n";
  }
  for (std::size_t i = 0; i < before.counts.size(); ++i) {
    if (before.counts[i] == after.counts[i]) continue;
    out << (after.counts[i] > 0 ? "expect-item " : "expect-no-item ") << rules.itemIds()[i] << "\n";
  }
  if (before.room != after.room) out << "expect-room " << rules.model().views[static_cast<std::size_t>(after.room)].id << "\n";
}

}  // namespace

std::map<std::string, std::vector<std::string>> ReadPuzzleInputs(const std::string& folder) {
  std::map<std::string, std::vector<std::string>> inputs;
  std::vector<fs::path> files;
  std::error_code error;
  for (const fs::path& dir : {fs::path(folder), fs::path(folder) / "floors"})
    for (const auto& entry : fs::directory_iterator(dir, error))
      if (entry.path().extension() == ".txt") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) ReadInputsFrom(file, inputs);
  return inputs;
}

std::string WriteScript(Rules& rules, const std::vector<Step>& steps,
                        const std::map<std::string, std::vector<std::string>>& puzzleInputs,
                        const ScriptOptions& options, std::vector<std::string>& problems) {
  const GameModel& model = rules.model();
  std::ostringstream out;
  const fs::path play = fs::absolute(options.playFolder);
  out << "# " << options.title << "\n# Written by velmora-solve from the game's content; do not edit by hand.\n";
  if (options.start == nullptr) {
    out << "lang English\ninclude " << (play / "new_game.txt").string() << "\nclose-until room\n";
  } else {
    for (const std::string& line : options.prelude) out << line << "\n";
  }
  GameState state = options.start != nullptr ? *options.start : rules.NewGame();
  int number = 0;
  for (const Step& step : steps) {
    ++number;
    std::vector<Move> moves = rules.Moves(state);
    auto found = std::find_if(moves.begin(), moves.end(), [&](const Move& m) { return SameStep(m, step); });
    if (found == moves.end()) {
      problems.push_back("move " + std::to_string(number) + " (" + step.label + ") is no longer possible");
      break;
    }
    const GameState next = found->next;
    out << "# " << number << ". " << step.label << "\n";
    switch (step.kind) {
      case MoveKind::Tap: {
        const Hotspot& spot = model.hotspots[static_cast<std::size_t>(step.hotspot)];
        const View& view = model.views[static_cast<std::size_t>(spot.view)];
        if (!step.selected.empty()) out << "select-item " << step.selected << "\n";
        else if (MindsSelection(spot)) out << "select-item none\n";
        out << "tap " << Prefix(view) << spot.tapPath << "\n";
        if (step.label.starts_with("solve ")) {
          const std::string puzzle = step.label.substr(6);
          auto input = puzzleInputs.find(puzzle);
          if (input == puzzleInputs.end()) {
            problems.push_back("no playthrough enters the answer of " + puzzle);
            out << "wait 0.6\n";
          } else {
            out << "wait 0.6\nexpect-active PopupCanvas/PopupDialog3/Container/Gimmicks/" << puzzle << "\n";
            for (const std::string& line : input->second) out << line << "\n";
          }
          out << "wait 1.5\n";
        } else if (step.label.starts_with("ride ")) {
          out << "wait 4.5\n";
        } else if (step.label.starts_with("leave ")) {
          if (options.laterClear) {
            // The story types out line by line: enough taps for the longest; the rest land on the picture.
            out << "wait 8\nexpect-active WindowCanvas/PopupDialogStory\n";
            for (int tap = 0; tap < 36; ++tap) out << "tap-at 375 1000\nwait 0.2\n";
            out << "wait 1\nexpect-inactive WindowCanvas/PopupDialogStory\nexpect-active WindowCanvas/PopupDialogEnding\n"
                << "screenshot ending-after-load-game\n";
          } else {
            out << "wait 8\ninclude " << (play / "floors" / "ending.txt").string() << "\n";
          }
          if (!options.expectEnding.empty()) out << "expect-ending " << options.expectEnding << "\n";
          state = next;
          continue;
        } else {
          out << "wait 1.5\n";
        }
        break;
      }
      case MoveKind::MoveButton:
        out << "tap UI/FooterArea/MoveButtons/" << step.target << "Button\nwait 1\n";
        break;
      case MoveKind::Close:
        break;
      case MoveKind::Examine:
        out << "select-item " << step.target << "\ntap-item " << step.target << "\nwait 0.6\n";
        break;
    }
    out << "close-until " << Front(rules, next) << "\n";
    Expectations(rules, state, next, out);
    state = next;
  }
  return out.str();
}

}  // namespace velmora::solver
