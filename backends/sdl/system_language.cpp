/*
 * Settles on one of two language names by asking sources in a fixed order and stopping at the
 * first that answers. PreferredLocales and LocaleEnvironment::FromProcess collect the inputs from
 * SDL and the process; ChooseSystemLanguage works only on its arguments, so it gives the same
 * answer for the same input.
 */
#include "system_language.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

namespace velmora {
namespace {

std::optional<std::string> Env(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

// The dot matters in the prefix test: "C.UTF-8" names no language, but a longer name that merely
// begins with C still counts as one.
bool NamesNoLanguage(std::string_view locale) {
  return locale.empty() || locale == "C" || locale.starts_with("C.") || locale == "POSIX";
}

}  // namespace

bool IsJapaneseLocale(std::string_view locale) {
  if (locale.size() < 2) return false;
  // std::tolower is undefined for negative values, hence the cast of a possibly signed char.
  if (std::tolower(static_cast<unsigned char>(locale[0])) != 'j' ||
      std::tolower(static_cast<unsigned char>(locale[1])) != 'a') {
    return false;
  }
  if (locale.size() == 2) return true;
  const char next = locale[2];
  return next == '_' || next == '-' || next == '.' || next == '@';
}

LocaleEnvironment LocaleEnvironment::FromProcess() { return {Env("LC_ALL"), Env("LC_MESSAGES"), Env("LANG")}; }

std::string ChooseSystemLanguage(const std::optional<std::string>& override,
                                 const std::vector<std::string>& preferredLocales, const LocaleEnvironment& env) {
  if (override) return *override;
  auto languageOf = [](std::string_view locale) { return IsJapaneseLocale(locale) ? "Japanese" : "English"; };
  for (const std::string& locale : preferredLocales) {
    // The first usable entry ends the search even when it is not Japanese: {"C", "fr_FR", "ja_JP"}
    // gives "English".
    if (!NamesNoLanguage(locale)) return languageOf(locale);
  }
  for (const std::optional<std::string>* var : {&env.lcAll, &env.lcMessages, &env.lang}) {
    // A variable that is set but empty is passed over like an unset one, so LC_ALL="" with
    // LANG="ja_JP.UTF-8" gives "Japanese".
    if (*var && !NamesNoLanguage(**var)) return languageOf(**var);
  }
  return "English";
}

std::vector<std::string> PreferredLocales() {
  std::vector<std::string> locales;
  SDL_Locale* list = SDL_GetPreferredLocales();
  if (list == nullptr) return locales;
  // The list ends at an entry whose language is null; the country may be null on its own, which
  // leaves just "ja".
  for (const SDL_Locale* entry = list; entry->language != nullptr; ++entry) {
    std::string name = entry->language;
    if (entry->country != nullptr) name += std::string("_") + entry->country;
    locales.push_back(std::move(name));
  }
  SDL_free(list);
  return locales;
}

}  // namespace velmora
