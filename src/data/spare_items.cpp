/*
 * Fills one static list from tab-separated text and answers lookups over it. A load runs from
 * InitProcess through the bundle fetch to the line parser, which hands each long enough line to
 * ReadRecord; the lookups then scan the finished list.
 */
#include "data/spare_items.h"

#include <string>
#include <utility>

#include "data/table_lookup.h"
#include "data/table_text_source.h"

namespace velmora {

bool SpareItems::InitProcess(std::string_view titleId) {
  return LoadSpareItemsData(titleId);
}

bool SpareItems::LoadSpareItemsData(std::string_view /*titleId*/) {
  // Cleared before the fetch, so a failed load leaves an empty list instead of the previous
  // records.
  spareItems.clear();
  const auto text = TableTextSource::BundleText(kBundleName, kAssetName);
  if (!text) return false;
  LoadSpareItemsFromText(*text);
  return true;
}

std::size_t SpareItems::LoadSpareItemsFromText(std::string_view text) {
  spareItems.clear();
  return ParseTableText(text, kAssetName, kFieldsRead,
                        [](const TableFields& fields, std::size_t) { return ReadRecord(fields); });
}

bool SpareItems::ReadRecord(const TableFields& fields) {
  // The fields are views into the table text, which the loader drops afterwards, so they are
  // copied. The parser has already checked that three exist.
  spareItems.push_back(SpareItem{std::string(fields[0]), std::string(fields[1]), std::string(fields[2])});
  return true;
}

SpareItem* SpareItems::GetSpareItemAtIndex(int index) { return table_lookup::AtIndex(spareItems, index); }

int SpareItems::GetSpareItemIndexFromId(std::string_view id) {
  return table_lookup::IndexFromId(spareItems, &SpareItem::spareId, id);
}

SpareItem* SpareItems::GetSpareItemFromId(std::string_view id) {
  return table_lookup::FromId(spareItems, &SpareItem::spareId, id);
}

}  // namespace velmora
