#pragma once
// A playthrough script read from disk, with `include <file>` lines replaced by the included file (relative to
// the including file), so long playthroughs can be written one floor per file. Every line of the expanded
// text remembers where it came from, so a failure names the file and line the writer has to look at.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

class ScriptSource {
 public:
  // Includes nest at most this deep (a file including itself fails instead of recursing).
  static constexpr int kMaxIncludeDepth = 8;

  // The expanded script, or nothing with `error` set (an unreadable file, a bad or circular include).
  static std::optional<ScriptSource> Load(const std::filesystem::path& file, std::string* error);

  const std::string& text() const { return text_; }
  // "file:line" of a line of the expanded text (numbered from 1).
  std::string Where(int expandedLine) const;

 private:
  struct Origin {
    std::filesystem::path file;
    int line = 0;
  };
  bool Append(const std::filesystem::path& file, int depth, std::vector<std::filesystem::path>& open,
              std::string* error);

  std::string text_;
  std::vector<Origin> origins_;
};

}  // namespace velmora
