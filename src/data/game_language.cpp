/*
 * Picks the text for the system language, asking the registered source at each call that is given
 * no language.
 */
#include "data/game_language.h"

#include <utility>

namespace velmora {
namespace {

// A local static is built on first use, so the source can be set even during static
// initialisation.
std::function<std::string()>& LanguageSource() {
  static std::function<std::string()> source;
  return source;
}

}  // namespace

void GameLanguage::SetSystemLanguageSource(std::function<std::string()> source) {
  LanguageSource() = std::move(source);
}

std::string GameLanguage::SystemLanguage() {
  const auto& source = LanguageSource();
  return source ? source() : std::string("English");
}

// The other language is no fallback: an empty Japanese text with English "Door" shows "……" on a
// Japanese device.
std::string GameLanguage::Shown(std::string_view textJP, std::string_view textEN, std::string_view language) {
  const std::string_view text = Select(textJP, textEN, language);
  return std::string(text.empty() ? kEmptyShownText : text);
}

std::string GameLanguage::Shown(std::string_view textJP, std::string_view textEN) {
  return Shown(textJP, textEN, SystemLanguage());
}

}  // namespace velmora
