/*
 * Puts a SaveData record on disk and brings it back. Encode wraps the JSON text in Base64 and
 * Decode peels the two layers off in reverse. Load chains reading, decoding and restoring the
 * tables from their texts, and chooses by the step that failed whether to start a fresh record or
 * to keep the readable part.
 */
#include "persistence/save_file.h"

#include "persistence/dictionary_extensions.h"
#include "persistence/save_data_json.h"
#include "platform/base64.h"
#include "platform/file_system.h"
#include "platform/log.h"

namespace velmora {
namespace {

void KeepAside(const std::filesystem::path& file) {
  if (auto aside = FileSystem::KeepAside(file)) {
    Debug::LogWarning("The unreadable save file was kept as " + aside->string());
  } else {
    Debug::LogError("The unreadable save file " + file.string() + " could not be kept aside");
  }
}

// A copy of the original under the name KeepAside would give it, written durably before the file
// itself is replaced by its repaired form: the original is never moved, so a crash or a failed write
// at any moment leaves either it or the repaired file where the next start looks.
std::optional<std::filesystem::path> KeepCopy(const std::filesystem::path& file, std::string_view original) {
  std::error_code ec;
  std::filesystem::path aside = file.string() + ".corrupt";
  // With an error code, exists() returns false on failure, so `|| ec` enters the loop and keeps an
  // error from passing as a free name. The names tried are .corrupt, then .corrupt.1 up to
  // .corrupt.1000.
  for (int n = 1; std::filesystem::exists(aside, ec) || ec; ++n) {
    if (ec || n > 1000) {
      Debug::LogError("Could not find a free name to keep a copy of the save file " + file.string());
      return std::nullopt;
    }
    aside = file.string() + ".corrupt." + std::to_string(n);
  }
  if (!FileSystem::WriteAtomic(aside, original)) {
    Debug::LogError("Could not keep a copy of the save file " + file.string() + "; it is left as it was");
    return std::nullopt;
  }
  Debug::LogWarning("The unreadable save file was kept as " + aside.string());
  return aside;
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

std::optional<SaveData> SaveFile::Decode(std::string_view text, std::string& error) {
  auto json = Base64::DecodeToString(text);
  if (!json) {
    error = "the text is not Base64";
    return std::nullopt;
  }
  SaveData record;
  if (!SaveDataJson::Read(*json, record, error)) return std::nullopt;
  return record;
}

bool SaveFile::Write(const SaveData& record, const std::filesystem::path& file) {
  if (!FileSystem::WriteAtomic(file, Encode(record))) {
    Debug::LogError("Could not write the save file " + file.string());
    return false;
  }
  return true;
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
  auto text = FileSystem::ReadText(file);
  // This reason stands when the file gives no text, since Decode then does not run; otherwise
  // Decode replaces it on failure.
  std::string error = "the file cannot be read";
  std::optional<SaveData> record = text ? Decode(*text, error) : std::nullopt;
  if (!record) {
    Debug::LogError("The save file " + file.string() + " is unreadable (" + error + "); starting a new record");
    KeepAside(file);
    // Unlike the case of a missing file, the fresh record is not written here.
    return SaveData{};
  }
  if (!RestoreTables(*record)) {
    // The flags are the player's progress: keep the original file, and store what could be read.
    Debug::LogError("A table in the save file " + file.string() + " is unreadable; it starts empty");
    // The file is rewritten only once the copy exists. If copying fails, Load leaves the original
    // in place and still returns the readable record.
    if (KeepCopy(file, *text)) {
      // The texts are refilled on a copy, so the returned record has them empty, as after any
      // other load.
      SaveData readable = *record;
      readable.serizlizedGameBoolDatas = DictionaryExtensions::SaveDict(readable.gameBoolDatas);
      readable.serizlizedGameIntDatas = DictionaryExtensions::SaveDict(readable.gameIntDatas);
      Write(readable, file);
    }
  }
  return std::move(*record);
}

}  // namespace velmora
