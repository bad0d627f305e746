/*
 * Keeps the descriptions of touchable objects in a shared list, refilled by each load and searched
 * by position or id. A load that finds no text returns false with the list already emptied, so
 * later lookups have no rows to search.
 */
#include "data/object_items.h"

#include <string>
#include <utility>

#include "data/table_lookup.h"
#include "data/table_text_source.h"

namespace velmora {

bool ObjectItems::InitProcess(std::string_view titleId) {
  return LoadObjectItemsData(titleId);
}

bool ObjectItems::LoadObjectItemsData(std::string_view /*titleId*/) {
  objectItems.clear();
  const auto text = TableTextSource::BundleText(kBundleName, kAssetName);
  if (!text) return false;
  LoadObjectItemsFromText(*text);
  return true;
}

std::size_t ObjectItems::LoadObjectItemsFromText(std::string_view text) {
  objectItems.clear();
  return ParseTableText(text, kAssetName, kFieldsRead,
                        [](const TableFields& fields, std::size_t) { return ReadRecord(fields); });
}

bool ObjectItems::ReadRecord(const TableFields& fields) {
  // The order follows ObjectItem's declaration; the fourth column is the replacement picture.
  objectItems.push_back(
      ObjectItem{std::string(fields[0]), std::string(fields[1]), std::string(fields[2]), std::string(fields[3])});
  return true;
}

ObjectItem* ObjectItems::GetObjectItemAtIndex(int index) { return table_lookup::AtIndex(objectItems, index); }

int ObjectItems::GetObjectItemIndexFromId(std::string_view id) {
  return table_lookup::IndexFromId(objectItems, &ObjectItem::objectId, id);
}

ObjectItem* ObjectItems::GetObjectItemFromId(std::string_view id) {
  // The prefix is removed here, so "brimvale9_object012" finds "object012".
  // GetObjectItemIndexFromId passes its id on as given and needs the bare form.
  return table_lookup::FromId(objectItems, &ObjectItem::objectId, table_lookup::RemoveAssetPrefix(id));
}

}  // namespace velmora
