#pragma once
// The game's own commands of a playthrough script: checks of the game state (flags, held items, the room, the
// last message, the ending reached), whether a shown text fits its box, and tapping an inventory slot by the item it shows, answered from the
// play scene's managers. With debug commands allowed (--script-debug), a script may also jump to a room and
// give items or flags; the playthroughs run by the tests never do, they play as a player can.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backends/headless/playthrough_script.h"

namespace velmora {

class HeadlessRunner;
class TextFitJudge;

class ScriptGameCommands {
 public:
  // Writes the current frame to `<name>.png`; false when it could not.
  using ScreenshotWriter = std::function<bool(const std::string& name)>;

  ScriptGameCommands(HeadlessRunner& runner, ScreenshotWriter screenshot);
  ~ScriptGameCommands();

  // The commands and their argument counts, for PlaythroughScript::Parse.
  static ScriptVerbs Verbs(bool debugCommands);
  // Nothing when the command succeeded, else the reason. Debug commands reach here only when Parse let them.
  std::optional<std::string> Handle(const ScriptCommand& command);

 private:
  std::optional<std::string> TapItem(const std::string& itemId);
  std::optional<std::string> CloseUntil(const std::string& view);
  std::optional<std::string> SelectItem(const std::string& itemId);
  std::optional<std::string> BringIntoView(const std::string& itemId);
  std::optional<std::string> Debug(const ScriptCommand& command);
  std::optional<std::string> ExpectTextFits(const std::string& path);

  HeadlessRunner& runner_;
  ScreenshotWriter screenshot_;
  std::unique_ptr<TextFitJudge> judge_;  // opened by the first expect-text-fits
};

}  // namespace velmora
