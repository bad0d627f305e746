#pragma once
// The command line of `velmora`, parsed into plain options so that the parsing can be tested
// without starting anything.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmora {

struct LaunchOptions {
  std::optional<std::filesystem::path> dataDirectory;        // --data DIR (read-only)
  std::optional<std::filesystem::path> saveDirectory;        // --save-dir DIR (persistent)
  std::optional<std::string> language;                       // --lang ja|en -> "Japanese" / "English"
  bool headless = false;                                     // --headless: no window
  std::optional<std::filesystem::path> scriptFile;           // --script FILE (runs headless)
  bool scriptDebug = false;                                  // --script-debug: allow the script's debug-... commands
  std::optional<std::filesystem::path> screenshotFile;       // --screenshot FILE
  std::optional<std::filesystem::path> screenshotDirectory;  // --screenshot-dir DIR
  std::optional<int> frames;                                 // --frames N (N >= 1)
  std::optional<double> seconds;                             // --seconds S (S > 0)
  std::optional<std::filesystem::path> fontFile;             // --font FILE
  std::optional<bool> fullscreen;                            // --fullscreen / --windowed (last one wins)
  bool verbose = false;                                      // --verbose: info log lines on standard error
  bool version = false;                                      // --version
  bool help = false;                                         // --help / -h
};

struct LaunchParseResult {
  std::optional<LaunchOptions> options;  // empty when the command line is wrong
  std::string error;                     // one line naming the bad flag, when options is empty
};

// `args` excludes the program name. Flags take their value as the next word or after '='.
LaunchParseResult ParseLaunchOptions(std::span<const std::string_view> args);

// The text of --help.
std::string LaunchUsage();

// The line of --version.
std::string VersionLine();

}  // namespace velmora
