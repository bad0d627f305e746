/*
 * Picks the font file for the texts. FontSearch::Default gathers the candidates from the command
 * line, the environment and a list of folders without looking at the disk; LocateFont then tries
 * them in that order and returns the first that is a regular file. A file named outright may have
 * any name, while folders are searched for the default file name. File system errors during the
 * search count as "not found".
 */
#include "font_locator.h"

#include <cstdlib>
#include <system_error>

#include "platform/log.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxFolderDepth = 4;  // /usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf is two below

bool IsRegularFile(const fs::path& file) {
  std::error_code ec;
  return fs::is_regular_file(file, ec);
}

std::optional<fs::path> FindInFolder(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return std::nullopt;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
  // An error while walking ends the search of this folder, and LocateFont moves on to the next.
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // depth() is 0 for the folder's own entries, so a font up to four folders down is found and
    // deeper folders are not entered.
    if (it.depth() >= kMaxFolderDepth) it.disable_recursion_pending();
    if (it->path().filename() == kDefaultFontFileName && IsRegularFile(it->path())) return it->path();
  }
  return std::nullopt;
}

std::optional<fs::path> Named(const std::optional<fs::path>& file, const char* source) {
  if (!file) return std::nullopt;
  if (IsRegularFile(*file)) return file;
  Debug::LogError(std::string("Font file from ") + source + " not found: " + file->string() +
                  "; looking in the usual font folders");
  return std::nullopt;
}

}  // namespace

FontSearch FontSearch::Default(std::optional<fs::path> flagFile, const fs::path& dataDirectory) {
  FontSearch search;
  search.flagFile = std::move(flagFile);
  // A variable that is set but empty counts as unset.
  if (const char* setting = std::getenv("VELMORA_FONT"); setting != nullptr && *setting != '\0') {
    search.settingFile = fs::path(setting);
  }
  // An empty data directory would give the relative path "fonts", which depends on the working
  // directory.
  if (!dataDirectory.empty()) search.folders.push_back(dataDirectory / "fonts");
  // This exact folder comes early, so a font there is found without walking the whole
  // /usr/share/fonts tree, which is tried last.
  search.folders.push_back("/usr/share/fonts/opentype/ipaexfont-gothic");
  if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && *dataHome != '\0') {
    search.folders.push_back(fs::path(dataHome) / "fonts");
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    search.folders.push_back(fs::path(home) / ".local/share/fonts");
    search.folders.push_back(fs::path(home) / ".fonts");
  }
  search.folders.push_back("/usr/local/share/fonts");
  search.folders.push_back("/usr/share/fonts");
  return search;
}

std::optional<fs::path> LocateFont(const FontSearch& search) {
  if (auto file = Named(search.flagFile, "--font")) return file;
  if (auto file = Named(search.settingFile, "VELMORA_FONT")) return file;
  for (const fs::path& folder : search.folders) {
    if (auto file = FindInFolder(folder)) return file;
  }
  Debug::LogError(std::string("No Japanese font found (") + kDefaultFontFileName +
                  "): install fonts-ipaexfont-gothic or pass --font FILE; texts will not be drawn");
  return std::nullopt;
}

}  // namespace velmora
