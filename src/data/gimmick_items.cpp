/*
 * Fills a shared list of puzzle texts from a bundle asset and looks rows up by index or id.
 * InitProcess fetches the text, LoadGimmickItemsFromText passes it to the table parser, and
 * ReadRecord appends a row as the parser's callback. The lookups work on whatever the last load
 * left.
 */
#include "data/gimmick_items.h"

#include <string>
#include <utility>

#include "data/table_lookup.h"
#include "data/table_text_source.h"

namespace velmora {

bool GimmickItems::InitProcess(std::string_view titleId) {
  return LoadGimmickItemsData(titleId);
}

bool GimmickItems::LoadGimmickItemsData(std::string_view /*titleId*/) {
  // Cleared before the fetch, so a missing text leaves an empty list and not the rows of an
  // earlier load.
  gimmickItems.clear();
  const auto text = TableTextSource::BundleText(kBundleName, kAssetName);
  if (!text) return false;
  LoadGimmickItemsFromText(*text);
  return true;
}

std::size_t GimmickItems::LoadGimmickItemsFromText(std::string_view text) {
  gimmickItems.clear();
  return ParseTableText(text, kAssetName, kFieldsRead,
                        [](const TableFields& fields, std::size_t) { return ReadRecord(fields); });
}

bool GimmickItems::ReadRecord(const TableFields& fields) {
  // Values are matched to the struct's members by position, and all are strings, so a swapped
  // column would still compile.
  gimmickItems.push_back(GimmickItem{std::string(fields[0]), std::string(fields[1]), std::string(fields[2]),
                                      std::string(fields[3]), std::string(fields[4])});
  return true;
}

GimmickItem* GimmickItems::GetGimmickItemAtIndex(int index) { return table_lookup::AtIndex(gimmickItems, index); }

int GimmickItems::GetGimmickItemIndexFromId(std::string_view id) {
  return table_lookup::IndexFromId(gimmickItems, &GimmickItem::gimmickId, id);
}

GimmickItem* GimmickItems::GetGimmickItemFromId(std::string_view id) {
  return table_lookup::FromId(gimmickItems, &GimmickItem::gimmickId, id);
}

}  // namespace velmora
