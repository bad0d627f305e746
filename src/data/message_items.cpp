/*
 * Loads the scripted messages into a shared list and finds them by position or id. The text is
 * fetched whole, then the parser hands its rows to ReadRecord, which copies three columns into a
 * new record. Page separators are not split here, so code that shows a message has to do that.
 */
#include "data/message_items.h"

#include <string>
#include <utility>

#include "data/table_lookup.h"
#include "data/table_text_source.h"

namespace velmora {

bool MessageItems::InitProcess(std::string_view titleId) {
  return LoadMessageItemsData(titleId);
}

bool MessageItems::LoadMessageItemsData(std::string_view /*titleId*/) {
  messageItems.clear();
  const auto text = TableTextSource::BundleText(kBundleName, kAssetName);
  if (!text) return false;
  LoadMessageItemsFromText(*text);
  return true;
}

std::size_t MessageItems::LoadMessageItemsFromText(std::string_view text) {
  messageItems.clear();
  return ParseTableText(text, kAssetName, kFieldsRead,
                        [](const TableFields& fields, std::size_t) { return ReadRecord(fields); });
}

bool MessageItems::ReadRecord(const TableFields& fields) {
  // The strings are copies because the fetched text is local to the load and gone once it returns.
  messageItems.push_back(MessageItem{std::string(fields[0]), std::string(fields[1]), std::string(fields[2])});
  return true;
}

MessageItem* MessageItems::GetMessageItemAtIndex(int index) { return table_lookup::AtIndex(messageItems, index); }

// Since 0 is also the first row's position, use GetMessageItemFromId to detect an unknown id.
int MessageItems::GetMessageItemIndexFromId(std::string_view id) {
  return table_lookup::IndexFromId(messageItems, &MessageItem::messageId, id);
}

MessageItem* MessageItems::GetMessageItemFromId(std::string_view id) {
  return table_lookup::FromId(messageItems, &MessageItem::messageId, id);
}

}  // namespace velmora
