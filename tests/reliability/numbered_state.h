#pragma once
// The numbered states the reliability tests write: step n of a play-through as a save record and as
// preference values, and the checks that tell which step a file on disk holds. A file that holds
// anything other than one whole step (torn, mixed, unreadable) checks as no step at all.

#include <optional>
#include <string>
#include <vector>

#include "persistence/dictionary_extensions.h"
#include "persistence/preference_arrays.h"
#include "persistence/save_file.h"
#include "persistence/save_processor.h"
#include "platform/file_system.h"
#include "platform/preferences.h"

namespace velmora::reliability {

inline constexpr const char* kCounterKey = "counter";
inline constexpr const char* kPuzzleKey = "brimvale9SGMK001";

// Step n as the game would hold it. Flags, items, log and hints all follow n, and the record's length
// varies with it, so a file mixed from two steps or cut short cannot pass for either of them.
inline SaveData SaveStateFor(int n) {
  SaveData record;
  record.gameIntDatas.Set(kCounterKey, n);
  for (int bit = 0; bit < 19; ++bit) {
    const std::string key = "keM" + std::string(bit < 9 ? "0" : "") + std::to_string(bit + 1);
    record.gameBoolDatas.Set(key, ((n >> bit) & 1) != 0);
  }
  KeyItem item;
  item.keyId = "item012";
  item.keyNameEN = "Small key";
  item.keyNameJP = "小さな鍵";
  item.keyCount = n;
  record.itemDatas.push_back(item);
  for (int i = 0; i < n % 7; ++i) record.logDatas.push_back(LogItem{i, "step " + std::to_string(n) + " 記録"});
  record.roomManagerItem.rmCurrentParentRoomName = "bg_game01_01";
  record.roomManagerItem.rmCurrentRoomItem.roomId = "bg_game01_0" + std::to_string(1 + n % 4);
  SaveProcessor::StoreTableTexts(record);
  record.saved = true;
  return record;
}

inline std::vector<int> PuzzleStateFor(int n) { return std::vector<int>(static_cast<std::size_t>(1 + n % 5), n); }

inline void ApplyPreferenceState(Preferences& store, int n) {
  store.SetInt(kCounterKey, n);
  PreferenceArrays::SetIntArray(store, kPuzzleKey, PuzzleStateFor(n));
}

// The step the save file holds, or nothing (with the reason) when it holds no whole step.
inline std::optional<int> SaveFileStep(const std::filesystem::path& file, std::string& why) {
  auto text = FileSystem::ReadText(file);
  if (!text) {
    why = "the save file is missing or unreadable";
    return std::nullopt;
  }
  std::optional<SaveData> record = SaveFile::Decode(*text, why);
  if (!record) return std::nullopt;
  SaveData tables = *record;
  if (!SaveFile::RestoreTables(tables)) {
    why = "a table text in the save file does not decode";
    return std::nullopt;
  }
  const int* n = tables.gameIntDatas.Find(kCounterKey);
  if (n == nullptr) {
    why = "the save file has no counter";
    return std::nullopt;
  }
  if (SaveFile::Encode(*record) != SaveFile::Encode(SaveStateFor(*n))) {
    why = "the save file is not exactly step " + std::to_string(*n);
    return std::nullopt;
  }
  return *n;
}

// The step the preference file holds, or nothing (with the reason).
inline std::optional<int> PreferenceFileStep(const std::filesystem::path& file, std::string& why) {
  if (!FileSystem::Exists(file)) {
    why = "the preference file is missing";
    return std::nullopt;
  }
  Preferences store(file);
  if (!store.HasKey(kCounterKey)) {
    why = "the preference file has no counter (unreadable?)";
    return std::nullopt;
  }
  const int n = store.GetInt(kCounterKey);
  if (PreferenceArrays::GetIntArray(store, kPuzzleKey) != PuzzleStateFor(n)) {
    why = "the preference file is not exactly step " + std::to_string(n);
    return std::nullopt;
  }
  return n;
}

}  // namespace velmora::reliability
