#pragma once
// The system language the game reads its texts in: "Japanese" for a Japanese locale, "English" otherwise.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// True for "ja", "ja_JP.UTF-8", "ja-JP", "JA" ...; false for "jv", "jam", "C", "".
bool IsJapaneseLocale(std::string_view locale);

// The environment variables that name the locale, in the order POSIX gives them precedence.
struct LocaleEnvironment {
  std::optional<std::string> lcAll;
  std::optional<std::string> lcMessages;
  std::optional<std::string> lang;
  static LocaleEnvironment FromProcess();
};

// The first preferred locale decides; with none, the environment; "C" and "POSIX" name no language.
// `override` (from --lang) wins over both.
std::string ChooseSystemLanguage(const std::optional<std::string>& override,
                                 const std::vector<std::string>& preferredLocales, const LocaleEnvironment& env);

// The locales the system prefers, most preferred first (empty when it names none).
std::vector<std::string> PreferredLocales();

}  // namespace velmora
