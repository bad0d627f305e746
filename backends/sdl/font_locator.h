#pragma once
// Finds the Japanese font file the texts are drawn with (IPAexGothic, "ipaexg.ttf").

#include <filesystem>
#include <optional>
#include <vector>

namespace velmora {

struct FontSearch {
  std::optional<std::filesystem::path> flagFile;      // --font
  std::optional<std::filesystem::path> settingFile;   // VELMORA_FONT in the environment
  std::vector<std::filesystem::path> folders;         // searched in order, a few levels deep
  static FontSearch Default(std::optional<std::filesystem::path> flagFile,
                            const std::filesystem::path& dataDirectory);
};

inline constexpr const char* kDefaultFontFileName = "ipaexg.ttf";

// The first font found: the flag, then the setting, then the folders. A flag or setting naming a missing file
// is logged and the search goes on, so a stale setting never leaves the game without text. Empty (and one
// error line naming what to install and the flag) when no font is found anywhere.
std::optional<std::filesystem::path> LocateFont(const FontSearch& search);

}  // namespace velmora
