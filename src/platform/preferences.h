#pragma once
// Stored preferences: a key-value store of integers and strings, kept in one file of the persistent
// data directory. Changes live in memory until Save(), which makes them durable (temporary file,
// fsync, rename). A torn or unreadable file is kept aside and the store starts empty, with a log line;
// a file the system refuses to read (no permission) is left alone and never replaced by this store, and a
// file read in part (a value skipped) is copied aside as it was before the first save replaces it.
// A failed save is reported as StorageNotices::ReportSavingFailed; a second game on the folder
// (SaveFolderLock) saves nothing.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class Preferences {
 public:
  // The preference file's name inside the persistent data directory.
  static constexpr const char* kFileName = "preferences.json";

  Preferences() = default;  // an empty store that is never written (Save() returns false)
  explicit Preferences(std::filesystem::path file);  // loads the file when it exists

  int GetInt(std::string_view key, int defaultValue = 0) const;
  void SetInt(std::string_view key, int value);
  std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  bool Save();

  const std::filesystem::path& File() const { return file_; }

  // The store the game uses. Set by the program at start-up (and by tests); an empty store before that.
  static Preferences& Current();
  static void SetCurrent(Preferences* store);

 private:
  std::filesystem::path file_;
  bool keepOff_ = false;  // the file could not be read for lack of permission: never replace it
  // The file as it was, when it was read in part (or could not be put aside): copied aside before the
  // first save replaces it.
  std::optional<std::string> original_;
  std::map<std::string, int, std::less<>> ints_;
  std::map<std::string, std::string, std::less<>> strings_;
};

}  // namespace velmora
