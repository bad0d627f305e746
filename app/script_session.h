#pragma once
// One scripted run of the program (--script): the script is read and checked before anything starts, then
// played on the headless engine (fixed 1/60 s clock, recorded sound, scripted pointer) while the program's
// software renderer draws only the frames a screenshot asks for, which keeps a long playthrough fast.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/headless/headless_runner.h"
#include "backends/headless/playthrough_script.h"
#include "script_game_commands.h"
#include "script_source.h"

namespace velmora {

class ScriptSession {
 public:
  using ScreenshotWriter = ScriptGameCommands::ScreenshotWriter;

  // The checked script, or nothing with `error` naming the file and line at fault.
  static std::unique_ptr<ScriptSession> Load(const std::filesystem::path& file, bool debugCommands,
                                             std::string* error);

  // The language of the script's leading `lang` command: the device language before the game starts.
  std::optional<std::string> startLanguage() const;

  // Installs the headless services, with `video` drawing the screenshots. Call before the first scene loads.
  void Begin(VideoService& video, const std::string& language);
  // Plays the script; the result's message names the file and line of a failing command.
  ScriptResult Run(ScreenshotWriter screenshot);
  // Resets the engine and removes the headless services.
  void End() { runner_.reset(); }

 private:
  ScriptSession(ScriptSource source, std::vector<ScriptCommand> commands)
      : source_(std::move(source)), commands_(std::move(commands)) {}

  ScriptSource source_;
  std::vector<ScriptCommand> commands_;
  std::unique_ptr<HeadlessRunner> runner_;
};

}  // namespace velmora
