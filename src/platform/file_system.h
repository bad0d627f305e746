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

  // Why a whole-file read gave nothing: the file is not there, the system refused it (no permission:
  // the file is not damaged and must be left as it is), or it could not be read (too large, not a
  // regular file, a read error).
  enum class ReadFailure { None, Missing, Denied, Unreadable };
  // Whole-file read; empty optional (and a log line) when the file is missing or unreadable.
  static std::optional<std::string> ReadText(const std::filesystem::path& file);
  static std::optional<std::string> ReadText(const std::filesystem::path& file, ReadFailure& why);
  // Durable replace: write a temporary file beside `file`, fsync it, rename it over `file`, fsync the folder.
  // A failure at any step leaves the old file as it was, removes the temporary file and returns false.
  // The temporary file is locked while it is written; a good write then removes the temporary files of
  // `file` that no writer holds (those of killed writers).
  static bool WriteAtomic(const std::filesystem::path& file, std::string_view bytes);
  // Renames an unreadable file aside (FILE.corrupt, FILE.corrupt.1, ...) so it is never lost; returns the new path.
  static std::optional<std::filesystem::path> KeepAside(const std::filesystem::path& file);
  // Writes `bytes` durably beside `file` under the first free name KeepAside would give it (a copy of a file
  // read only in part, kept before the file is replaced); a copy of the same bytes already there is taken
  // as it is. Empty (logged) when no copy could be written.
  static std::optional<std::filesystem::path> KeepCopyAside(const std::filesystem::path& file, std::string_view bytes);
  static bool Exists(const std::filesystem::path& file);
  // Removes every temporary file in `folder` that no writer holds: what killed writers left of any file.
  static void SweepStaleTemporaryFiles(const std::filesystem::path& folder);

  // Test seam: makes one step of every following WriteAtomic fail as if its system call had failed,
  // until set back to None. Lets tests prove that a failed write never harms the old file.
  enum class WriteFault { None, Write, Sync, Rename };
  static void InjectWriteFault(WriteFault fault);
};

}  // namespace velmora
