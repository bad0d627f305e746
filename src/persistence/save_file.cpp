#include "persistence/save_file.h"

#include "persistence/dictionary_extensions.h"
#include "persistence/save_data_json.h"
#include "platform/base64.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "platform/save_folder_lock.h"
#include "platform/storage_notices.h"

#include <atomic>
#include <map>
#include <mutex>

namespace velmora {
namespace {

// Save files that must not be replaced before a copy of what they held exists: the copy failed at load
// (no space, no permission), so each later write tries it again first. No bytes: the file could not be
// read at all (no permission), so it is never replaced in this session.
struct Originals {
  std::mutex mutex;
  std::map<std::string, std::optional<std::string>> byPath;
};

std::atomic<bool> writesHeld{false};

Originals& Kept() {
  static Originals originals;
  return originals;
}

std::string KeyOf(const std::filesystem::path& file) { return std::filesystem::absolute(file).lexically_normal(); }

void Protect(const std::filesystem::path& file, std::optional<std::string> original) {
  std::lock_guard lock(Kept().mutex);
  Kept().byPath.insert_or_assign(KeyOf(file), std::move(original));
}

// A copy of the original under the name KeepAside would give it, written durably before the file
// itself is replaced by its repaired form: the original is never moved, so a crash or a failed write
// at any moment leaves either it or the repaired file where the next start looks.
bool KeepCopy(const std::filesystem::path& file, std::string_view original) {
  std::optional<std::filesystem::path> aside = FileSystem::KeepCopyAside(file, original);
  if (aside) Debug::LogWarning("The save file read in part is kept as " + aside->string());
  return aside.has_value();
}

enum class Replace { Clear, CopyFailed, Never };

// Whether `file` may be replaced now: it holds nothing the player could still lose, or the copy of what
// it held has just been made; never, when it could not be read at all.
Replace ClearToReplace(const std::filesystem::path& file) {
  std::lock_guard lock(Kept().mutex);
  auto it = Kept().byPath.find(KeyOf(file));
  if (it == Kept().byPath.end()) return Replace::Clear;
  if (!it->second) {
    Debug::LogWarning("The save file " + file.string() + " could not be read, so it is not replaced in this session");
    return Replace::Never;
  }
  if (!KeepCopy(file, *it->second)) return Replace::CopyFailed;
  Kept().byPath.erase(it);
  return Replace::Clear;
}

// An unreadable file goes aside under a new name; when that fails it stays, and is copied before a write.
void KeepAside(const std::filesystem::path& file, const std::optional<std::string>& original) {
  if (auto aside = FileSystem::KeepAside(file)) {
    Debug::LogWarning("The unreadable save file was kept as " + aside->string());
    return;
  }
  Debug::LogError("The unreadable save file " + file.string() + " could not be kept aside; it is not replaced "
                  "before a copy of it is made");
  Protect(file, original);
}

// A record read in part: the original is copied aside byte for byte before anything replaces it.
void KeepCopyOfPartlyRead(const std::filesystem::path& file, const std::string& original) {
  if (!KeepCopy(file, original)) Protect(file, original);
  StorageNotices::Post(StorageNotice::SavePartlyUnreadable);
}

template <typename Table, typename Decode>
bool RestoreTable(std::string& text, Table& table, Decode decode) {
  // An empty text counts as success and leaves the table as it is. Otherwise the text is emptied
  // whether or not it decodes, so no outdated copy stays beside the table.
  if (text.empty()) return true;
  auto decoded = decode(text);
  text.clear();
  if (!decoded) {
    table.Clear();
    return false;
  }
  table = std::move(*decoded);
  return true;
}

}  // namespace

std::filesystem::path SaveFile::Path() {
  return std::filesystem::absolute(FileSystem::PersistentDirectory() / (std::string(SAVE_FILE_NAME5) + ".json"));
}

std::string SaveFile::Encode(const SaveData& record) { return Base64::Encode(SaveDataJson::Write(record)); }

std::optional<SaveData> SaveFile::Decode(std::string_view text, std::string& error, bool* whole) {
  auto json = Base64::DecodeToString(text);
  if (!json) {
    error = "the text is not Base64";
    return std::nullopt;
  }
  SaveData record;
  if (!SaveDataJson::Read(*json, record, error, whole)) return std::nullopt;
  return record;
}

bool SaveFile::Write(const SaveData& record, const std::filesystem::path& file) {
  if (!SaveFolderLock::WritesAllowed()) {
    Debug::LogWarning("The save file " + file.string() + " is not written: another game holds the save folder");
    return false;
  }
  if (writesHeld.load()) {
    Debug::LogWarning("The save file " + file.string() + " is not written: the game data is incomplete");
    return false;
  }
  switch (ClearToReplace(file)) {
    case Replace::Clear:
      break;
    case Replace::CopyFailed:
      StorageNotices::ReportSavingFailed("the save file is kept until a copy of it can be made");
      return false;
    case Replace::Never:  // the player was told at load that this session is not saved
      return false;
  }
  if (!FileSystem::WriteAtomic(file, Encode(record))) {
    Debug::LogError("Could not write the save file " + file.string());
    StorageNotices::ReportSavingFailed("the save file");
    return false;
  }
  return true;
}

void SaveFile::HoldWrites(bool held) { writesHeld = held; }

void SaveFile::ForgetKeptOriginalsForTesting() {
  std::lock_guard lock(Kept().mutex);
  Kept().byPath.clear();
}

bool SaveFile::RestoreTables(SaveData& record) {
  // Both results are stored before they are combined; calling inside the && would skip the number
  // table whenever the flags fail.
  const bool flags = RestoreTable(record.serizlizedGameBoolDatas, record.gameBoolDatas,
                                  DictionaryExtensions::DeserializeBoolTable);
  const bool numbers = RestoreTable(record.serizlizedGameIntDatas, record.gameIntDatas,
                                    DictionaryExtensions::DeserializeIntTable);
  return flags && numbers;
}

SaveData SaveFile::Load(const std::filesystem::path& file) {
  if (!FileSystem::Exists(file)) {
    SaveData fresh;
    Write(fresh, file);
    return fresh;
  }
  FileSystem::ReadFailure why = FileSystem::ReadFailure::None;
  auto text = FileSystem::ReadText(file, why);
  if (why == FileSystem::ReadFailure::Denied) {
    // Closed to us, not damaged: it stays where it is, under its name, and nothing replaces it.
    Debug::LogError("The save file " + file.string() + " cannot be read (no permission); it is left as it is and "
                    "this session starts a new record that is not saved over it");
    Protect(file, std::nullopt);
    StorageNotices::Post(StorageNotice::SaveNotReadable);
    return SaveData{};
  }
  std::string error = "the file cannot be read";
  bool whole = true;
  std::optional<SaveData> record = text ? Decode(*text, error, &whole) : std::nullopt;
  if (!record) {
    Debug::LogError("The save file " + file.string() + " is unreadable (" + error + "); starting a new record");
    KeepAside(file, text);
    StorageNotices::Post(StorageNotice::SaveUnreadable);
    return SaveData{};
  }
  const bool tables = RestoreTables(*record);
  if (!whole || !tables) {
    Debug::LogError("The save file " + file.string() + " was read only in part" +
                    (tables ? std::string() : std::string("; a table is unreadable and starts empty")));
    KeepCopyOfPartlyRead(file, *text);
  }
  if (!tables && ClearToReplace(file) == Replace::Clear) {
    // The flags are the player's progress: with the original copied, store what could be read.
    SaveData readable = *record;
    readable.serizlizedGameBoolDatas = DictionaryExtensions::SaveDict(readable.gameBoolDatas);
    readable.serizlizedGameIntDatas = DictionaryExtensions::SaveDict(readable.gameIntDatas);
    Write(readable, file);
  }
  return std::move(*record);
}

}  // namespace velmora
