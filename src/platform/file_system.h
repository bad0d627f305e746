#pragma once
// The two directories the game reads and writes, and whole-file reads and atomic writes.
// The read-only data directory holds the bundles, the built-in resources and settings.json;
// the persistent data directory holds the save file, the preference file and the download cache.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class FileSystem {
 public:
  static void SetDataDirectory(const std::filesystem::path& dir);
  static void SetPersistentDirectory(const std::filesystem::path& dir);
  static const std::filesystem::path& DataDirectory();
  static const std::filesystem::path& PersistentDirectory();

  // Whole-file read; empty optional (and a log line) when the file is missing or unreadable.
  static std::optional<std::string> ReadText(const std::filesystem::path& file);
  // Durable replace: write a temporary file beside `file`, fsync it, rename it over `file`, fsync the folder.
  // A failure at any step leaves the old file as it was, removes the temporary file and returns false.
  static bool WriteAtomic(const std::filesystem::path& file, std::string_view bytes);
  // Renames an unreadable file aside (FILE.corrupt, FILE.corrupt.1, ...) so it is never lost; returns the new path.
  static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file);
  static bool Exists(const std::filesystem::path& file);

  // Test seam: makes one step of every following WriteAtomic fail as if its system call had failed,
  // until set back to None. Lets tests prove that a failed write never harms the old file.
  enum class WriteFault { None, Write, Sync, Rename };
  static void InjectWriteFault(WriteFault fault);
};

}  // namespace velmora
