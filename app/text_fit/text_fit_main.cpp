// velmora-text-fit: lays out every text of a content folder that the player can be shown, in both languages,
// with the game's font, the box of the component that shows it and the game's line breaker, and fails on any
// text that does not fit (see text_fit_rules.h). The data build runs it on content/.
//
//   velmora-text-fit --content DIR [--font FILE]
//
// Exit status: 0 when every text fits, 1 when one does not or the content cannot be read, 2 on wrong use or
// when no font is found.

#include <SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "font_locator.h"
#include "shown_texts.h"
#include "text_fit_rules.h"
#include "text_lines.h"

namespace velmora {
namespace {

class Fonts {
 public:
  explicit Fonts(std::filesystem::path file) : file_(std::move(file)) {}
  ~Fonts() {
    for (auto& [size, font] : open_) {
      if (font != nullptr) TTF_CloseFont(font);
    }
  }
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;
  TTF_Font* At(int pixelSize) {
    auto [at, fresh] = open_.try_emplace(pixelSize, nullptr);
    if (fresh) at->second = TTF_OpenFont(file_.string().c_str(), pixelSize);
    return at->second;
  }

 private:
  std::filesystem::path file_;
  std::map<int, TTF_Font*> open_;
};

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
  if (TTF_Init() != 0) {
    std::cerr << "velmora-text-fit: the font library does not start: " << TTF_GetError() << "\n";
    return 2;
  }
  int failures = 0;
  {
    const ShownTexts shown = CollectShownTexts(content);
    for (const std::string& error : shown.errors) {
      std::cout << error << "\n";
      ++failures;
    }
    Fonts fonts(*file);
    for (const ShownText& text : shown.texts) {
      TTF_Font* font = fonts.At(text.box.fontSize);
      if (font == nullptr) {
        std::cout << text.where << ": the font does not open at " << text.box.fontSize << " px\n";
        ++failures;
        continue;
      }
      const TextLines laidOut = LayOutLines(font, text.text, text.box.width, text.box.wrap, text.box.lineSpacingPercent);
      if (const std::optional<std::string> problem = TextFitProblem(laidOut, text.box)) {
        std::cout << text.where << ": " << *problem << " (" << text.boxName << ", " << text.box.width << " x "
                  << text.box.height << " px, " << text.box.fontSize << " px font): " << OneLine(text.text) << "\n";
        ++failures;
      }
    }
    std::cout << "velmora-text-fit: " << shown.texts.size() << " texts laid out with " << file->filename().string()
              << ", " << failures << (failures == 1 ? " problem" : " problems") << "\n";
  }
  TTF_Quit();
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
