// velmora-text-fit: lays out every text of a content folder that the player can be shown, in both languages,
// with the game's font, the box of the component that shows it and the game's line breaker, at the design size
// and at the scales of small and large screens, and fails on any text that does not fit (text_fit_rules.h). The
// data build runs it on content/.
//
//   velmora-text-fit --content DIR [--font FILE]
//
// Exit status: 0 when every text fits, 1 when one does not or the content cannot be read, 2 on wrong use or
// when no font is found.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "font_locator.h"
#include "shown_texts.h"
#include "text_fit_judge.h"

namespace velmora {
namespace {

// Output pixels per design pixel the texts are laid out at: the game rounds the font and the box to whole pixels
// at the window's scale, so a line can break differently on a phone (1080 px wide: 1.44) than at the design size.
constexpr double kScales[] = {1.0, 0.5, 0.75, 1.44, 2.0};

std::string OneLine(std::string_view text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("⏎") : std::string(1, c);
  return out;
}

int Run(const std::filesystem::path& content, const std::optional<std::filesystem::path>& fontFlag) {
  const std::optional<std::filesystem::path> file = LocateFont(FontSearch::Default(fontFlag, {}));
  if (!file) {
    std::cerr << "velmora-text-fit: no font to measure with\n";
    return 2;
  }
  TextFitJudge judge(*file);
  int failures = 0;
  {
    const ShownTexts shown = CollectShownTexts(content);
    for (const std::string& error : shown.errors) {
      std::cout << error << "\n";
      ++failures;
    }
    for (const ShownText& text : shown.texts) {
      for (double scale : kScales) {
        const std::optional<std::string> problem = judge.Problem(text.text, text.box, scale);
        if (!problem) continue;
        std::cout << text.where << ": " << *problem << " (" << text.boxName << ", " << text.box.width << " x "
                  << text.box.height << " design px, " << text.box.fontSize << " px font, drawn at " << scale
                  << " px per design px): " << OneLine(text.text) << "\n";
        ++failures;
        break;  // one line per text
      }
    }
    std::cout << "velmora-text-fit: " << shown.texts.size() << " texts laid out with " << file->filename().string()
              << ", " << failures << (failures == 1 ? " problem" : " problems") << "\n";
  }
  return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace velmora

int main(int argc, char** argv) {
  std::optional<std::filesystem::path> content;
  std::optional<std::filesystem::path> font;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if ((arg == "--content" || arg == "--font") && i + 1 < argc) {
      (arg == "--content" ? content : font) = std::filesystem::path(argv[++i]);
    } else {
      std::cerr << "usage: velmora-text-fit --content DIR [--font FILE]\n";
      return 2;
    }
  }
  if (!content) {
    std::cerr << "usage: velmora-text-fit --content DIR [--font FILE]\n";
    return 2;
  }
  return velmora::Run(*content, font);
}
