/*
 * Reads the inventory item table into a shared list and finds items by id. Loading runs from
 * InitProcess through the bundle fetch to ReadRecord, which handles one row at a time. Unlike
 * plain text columns, the count and the two id lists are converted on the way in.
 */
#include "data/key_items.h"

#include <optional>
#include <string>
#include <utility>

#include "data/table_lookup.h"
#include "data/table_text_source.h"
#include "platform/log.h"

namespace velmora {

bool KeyItems::InitProcess(std::string_view titleId) {
  return LoadKeyItemsData(titleId);
}

bool KeyItems::LoadKeyItemsData(std::string_view /*titleId*/) {
  keyItems.clear();
  const auto text = TableTextSource::BundleText(kBundleName, kAssetName);
  if (!text) return false;
  LoadKeyItemsFromText(*text);
  return true;
}

std::size_t KeyItems::LoadKeyItemsFromText(std::string_view text) {
  keyItems.clear();
  // ReadRecord is passed directly because it wants the line number for its log message.
  return ParseTableText(text, kAssetName, kFieldsRead, ReadRecord);
}

namespace {

// An id list column: absent when empty, otherwise every comma-separated piece.
std::optional<std::vector<std::string>> ReadIdList(std::string_view field) {
  // Tested before splitting so that an empty column stays distinct from a list: "item001,item002"
  // gives two ids, "" gives no list at all.
  if (field.empty()) return std::nullopt;
  return SplitTableIdList(field);
}

}  // namespace

bool KeyItems::ReadRecord(const TableFields& fields, std::size_t lineNumber) {
  KeyItem record;
  record.keyId = fields[0];
  record.keyIconFileName = fields[1];
  record.keyNameJP = fields[2];
  record.keyNameEN = fields[3];
  record.keyDescriptionJP = fields[4];
  record.keyDescriptionEN = fields[5];
  // A failed conversion leaves keyCount at its default of 0.
  if (const auto count = ParseTableInt32(fields[6])) {
    record.keyCount = *count;
  } else {
    // Nothing reads the table's count, so the item itself is kept rather than lost.
    Debug::LogError("Table \"items\" line " + std::to_string(lineNumber) + ": keyCount \"" + std::string(fields[6]) +
                    "\" is not an integer; 0 used.");
  }
  record.keySynthesisItemIdList = ReadIdList(fields[7]);
  record.keyMaterialItemIdList = ReadIdList(fields[8]);
  keyItems.push_back(std::move(record));
  return true;
}

KeyItem* KeyItems::GetKeyItemFromId(std::string_view id) {
  // Turns a sprite name such as "brimvale9_item003" into "item003", the form stored in keyId,
  // before comparing.
  return table_lookup::FromId(keyItems, &KeyItem::keyId, table_lookup::RemoveAssetPrefix(id));
}

}  // namespace velmora
