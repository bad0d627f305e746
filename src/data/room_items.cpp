/*
 * Loads the room table, with each room's neighbours and names, into a shared list that is searched
 * by position or id. Neighbours are stored as ids and are not checked against the list, so a
 * mistyped one loads without complaint here.
 */
#include "data/room_items.h"

#include <string>
#include <utility>

#include "data/table_lookup.h"
#include "data/table_text_source.h"

namespace velmora {

bool RoomItems::InitProcess(std::string_view titleId) {
  return LoadRoomItemsData(titleId);
}

bool RoomItems::LoadRoomItemsData(std::string_view /*titleId*/) {
  roomItems.clear();
  const auto text = TableTextSource::BundleText(kBundleName, kAssetName);
  if (!text) return false;
  LoadRoomItemsFromText(*text);
  return true;
}

std::size_t RoomItems::LoadRoomItemsFromText(std::string_view text) {
  // Cleared here as well as in LoadRoomItemsData, because a direct call with a text must also
  // replace the list and not add to it.
  roomItems.clear();
  return ParseTableText(text, kAssetName, kFieldsRead,
                        [](const TableFields& fields, std::size_t) { return ReadRecord(fields); });
}

bool RoomItems::ReadRecord(const TableFields& fields) {
  RoomItem record;
  record.roomId = fields[0];
  record.leftRoomId = fields[1];
  record.backRoomId = fields[2];
  record.rightRoomId = fields[3];
  // A lower-case "y" or an empty column makes a main room, with no warning.
  record.subRoomFlag = fields[4] == "Y";
  record.roomNameJP = fields[5];
  record.roomNameEN = fields[6];
  roomItems.push_back(std::move(record));
  return true;
}

RoomItem* RoomItems::GetRoomItemAtIndex(int index) { return table_lookup::AtIndex(roomItems, index); }

int RoomItems::GetRoomItemIndexFromId(std::string_view id) {
  return table_lookup::IndexFromId(roomItems, &RoomItem::roomId, id);
}

}  // namespace velmora
