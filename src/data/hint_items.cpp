/*
 * Fills the shared hint list from its table text and serves lookups by position or id. A load
 * replaces the records, unlock marks included. Marks kept elsewhere therefore have to be put on
 * the records after the load, and pointers into the list from before it must be dropped.
 */
#include "data/hint_items.h"

#include <string>
#include <utility>

#include "data/table_lookup.h"
#include "data/table_text_source.h"

namespace velmora {

bool HintItems::InitProcess(std::string_view titleId) {
  return LoadHintItemsData(titleId);
}

bool HintItems::LoadHintItemsData(std::string_view /*titleId*/) {
  hintItems.clear();
  const auto text = TableTextSource::BundleText(kBundleName, kAssetName);
  if (!text) return false;
  LoadHintItemsFromText(*text);
  return true;
}

std::size_t HintItems::LoadHintItemsFromText(std::string_view text) {
  hintItems.clear();
  // The lambda drops the parser's second argument, since ReadRecord takes just the fields.
  return ParseTableText(text, kAssetName, kFieldsRead,
                        [](const TableFields& fields, std::size_t) { return ReadRecord(fields); });
}

bool HintItems::ReadRecord(const TableFields& fields) {
  HintItem record;
  record.hintId = fields[0];
  record.hintTitleJP = fields[1];
  record.hintTitleEN = fields[2];
  record.hintDescriptionJP = fields[3];
  record.hintDescriptionEN = fields[4];
  record.hintAnswerDescriptionJP = fields[5];
  record.hintAnswerDescriptionEN = fields[6];
  // The table has no columns for these two, so a freshly read hint starts locked whatever was set
  // on the earlier record.
  record.unlockHint = false;
  record.unlockAnswer = false;
  hintItems.push_back(std::move(record));
  return true;
}

HintItem* HintItems::GetHintItemAtIndex(int index) { return table_lookup::AtIndex(hintItems, index); }

int HintItems::GetHintItemIndexFromId(std::string_view id) {
  return table_lookup::IndexFromId(hintItems, &HintItem::hintId, id);
}

HintItem* HintItems::GetHintItemFromId(std::string_view id) {
  return table_lookup::FromId(hintItems, &HintItem::hintId, id);
}

}  // namespace velmora
