#pragma once
// The save and new-game steps of the game manager, on the record it owns (`saveData`, possibly
// none). The manager decides when to call them (AutoSave); these say what each one writes.

#include <filesystem>
#include <span>
#include <string>

#include "data/hint_item.h"
#include "data/key_item.h"
#include "data/room_item.h"
#include "persistence/save_data.h"
#include "persistence/save_file.h"
#include "platform/preferences.h"

namespace velmora {

class SaveProcessor {
 public:
  // Fills both table texts from the tables.
  static void StoreTableTexts(SaveData& record);

  // From play (allInitProcess false): refreshes the texts, sets `saved`, writes. For a new game
  // (true): writes the record unchanged. Nothing happens without a record. Each step returns whether
  // the file was written (false without a record); a failed write keeps the record as it is in memory,
  // so the next save writes it all.
  static bool SaveProcess(SaveData* record, bool allInitProcess, const std::filesystem::path& file = SaveFile::Path());
  // Once a new play-through is set up: refreshes the texts and writes; `saved` is left as it is.
  static bool SaveProcessAtFirst(SaveData* record, const std::filesystem::path& file = SaveFile::Path());
  // After a hint or answer is unlocked. The texts are refreshed too, so that the file never loses
  // the flags when no save from play came before (right after a load the texts are empty).
  static bool SaveUnlockedHint(SaveData* record, const std::filesystem::path& file = SaveFile::Path());
  // A new game: removes the puzzle keys from `store` and flushes it, empties the record (keeping
  // nothing) and writes it.
  static void AllInitProcess(SaveData* record, Preferences& store,
                             const std::filesystem::path& file = SaveFile::Path());

  // Copies where the player stands into the record: the names of the room manager's current main
  // room and sub-room area and its last and current room records, each only when it has one
  // (nullptr leaves the saved value as it was).
  static void SaveRoomManagerItem(SaveData* record, const std::string* currentParentRoomName,
                                  const std::string* currentSubRoomRectName, const RoomItem* lastRoomItem,
                                  const RoomItem* currentRoomItem);

  static bool CheckSaveDataExist(const SaveData* record) { return record != nullptr && record->saved; }
  // Saved from play and standing in a room.
  static bool CanContinue(const SaveData& record);

  // After a load: held items in the items table take the table's icon, names, descriptions and id
  // lists (the count stays); items no longer in the table keep their stored texts.
  static void RefreshItemInfo(SaveData& record, std::span<const KeyItem> items);
  // On a continue: saved hints in the hints table take its description and answer texts; titles
  // and unlock marks stay as saved.
  static void RefreshHintInfo(SaveData& record, std::span<const HintItem> hints);
};

}  // namespace velmora
