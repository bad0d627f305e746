/*
 * Carries one scripted run from file to result. Load reads and parses the whole script before any
 * engine service exists, so a mistake in it is reported without starting the game. Begin then
 * creates the runner, Run plays the commands on it, and End in the header destroys it, so the
 * calls must come in that order. The line numbers used by the parser and the player refer to the
 * expanded text, and Where turns them back into a file and line.
 */
#include "script_session.h"

#include <utility>

#include "hotspot_check.h"
#include "platform/log.h"
#include "script_game_commands.h"

namespace velmora {

std::unique_ptr<ScriptSession> ScriptSession::Load(const std::filesystem::path& file, bool debugCommands,
                                                   std::string* error) {
  std::optional<ScriptSource> source = ScriptSource::Load(file, error);
  if (!source) return nullptr;
  const ScriptVerbs verbs = ScriptGameCommands::Verbs(debugCommands);
  ScriptResult bad;
  std::optional<std::vector<ScriptCommand>> commands = PlaythroughScript::Parse(source->text(), &bad, &verbs);
  if (!commands) {
    if (error != nullptr) *error = source->Where(bad.line) + ": " + bad.message;
    return nullptr;
  }
  // Uses new because the constructor is private, which std::make_unique cannot reach.
  return std::unique_ptr<ScriptSession>(new ScriptSession(std::move(*source), std::move(*commands)));
}

std::optional<std::string> ScriptSession::startLanguage() const {
  // Only the very first command counts; a later lang does not affect the start language.
  if (commands_.empty() || commands_.front().verb != "lang") return std::nullopt;
  return commands_.front().args.front();
}

void ScriptSession::Begin(VideoService& video, const std::string& language) {
  runner_ = std::make_unique<HeadlessRunner>(&video);
  runner_->SetLanguage(language);
}

ScriptResult ScriptSession::Run(ScreenshotWriter screenshot) {
  if (!runner_) return ScriptResult{false, 0, "the script session was not begun"};
  // Built for this run only, so its text judge and the hotspot state below start fresh each time.
  ScriptGameCommands game(*runner_, std::move(screenshot));
  // Each view the script settles on (after a wait) has its hotspots measured against its drawings.
  HotspotCheck hotspots;
  const auto checkSettledView = [&hotspots](const ScriptCommand& command) -> std::optional<std::string> {
    // Other commands pass unchecked, because the view may still be changing after them.
    if (command.verb != "wait") return std::nullopt;
    return hotspots.CheckIfChanged();
  };
  ScriptResult result = PlaythroughScript::Run(
      commands_, *runner_, [&game](const ScriptCommand& command) { return game.Handle(command); },
      checkSettledView);
  if (!result.ok) result.message = source_.Where(result.line) + ": " + result.message;
  return result;
}

}  // namespace velmora
