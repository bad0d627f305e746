#pragma once
// All progress of one play-through, held by the game manager as `saveData` and written to the save
// file. Field order is the order of the file.

#include <string>
#include <vector>

#include "data/hint_item.h"
#include "data/key_item.h"
#include "persistence/dictionary.h"
#include "persistence/log_item.h"
#include "persistence/room_manager_item.h"

namespace velmora {

struct SaveData {
  static constexpr int MAX_COUNT_FOR_LOGS = 50;

  std::vector<KeyItem> itemDatas;    // the inventory, in item-bar order
  RoomManagerItem roomManagerItem;
  BoolTable gameBoolDatas;           // the flag table; saved through its text form only
  IntTable gameIntDatas;             // the number table; nothing fills it, it is saved like the flags
  std::string serizlizedGameBoolDatas;  // text form of gameBoolDatas, filled just before a write
  std::string serizlizedGameIntDatas;
  std::vector<HintItem> hintDatas;
  std::vector<LogItem> logDatas;     // oldest first, at most MAX_COUNT_FOR_LOGS
  bool saved = false;                // saved from play at least once; a continue needs it
};

}  // namespace velmora
