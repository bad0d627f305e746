// velmora-solve: the proof that the game can always be finished, on the game's own content.
//   velmora-solve --content DIR --play DIR --out DIR [--clues FILE] [--hints FILE] [--max-nodes N] [--chart]
// Writes into --out: report.txt (figures, proofs, failures), walkthrough-true/normal/bad.txt (the shortest
// walkthrough to each ending, for the real game), failure-N.txt (a script reaching each failure), and with
// --chart the dependency chart (dependencies.dot, .svg, .png, drawn by Graphviz's dot).
// Exit status: 0 when every proof holds, 1 when one fails, 2 when it cannot run.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "chart_writer.h"
#include "explorer.h"
#include "game_model.h"
#include "hint_actions.h"
#include "proofs.h"
#include "rules.h"
#include "script_writer.h"

using namespace velmora::solver;
namespace fs = std::filesystem;

namespace {

// What the command line asks for. Each default holds when its option is absent, and the relative
// folders are then taken from the working directory. An empty `hints` leaves out the hint check
// altogether, and a negative `pathTo` means no path script is written.
struct Options {
  std::string content = "content", play = "tests/play", out = "solver", hints, clues;
  std::size_t maxNodes = 5'000'000;
  bool chart = false, progress = false, scripts = true, takeFirst = true;
  long pathTo = -1;  // --path-to N: also writes path-N.txt, the script to the Nth state found (to check a rule)
};

// Gives nothing for an unknown option, a missing value or a number that cannot be parsed; main
// then prints the usage and exits with 2. The plain switches are dealt with before a value is
// asked for, so they do not swallow the argument after them.
std::optional<Options> ReadOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the next argument and moves `i` onto it, so the loop's own ++i lands on the next
    // option. With "--out solver --chart", `i` goes from 1 to 2 here, and the loop goes on at 3.
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    std::optional<std::string> v;
    if (arg == "--chart" || arg == "--progress") {
      (arg == "--chart" ? options.chart : options.progress) = true;
      continue;
    }
    if (arg == "--no-scripts" || arg == "--no-take-first") {
      (arg == "--no-scripts" ? options.scripts : options.takeFirst) = false;
      continue;
    }
    if (!(v = value())) return std::nullopt;
    if (arg == "--content") options.content = *v;
    else if (arg == "--play") options.play = *v;
    else if (arg == "--out") options.out = *v;
    else if (arg == "--hints") options.hints = *v;
    else if (arg == "--clues") options.clues = *v;
    else if (arg == "--path-to") {
      try {
        options.pathTo = std::stol(*v);
      } catch (const std::exception&) {
        return std::nullopt;
      }
    } else if (arg == "--max-nodes") {
      try {
        options.maxNodes = std::stoul(*v);
      } catch (const std::exception&) {
        return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
  }
  return options;
}

bool WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  // A stream that could not be opened ignores the output and stays failed, so this one test covers
  // a failed open too. The folder has to exist already.
  return static_cast<bool>(out);
}

// Runs Graphviz's dot on the chart, with the arguments as they are (no shell in between).
bool RunDot(const std::string& format, const fs::path& in, const fs::path& out) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // Named strings, because the pointers given to execlp must stay valid until the call. For
    // "svg" the first is "-Tsvg".
    const std::string type = "-T" + format, input = in.string(), output = "-o" + out.string();
    execlp("dot", "dot", type.c_str(), input.c_str(), output.c_str(), static_cast<char*>(nullptr));
    // Reached only when execlp failed, for example with no dot on the PATH. _exit ends the child
    // without flushing the output buffers it copied from the parent, and the non-zero status makes
    // the parent return false.
    _exit(127);
  }
  int status = 0;
  // The exit status means something only if the child ended by itself, so WIFEXITED is tested
  // first; a dot killed by a signal counts as a failure.
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Finds the first normal ending, rebuilds the state one move before it, and runs a second search
// from there for the nearest true ending. Without a normal ending it writes and reports nothing;
// with one but no true ending beyond it, it adds a problem, which makes the exit status 1.
void WriteLoadGameWalkthrough(Rules& rules, const Exploration& exploration,
                              const std::map<std::string, std::vector<std::string>>& puzzleInputs,
                              const Options& options, std::ostringstream& report, std::vector<std::string>& problems) {
  for (std::size_t i = 0; i < exploration.nodes.size(); ++i) {
    if (exploration.nodes[i].entry.ending != Ending::Normal) continue;
    // The state just before the door: the normal walkthrough played up to its last move.
    const std::vector<Step> steps = PathTo(exploration, static_cast<int>(i));
    // Replays the path on a full game state: at each step it asks the rules for the moves possible
    // now and takes the one that agrees in kind, hotspot, selection, target and label. A path of 5
    // steps plays steps 0 to 3. Writing the bound as s + 1 also keeps an empty path from wrapping
    // below zero.
    GameState before = rules.NewGame();
    for (std::size_t s = 0; s + 1 < steps.size(); ++s)
      for (Move& move : rules.Moves(before))
        if (move.kind == steps[s].kind && move.hotspot == steps[s].hotspot && move.selected == steps[s].selected &&
            move.target == steps[s].target && move.label == steps[s].label) {
          before = std::move(move.next);
          // The other moves in this list belong to the state just left, so none of them may be
          // compared with the same step.
          break;
        }
    // Must come before the search, since the same `before` is both its start and the state the
    // script is told to begin from.
    before.stack.clear();
    before.running.clear();
    // A separate graph with its own numbering: the index `j` below is valid for `onward` only, not
    // for `exploration`.
    Exploration onward = Explore(rules, before, {options.maxNodes, {}, true});
    for (std::size_t j = 0; j < onward.nodes.size(); ++j) {
      if (onward.nodes[j].entry.ending != Ending::True) continue;
      const std::string room = rules.model().views[static_cast<std::size_t>(before.room)].id;
      ScriptOptions script{options.play, "LOAD GAME after the normal ending, then the shortest way to the true ending.",
                           "true",
                           {"# Played after walkthrough-normal.txt on the same save folder, as the program started again.",
                            "lang English", "wait 2", "tap TopView/Canvas/ContinueButton", "wait 3",
                            "expect-inactive TopView", "close-until room", "expect-room " + room},
                           &before, true};
      const std::vector<Step> more = PathTo(onward, static_cast<int>(j));
      WriteFile(fs::path(options.out) / "walkthrough-load-true.txt", WriteScript(rules, more, puzzleInputs, script, problems));
      report << "true ending after LOAD GAME: " << more.size() << " moves: " << ShortPath(onward, static_cast<int>(j)) << "\n";
      return;
    }
    problems.push_back("no true ending after LOAD GAME from the normal ending");
    return;
  }
}

// On Linux ru_maxrss is in KiB, so 524288 becomes 512 MiB. It is the highest value so far in the
// whole process, not the use at the moment of the call.
long PeakMemoryMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ReadOptions(argc, argv);
  if (!options) {
    std::cerr << "usage: velmora-solve --content DIR --play DIR --out DIR [--clues FILE] [--hints FILE] [--max-nodes N] [--chart] [--progress] [--no-scripts] [--no-take-first] [--path-to N]\n";
    return 2;
  }
  std::vector<std::string> problems;
  GameModel model = LoadGameModel(options->content, problems);
  // Only a model without rooms stops the run. Other loading problems stay in `problems`, go into
  // the report and make the exit status 1.
  if (model.views.empty()) {
    for (const auto& problem : problems) std::cerr << "velmora-solve: " << problem << "\n";
    std::cerr << "velmora-solve: no rooms could be read from " << options->content << "\n";
    return 2;
  }
  std::error_code error;
  fs::create_directories(options->out, error);
  // Failure scripts of an earlier run would read as this run's.
  for (const auto& entry : fs::directory_iterator(options->out, error))
    if (entry.path().filename().string().starts_with("failure-")) fs::remove(entry.path(), error);
  Rules rules(model, options->clues);
  const GameState start = rules.NewGame();
  ExploreLimits limits{options->maxNodes, {}, options->takeFirst};
  // Progress goes to the error stream, which leaves standard output to the report alone.
  if (options->progress)
    limits.progress = [](std::size_t nodes, std::size_t queued) {
      std::cerr << "velmora-solve: " << nodes << " states, " << queued << " waiting\n";
    };
  Exploration exploration = Explore(rules, start, limits);
  UseProofFigures useFigures;
  std::vector<Failure> failures = Prove(rules, exploration, &useFigures);
  // Put first because it qualifies all that follow: in a search cut short, some states have moves
  // that were never followed, so a proof may fail merely for want of them. It has no node, so no
  // script is written for it.
  if (!exploration.complete)
    failures.insert(failures.begin(), {"search incomplete", "stopped at " + std::to_string(options->maxNodes) + " nodes", -1, ""});
  std::vector<HintRow> hints;
  if (!options->hints.empty()) {
    hints = ReadHintActions(options->hints, problems);
    for (Failure& failure : CheckHints(rules, exploration, hints)) failures.push_back(std::move(failure));
  }
  // Copied after the search, the proofs and the hint check, so that what the rules have recorded
  // by then is included.
  for (const std::string& problem : rules.problems()) problems.push_back(problem);

  const auto puzzleInputs = ReadPuzzleInputs(options->play);
  std::ostringstream report;
  const std::size_t named = exploration.nodes.size();
  report << "states " << named << " (" << exploration.takenFirst << " of them took one move first)\n"
         << "transitions " << exploration.transitions << " (over " << exploration.placesWalked << " places walked)\n"
         << "seconds " << exploration.seconds << "\n"
         << "item uses " << useFigures.uses << " (each proved within reach while held, in " << useFigures.seconds << " s)\n";
  for (const std::string& use : useFigures.untracked)
    report << "item use not followed (its key event's flag is left out of the progress): " << use << "\n";
  report << "peak memory MiB " << PeakMemoryMiB() << "\n";
  // The shortest walkthrough to each ending: the first ending node met, breadth first.
  for (auto [kind, name] : {std::pair{Ending::True, "true"}, {Ending::Normal, "normal"}, {Ending::Bad, "bad"}}) {
    // The break after the first match is what makes this the shortest. An ending that was not
    // found is passed over here, as Prove has already listed it as a failure.
    for (std::size_t i = 0; i < exploration.nodes.size(); ++i) {
      if (exploration.nodes[i].entry.ending != kind) continue;
      ScriptOptions script{options->play, std::string("The shortest walkthrough to the ") + name + " ending.", name, {}, nullptr, false};
      const std::vector<Step> steps = PathTo(exploration, static_cast<int>(i));
      // --no-scripts drops only the file; the moves still appear in the report.
      if (options->scripts)
        WriteFile(fs::path(options->out) / (std::string("walkthrough-") + name + ".txt"),
                  WriteScript(rules, steps, puzzleInputs, script, problems));
      report << name << " ending: " << steps.size() << " moves: " << ShortPath(exploration, static_cast<int>(i)) << "\n";
      break;
    }
  }
  // LOAD GAME after the normal ending plays on from the state before the front door, with no close-up open:
  // the shortest way from there to the true ending, played by the program started again after the normal
  // walkthrough.
  if (options->scripts) WriteLoadGameWalkthrough(rules, exploration, puzzleInputs, *options, report, problems);
  // States count from 0, and a number beyond the last one found writes nothing. This script was
  // asked for by name, so --no-scripts does not hold it back.
  if (options->pathTo >= 0 && static_cast<std::size_t>(options->pathTo) < exploration.nodes.size()) {
    const int node = static_cast<int>(options->pathTo);
    ScriptOptions script{options->play, "The path to state " + std::to_string(node) + ".", "", {}, nullptr, false};
    WriteFile(fs::path(options->out) / ("path-" + std::to_string(node) + ".txt"),
              WriteScript(rules, PathTo(exploration, node), puzzleInputs, script, problems));
  }
  // Counts only failures that have a state to reach. Failures with nodes -1, 40 and 7 give no
  // file, failure-1.txt and failure-2.txt.
  int number = 0;
  for (const Failure& failure : failures) {
    report << "FAIL " << failure.what << ": " << failure.detail;
    if (failure.node >= 0) {
      ++number;
      report << "\n  state: " << ShortPath(exploration, failure.node)
             << "\n  place: " << rules.DescribePlace(exploration.nodes[static_cast<std::size_t>(failure.node)].entry);
      if (!failure.lostBy.empty()) report << "\n  lost by: " << failure.lostBy;
      const std::string file = "failure-" + std::to_string(number) + ".txt";
      ScriptOptions script{options->play, failure.what + ": " + failure.detail, "", {}, nullptr, false};
      if (options->scripts) {
        WriteFile(fs::path(options->out) / file,
                  WriteScript(rules, PathTo(exploration, failure.node), puzzleInputs, script, problems));
        report << "\n  script: " << file;
      }
    }
    report << "\n";
  }
  // Has to follow the last WriteScript call, since each of them is handed `problems` to add to.
  for (const std::string& problem : problems) report << "PROBLEM " << problem << "\n";
  if (options->chart) {
    const fs::path dot = fs::path(options->out) / "dependencies.dot";
    // The chart comes from the content and the clues, not from the search. The file must be
    // written before the loop, because dot reads it once for each format.
    WriteFile(dot, DependencyChart(model, rules.clues()));
    for (const char* format : {"svg", "png"})
      if (!RunDot(format, dot, fs::path(options->out) / (std::string("dependencies.") + format)))
        report << "PROBLEM Graphviz's dot could not draw dependencies." << format << "\n";
  }
  if (failures.empty() && problems.empty()) report << "PROVED: every ending reachable, no soft-lock, everything obtained\n";
  WriteFile(fs::path(options->out) / "report.txt", report.str());
  std::cout << report.str();
  return failures.empty() && problems.empty() ? 0 : 1;
}
