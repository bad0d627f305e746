#pragma once
// Playthrough scripts (docs/CONTRACTS.md, "The playthrough script"): one command per line, '#' comments.
// Parse checks every line first, so a typo on line 90 fails before line 1 runs. Run plays the engine commands
// on a HeadlessRunner (lang, wait, frames, tap, tap-at, drag, back, expect-active, expect-inactive,
// expect-sound) and hands every other command (the game's expect-flag, expect-room ..., screenshot) to the
// caller's handler. The first failing command stops the run.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class HeadlessRunner;

struct ScriptCommand {
  int line = 0;
  std::string verb;
  std::vector<std::string> args;
};

struct ScriptResult {
  bool ok = true;
  int line = 0;          // the failing command's line
  std::string message;   // why it failed
};

// The caller's commands and their argument counts (-1: at least one). When a caller names its commands, Parse
// refuses any other word and checks the counts, so a typo fails before the run starts.
using ScriptVerbs = std::map<std::string, int, std::less<>>;

// Answers a command the runner does not know: nothing for success, else the reason it failed.
using ScriptHandler = std::function<std::optional<std::string>(const ScriptCommand&)>;

class PlaythroughScript {
 public:
  // Longest wait one command may ask for, so a slip cannot stall a test run.
  static constexpr float kMaxWaitSeconds = 600.0f;

  // The commands, or a failed result naming the first bad line.
  static std::optional<std::vector<ScriptCommand>> Parse(std::string_view text, ScriptResult* error,
                                                         const ScriptVerbs* handlerVerbs = nullptr);
  // `afterEach`, when given, runs after every command that passed; a reason it returns fails that command.
  static ScriptResult Run(const std::vector<ScriptCommand>& commands, HeadlessRunner& runner,
                          const ScriptHandler& handler = {}, const ScriptHandler& afterEach = {});
  // Parse then Run.
  static ScriptResult RunText(std::string_view text, HeadlessRunner& runner, const ScriptHandler& handler = {},
                              const ScriptVerbs* handlerVerbs = nullptr);
};

}  // namespace velmora
