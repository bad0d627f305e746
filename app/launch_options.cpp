/*
 * Turns the words of the command line into one LaunchOptions value or one line of error text.
 * ParseLaunchOptions walks the words from left to right, finds each flag in a static rule table,
 * works out its value and hands it to the rule's setter, which checks the text and writes the
 * option. The first problem ends the walk, so a caller gets complete options or an error. Setters
 * simply assign, so a repeated flag keeps its last value. The usage text is written separately
 * from the table, so a new flag has to be added to both.
 */
#include "launch_options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

namespace velmora {
namespace {

using Setter = std::function<std::string(LaunchOptions&, std::string_view)>;  // returns an error or ""

// One row of the flag table. When takesValue is false, the parser refuses an inline value and
// calls set with an empty view, which those setters ignore.
struct FlagRule {
  std::string_view name;
  bool takesValue;
  Setter set;
};

// The path is not looked up on disk here; only an empty value is refused, as in "--data=".
std::string SetPath(std::optional<std::filesystem::path>& target, std::string_view value) {
  if (value.empty()) return "needs a non-empty path";
  target = std::filesystem::path(std::string(value));
  return {};
}

// The match is exact and case-sensitive, so "EN" or "en-US" is an error and leaves the language
// unset.
std::string SetLanguage(LaunchOptions& o, std::string_view value) {
  if (value == "ja") {
    o.language = "Japanese";
  } else if (value == "en") {
    o.language = "English";
  } else {
    return "must be ja or en";
  }
  return {};
}

std::string SetFrames(LaunchOptions& o, std::string_view value) {
  int n = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
  // from_chars skips no spaces and stops at the first character that does not fit, so the end
  // check is what refuses "10x". An empty or overflowing value sets ec, and "0" or "-5" parses but
  // fails the range test.
  if (ec != std::errc() || end != value.data() + value.size() || n < 1) return "must be a whole number of at least 1";
  o.frames = n;
  return {};
}

std::string SetSeconds(LaunchOptions& o, std::string_view value) {
  double s = 0.0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), s);
  // from_chars also reads "inf" and "nan" as valid doubles, hence the isfinite test. Exponents are
  // accepted: "1e3" gives 1000 seconds.
  if (ec != std::errc() || end != value.data() + value.size() || !std::isfinite(s) || s <= 0.0) {
    return "must be a number of seconds above 0";
  }
  o.seconds = s;
  return {};
}

std::span<const FlagRule> Flags() {
  // Static storage keeps the returned span, and the rule pointers FindFlag takes from it, valid
  // after the call.
  static const FlagRule kFlags[] = {
      {"--data", true, [](LaunchOptions& o, std::string_view v) { return SetPath(o.dataDirectory, v); }},
      {"--save-dir", true, [](LaunchOptions& o, std::string_view v) { return SetPath(o.saveDirectory, v); }},
      {"--lang", true, SetLanguage},
      {"--headless", false, [](LaunchOptions& o, std::string_view) { o.headless = true; return std::string(); }},
      {"--script", true, [](LaunchOptions& o, std::string_view v) { return SetPath(o.scriptFile, v); }},
      {"--script-debug", false,
       [](LaunchOptions& o, std::string_view) { o.scriptDebug = true; return std::string(); }},
      {"--screenshot", true, [](LaunchOptions& o, std::string_view v) { return SetPath(o.screenshotFile, v); }},
      {"--screenshot-dir", true,
       [](LaunchOptions& o, std::string_view v) { return SetPath(o.screenshotDirectory, v); }},
      {"--frames", true, SetFrames},
      {"--seconds", true, SetSeconds},
      {"--font", true, [](LaunchOptions& o, std::string_view v) { return SetPath(o.fontFile, v); }},
      {"--fullscreen", false,
       [](LaunchOptions& o, std::string_view) { o.fullscreen = true; return std::string(); }},
      {"--windowed", false, [](LaunchOptions& o, std::string_view) { o.fullscreen = false; return std::string(); }},
      {"--verbose", false, [](LaunchOptions& o, std::string_view) { o.verbose = true; return std::string(); }},
      {"--version", false, [](LaunchOptions& o, std::string_view) { o.version = true; return std::string(); }},
      {"--help", false, [](LaunchOptions& o, std::string_view) { o.help = true; return std::string(); }},
      {"-h", false, [](LaunchOptions& o, std::string_view) { o.help = true; return std::string(); }},
  };
  return kFlags;
}

const FlagRule* FindFlag(std::string_view name) {
  for (const FlagRule& rule : Flags()) {
    if (rule.name == name) return &rule;
  }
  return nullptr;
}

LaunchParseResult Fail(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

LaunchParseResult ParseLaunchOptions(std::span<const std::string_view> args) {
  LaunchOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view word = args[i];
    std::optional<std::string_view> inlineValue;
    // Only words starting with "--" are split, and at the first '=': "--data=a=b" becomes the flag
    // "--data" with the value "a=b". "-h=1" stays whole and matches no rule.
    if (const auto eq = word.find('='); word.starts_with("--") && eq != std::string_view::npos) {
      inlineValue = word.substr(eq + 1);
      word = word.substr(0, eq);
    }
    const FlagRule* rule = FindFlag(word);
    if (rule == nullptr) {
      return Fail(word.starts_with("-") ? "unknown flag " + std::string(word)
                                        : "unexpected argument " + std::string(word));
    }
    std::string_view value;
    if (rule->takesValue) {
      if (inlineValue) {
        value = *inlineValue;
      } else if (i + 1 < args.size()) {
        // Moves the index past the value, so the loop does not read that word again as a flag. The
        // word is taken whatever it begins with.
        value = args[++i];
      } else {
        return Fail(std::string(word) + " needs a value");
      }
    } else if (inlineValue) {
      return Fail(std::string(word) + " takes no value");
    }
    // The setter's text is only the middle of the message: "--frames 0" ends as: --frames must be
    // a whole number of at least 1 (got "0").
    if (std::string error = rule->set(options, value); !error.empty()) {
      return Fail(std::string(word) + " " + error + " (got \"" + std::string(value) + "\")");
    }
  }
  return {options, {}};
}

std::string LaunchUsage() {
  return "usage: velmora [flags]\n"
         "  --data DIR            read-only data directory (bundles, resources, settings.json)\n"
         "  --save-dir DIR        persistent directory for the save file and preferences\n"
         "  --lang ja|en          language instead of the system locale\n"
         "  --headless            no window: draw into an off-screen picture with a fixed 1/60 s clock\n"
         "  --script FILE         run a playthrough script headless; the exit code says whether it passed\n"
         "  --script-debug        let the script jump to rooms and give items and flags (debug-... commands)\n"
         "  --screenshot FILE     write the last frame as a PNG when the program stops\n"
         "  --screenshot-dir DIR  folder for screenshots (F12 in the window; the last frame when no --screenshot)\n"
         "  --frames N            stop after N frames\n"
         "  --seconds S           stop after S seconds of game time\n"
         "  --font FILE           the Japanese font (default: IPAexGothic from the usual font folders)\n"
         "  --fullscreen          start in full screen (F11 or Alt+Enter switches in the window)\n"
         "  --windowed            start in a window\n"
         "  --verbose             also show the game's info log lines on standard error\n"
         "  --version             the game's version\n"
         "  --help                this text\n"
         "With --headless and neither --frames, --seconds nor --script, the program stops after 60 frames.\n"
         "A failed script writes its last frame as script-failure.png in the screenshot folder (default: the\n"
         "save folder).\n"
         "Without --data the game reads data/ beside the program or one folder up (the build tree), or\n"
         "../share/velmora/ from the program's folder (an installed game).\n";
}

std::string VersionLine() { return std::string("velmora ") + VELMORA_VERSION + "\n"; }

}  // namespace velmora
