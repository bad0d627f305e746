#pragma once
// Lays a text out in a box with the game's font and line breaker and tells whether it fits (text_fit_rules.h).
// Used by the data build's text-fit check on every text of the content and by the playthrough command
// `expect-text-fits` on the text a component shows at that moment.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "text_fit_rules.h"

typedef struct _TTF_Font TTF_Font;

namespace velmora {

class TextFitJudge {
 public:
  explicit TextFitJudge(std::filesystem::path fontFile);
  ~TextFitJudge();
  TextFitJudge(const TextFitJudge&) = delete;
  TextFitJudge& operator=(const TextFitJudge&) = delete;

  // False when the font library does not start; every judgement then reports it.
  bool ready() const { return ready_; }
  // The problem of `text` in `box`, empty when it fits. `scale` is output pixels per design pixel: the font and
  // the box are rounded to whole pixels at that scale, as the game draws them.
  std::optional<std::string> Problem(std::string_view text, const TextBox& box, double scale = 1.0);

 private:
  TTF_Font* Font(int pixelSize);

  std::filesystem::path fontFile_;
  bool ready_ = false;
  std::map<int, TTF_Font*> fonts_;  // by pixel size; nullptr when that size failed to open
};

}  // namespace velmora
