/*
 * Scales a design box to output pixels, lays the text out with the font opened at that size and
 * hands the lines to TextFitProblem. Opened fonts stay cached until the destructor closes them,
 * before TTF_Quit.
 */
#include "text_fit_judge.h"

#include <SDL_ttf.h>

#include <cmath>

#include "text_lines.h"

namespace velmora {

TextFitJudge::TextFitJudge(std::filesystem::path fontFile)
    : fontFile_(std::move(fontFile)), ready_(TTF_Init() == 0) {}  // counted: the game's own start stays

TextFitJudge::~TextFitJudge() {
  for (auto& [size, font] : fonts_) {
    if (font != nullptr) TTF_CloseFont(font);
  }
  if (ready_) TTF_Quit();
}

TTF_Font* TextFitJudge::Font(int pixelSize) {
  // A size that failed stays in the map as nullptr, so it is not tried again.
  auto [at, fresh] = fonts_.try_emplace(pixelSize, nullptr);
  if (fresh && ready_ && pixelSize > 0) at->second = TTF_OpenFont(fontFile_.string().c_str(), pixelSize);
  return at->second;
}

std::optional<std::string> TextFitJudge::Problem(std::string_view text, const TextBox& designBox, double scale) {
  if (!ready_) return std::string("the font library does not start: ") + TTF_GetError();
  const auto pixels = [scale](int design) { return static_cast<int>(std::lround(design * scale)); };
  // Spacing and wrapping do not depend on the scale and are kept; at 1.44 a 28 px font becomes 40
  // px (40.32 rounded).
  TextBox box = designBox;
  box.width = pixels(designBox.width);
  box.height = pixels(designBox.height);
  box.fontSize = pixels(designBox.fontSize);
  TTF_Font* font = Font(box.fontSize);
  if (font == nullptr) return "the font " + fontFile_.string() + " does not open at " + std::to_string(box.fontSize) + " px";
  return TextFitProblem(LayOutLines(font, text, box.width, box.wrap, box.lineSpacingPercent), box);
}

}  // namespace velmora
