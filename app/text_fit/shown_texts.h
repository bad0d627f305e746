#pragma once
// Every text of the content folder that the player can be shown, each with the component that shows it: the
// table texts (messages, descriptions, item names, hints and answers, story and tutorial pages, room names) in
// both languages, the event messages of the templates, and the interface texts and labels of the scenes and
// templates. Boxes are read from the scene and template files, so moving or resizing a box moves the check; a
// box that reaches past the picture it is drawn on (the message box, the story's plate ...) is an error too.

#include <filesystem>
#include <string>
#include <vector>

#include "text_fit_rules.h"

namespace velmora {

struct ShownText {
  std::string where;  // "tables/messages.tsv line 3 (English, page 2)"
  std::string text;   // as drawn: line feeds, one page
  TextBox box;
  std::string boxName;
};

struct ShownTexts {
  std::vector<ShownText> texts;
  std::vector<std::string> errors;  // a missing box, a box off its picture, a broken file
};

ShownTexts CollectShownTexts(const std::filesystem::path& contentFolder);

}  // namespace velmora
