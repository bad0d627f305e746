#pragma once
// Which column of a two-language text the player sees. The device's system language decides at the
// moment a text is shown: "Japanese" selects the Japanese form, every other language the English one.
// There is no in-game language setting. An empty text shown to the player becomes "……".

#include <functional>
#include <string>
#include <string_view>

namespace velmora {

inline constexpr std::string_view kJapaneseLanguage = "Japanese";
inline constexpr std::string_view kEmptyShownText = "……";

class GameLanguage {
 public:
  // Where the system language comes from; the program plugs in the device service. Without a
  // source (or with an empty one) the language is "English".
  static void SetSystemLanguageSource(std::function<std::string()> source);
  static std::string SystemLanguage();
  static bool IsJapanese(std::string_view language) { return language == kJapaneseLanguage; }
  static bool IsJapanese() { return IsJapanese(SystemLanguage()); }

  // The form of the text for `language`, without the empty-text rule.
  static std::string_view Select(std::string_view textJP, std::string_view textEN, std::string_view language) {
    return IsJapanese(language) ? textJP : textEN;
  }
  // The text as the player sees it in `language`: the selected form, or "……" when that is empty.
  static std::string Shown(std::string_view textJP, std::string_view textEN, std::string_view language);
  // The same in the current system language.
  static std::string Shown(std::string_view textJP, std::string_view textEN);
};

}  // namespace velmora
