/*
 * Turns script text into checked commands and plays them in order. Parsing splits each line into a
 * verb and words and checks them against the engine's table or the caller's. Running relies on
 * those checks: it indexes arguments and dereferences parsed numbers without testing them again,
 * so commands built by hand must meet the same rules. Problems travel as text, where an empty
 * string or empty optional means success, and gain a line number only in the final result.
 */
#include "backends/headless/playthrough_script.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <map>
#include <sstream>

#include "backends/headless/headless_runner.h"
#include "platform/game_object.h"

namespace velmora {

namespace {

// Argument counts of the engine commands; -1: at least one (a path may hold spaces).
const std::map<std::string, int, std::less<>>& EngineVerbs() {
  // A verb added here also needs a branch in Runner::Do; without one it would fall through to the
  // caller's handler.
  static const std::map<std::string, int, std::less<>> verbs{
      {"lang", 1},  {"wait", 1},          {"frames", 1},          {"tap", -1},          {"tap-at", 2},
      {"drag", 4},  {"back", 0},          {"expect-active", -1},  {"expect-inactive", -1}, {"expect-sound", 1}};
  return verbs;
}

std::optional<float> Number(const std::string& text) {
  float value = 0.0f;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Requiring the parse to reach the end refuses "1.5x". The finite test is separate because
  // from_chars accepts "inf" and "nan".
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Parsing split the path at whitespace, so a run of several spaces comes back as one.
std::string Joined(const std::vector<std::string>& args) {
  std::string out;
  for (const std::string& a : args) out += (out.empty() ? "" : " ") + a;
  return out;
}

// Why the number of arguments is wrong for a command taking `wanted` (-1: at least one `what`), or "".
std::string CheckCount(const ScriptCommand& c, int wanted, const char* what = "an argument") {
  const auto count = static_cast<int>(c.args.size());
  if (wanted < 0 ? count >= 1 : count == wanted) return "";
  return "'" + c.verb + "' takes " + (wanted < 0 ? std::string(what) : std::to_string(wanted) + " argument(s)");
}

// Why the engine command's arguments are unusable, or "".
std::string CheckArguments(const ScriptCommand& c) {
  // The engine's open-ended commands all take an object path (which may hold spaces).
  if (std::string problem = CheckCount(c, EngineVerbs().at(c.verb), "an object path"); !problem.empty())
    return problem;
  // A wrong count has already returned above, so args[0] exists in the branches that read it.
  if (c.verb == "wait") {
    const auto s = Number(c.args[0]);
    if (!s || *s < 0.0f || *s > PlaythroughScript::kMaxWaitSeconds) return "'wait' needs seconds from 0 to 600";
  } else if (c.verb == "frames") {
    const auto n = Number(c.args[0]);
    // The limit is 600 * 60 = 36000 frames, which also keeps the later cast to int in range; the
    // floor test refuses values such as 1.5.
    if (!n || *n < 0.0f || *n > PlaythroughScript::kMaxWaitSeconds * 60.0f || std::floor(*n) != *n) {
      return "'frames' needs a whole number of frames";
    }
  } else if (c.verb == "tap-at" || c.verb == "drag") {
    for (const std::string& a : c.args) {
      if (!Number(a)) return "'" + c.verb + "' needs numbers, not '" + a + "'";
    }
  } else if (c.verb == "lang" && c.args[0] != "Japanese" && c.args[0] != "English") {
    return "'lang' is Japanese or English";
  }
  return "";
}

// State of one run. The runner and handler are held by reference and must outlive it; `soundsSeen`
// carries over from one command to the next.
struct Runner {
  HeadlessRunner& runner;
  const ScriptHandler& handler;
  std::size_t soundsSeen = 0;

  // Reads x and y from two neighbouring arguments: a drag starts at index 0 and ends at index 2.
  Vector2 Point(const ScriptCommand& c, std::size_t first) const {
    return {*Number(c.args[first]), *Number(c.args[first + 1])};
  }

  // Nothing when the command succeeded, else the reason.
  std::optional<std::string> Do(const ScriptCommand& c) {
    if (c.verb == "lang") {
      runner.SetLanguage(c.args[0]);
    } else if (c.verb == "wait") {
      runner.StepSeconds(*Number(c.args[0]));
    } else if (c.verb == "frames") {
      runner.StepFrames(static_cast<int>(*Number(c.args[0])));
    } else if (c.verb == "tap") {
      if (!runner.TapObject(Joined(c.args))) return "nothing to tap at '" + Joined(c.args) + "'";
    } else if (c.verb == "tap-at") {
      runner.TapAt(Point(c, 0));
    } else if (c.verb == "drag") {
      runner.Drag(Point(c, 0), Point(c, 2));
    } else if (c.verb == "back") {
      runner.PressBack();
    } else if (c.verb == "expect-active" || c.verb == "expect-inactive") {
      return ExpectActive(Joined(c.args), c.verb == "expect-active");
    } else if (c.verb == "expect-sound") {
      return ExpectSound(c.args[0]);
    } else if (handler) {
      // Reached only for verbs without a branch above, so the caller cannot override an engine
      // command.
      return handler(c);
    } else {
      return "unknown command '" + c.verb + "'";
    }
    return std::nullopt;
  }

  std::optional<std::string> ExpectActive(const std::string& path, bool wanted) const {
    // A path that matches no object at all also counts as not active, so expect-inactive passes
    // for it.
    const bool active = GameObject::Find(path) != nullptr;  // Find sees active objects only
    if (active == wanted) return std::nullopt;
    return "'" + path + "' is " + (active ? "active" : "not active");
  }

  std::optional<std::string> ExpectSound(const std::string& key) {
    const auto& events = runner.audio().events();
    // The search resumes after the last match, so one play satisfies one expectation and plays
    // skipped over are used up. With A, B, A logged, expecting B moves the index to 2; A then
    // matches the third entry, and another B fails. Sounds logged before the run count too, as the
    // index starts at 0.
    for (std::size_t i = soundsSeen; i < events.size(); ++i) {
      if (events[i].kind == AudioEvent::Kind::Play && events[i].clip == key) {
        soundsSeen = i + 1;
        return std::nullopt;
      }
    }
    return "sound '" + key + "' was not played";
  }
};

// Why the command cannot run, or "": bad engine arguments, or a word neither the engine nor the caller knows.
std::string CheckCommand(const ScriptCommand& c, const ScriptVerbs* handlerVerbs) {
  if (EngineVerbs().count(c.verb) != 0) return CheckArguments(c);
  // Without a table from the caller, an unfamiliar word passes here and is settled only when the
  // command runs.
  if (handlerVerbs == nullptr) return "";
  const auto known = handlerVerbs->find(c.verb);
  if (known == handlerVerbs->end()) return "unknown command '" + c.verb + "'";
  return CheckCount(c, known->second);
}

}  // namespace

std::optional<std::vector<ScriptCommand>> PlaythroughScript::Parse(std::string_view text, ScriptResult* error,
                                                                   const ScriptVerbs* handlerVerbs) {
  std::vector<ScriptCommand> commands;
  std::istringstream lines{std::string(text)};
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    // The cut is made at the first '#' anywhere in the line, so no argument can contain one.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    ScriptCommand command;
    command.line = number;
    // Blank and comment-only lines yield no command, but the loop header still counts them, so
    // reported numbers match the text.
    if (!(words >> command.verb)) continue;
    for (std::string word; words >> word;) command.args.push_back(word);
    if (std::string problem = CheckCommand(command, handlerVerbs); !problem.empty()) {
      if (error != nullptr) *error = ScriptResult{false, number, problem};
      return std::nullopt;
    }
    commands.push_back(std::move(command));
  }
  return commands;
}

ScriptResult PlaythroughScript::Run(const std::vector<ScriptCommand>& commands, HeadlessRunner& runner,
                                    const ScriptHandler& handler, const ScriptHandler& afterEach) {
  Runner run{runner, handler};
  for (const ScriptCommand& command : commands) {
    std::optional<std::string> failure = run.Do(command);
    // The extra check is skipped after a failure, which keeps the command's own reason.
    if (!failure && afterEach) failure = afterEach(command);
    if (failure) return ScriptResult{false, command.line, *failure};
  }
  return ScriptResult{};
}

ScriptResult PlaythroughScript::RunText(std::string_view text, HeadlessRunner& runner, const ScriptHandler& handler,
                                        const ScriptVerbs* handlerVerbs) {
  ScriptResult error;
  const auto commands = Parse(text, &error, handlerVerbs);
  // Parse fills `error` whenever it returns nothing, and no frame has been stepped yet.
  if (!commands) return error;
  return Run(*commands, runner, handler);
}

}  // namespace velmora
