/*
 * Prepares the game's record for the save file and hands it to SaveFile::Write, which decides
 * whether anything reaches the disk. The live flag and number tables travel only as encoded texts,
 * so the saves from play, at first setup and after a hint encode them before writing, while a new
 * game writes its emptied record as it stands. Separate refresh steps lay the current data tables'
 * texts over saved entries. Nothing is kept here between calls; the record belongs to the caller.
 */
#include "persistence/save_processor.h"

#include <algorithm>

#include "persistence/dictionary_extensions.h"
#include "persistence/stored_preferences.h"

namespace velmora {
// A table change made after this call is missing from the file until the texts are stored again
// before a later write.
void SaveProcessor::StoreTableTexts(SaveData& record) {
  record.serizlizedGameBoolDatas = DictionaryExtensions::SaveDict(record.gameBoolDatas);
  record.serizlizedGameIntDatas = DictionaryExtensions::SaveDict(record.gameIntDatas);
}

bool SaveProcessor::SaveProcess(SaveData* record, bool allInitProcess, const std::filesystem::path& file) {
  if (record == nullptr) return false;
  if (!allInitProcess) {
    StoreTableTexts(*record);
    // Set before the write so that the file carries the mark; it stays set in memory when the
    // write fails.
    record->saved = true;
  }
  return SaveFile::Write(*record, file);
}

bool SaveProcessor::SaveProcessAtFirst(SaveData* record, const std::filesystem::path& file) {
  if (record == nullptr) return false;
  StoreTableTexts(*record);
  return SaveFile::Write(*record, file);
}

bool SaveProcessor::SaveUnlockedHint(SaveData* record, const std::filesystem::path& file) {
  return SaveProcessAtFirst(record, file);
}

void SaveProcessor::AllInitProcess(SaveData* record, Preferences& store, const std::filesystem::path& file) {
  // Comes before the null check, so the puzzle keys go even when there is no record to empty.
  StoredPreferences::DeletePuzzleKeys(store);
  if (record == nullptr) return;
  *record = SaveData{};
  // Passing true skips the `saved` mark, which therefore keeps the initial value of a fresh
  // record.
  SaveProcess(record, true, file);
}

void SaveProcessor::SaveRoomManagerItem(SaveData* record, const std::string* currentParentRoomName,
                                        const std::string* currentSubRoomRectName, const RoomItem* lastRoomItem,
                                        const RoomItem* currentRoomItem) {
  if (record == nullptr) return;
  RoomManagerItem& place = record->roomManagerItem;
  if (currentParentRoomName != nullptr) place.rmCurrentParentRoomName = *currentParentRoomName;
  if (currentSubRoomRectName != nullptr) place.rmCurrentSubRoomRectName = *currentSubRoomRectName;
  if (lastRoomItem != nullptr) place.rmLastRoomItem = *lastRoomItem;
  if (currentRoomItem != nullptr) place.rmCurrentRoomItem = *currentRoomItem;
}

bool SaveProcessor::CanContinue(const SaveData& record) {
  return record.saved && !record.roomManagerItem.rmCurrentRoomItem.roomId.empty();
}

void SaveProcessor::RefreshItemInfo(SaveData& record, std::span<const KeyItem> items) {
  for (KeyItem& held : record.itemDatas) {
    // Ids join the two lists; if a table repeats an id, its first row wins.
    auto row = std::find_if(items.begin(), items.end(), [&](const KeyItem& k) { return k.keyId == held.keyId; });
    if (row == items.end()) continue;
    held.keyIconFileName = row->keyIconFileName;
    held.keyNameJP = row->keyNameJP;
    held.keyNameEN = row->keyNameEN;
    held.keyDescriptionJP = row->keyDescriptionJP;
    held.keyDescriptionEN = row->keyDescriptionEN;
    held.keySynthesisItemIdList = row->keySynthesisItemIdList;
    held.keyMaterialItemIdList = row->keyMaterialItemIdList;
  }
}

void SaveProcessor::RefreshHintInfo(SaveData& record, std::span<const HintItem> hints) {
  for (HintItem& saved : record.hintDatas) {
    auto row = std::find_if(hints.begin(), hints.end(), [&](const HintItem& h) { return h.hintId == saved.hintId; });
    if (row == hints.end()) continue;
    saved.hintDescriptionJP = row->hintDescriptionJP;
    saved.hintDescriptionEN = row->hintDescriptionEN;
    saved.hintAnswerDescriptionJP = row->hintAnswerDescriptionJP;
    saved.hintAnswerDescriptionEN = row->hintAnswerDescriptionEN;
  }
}

}  // namespace velmora
