#pragma once
// The "messages" table (in its own bundle): the scripted messages.
// The list is filled once per start of the game scene; pointers from the lookups stay valid until
// the next load.

#include <cstddef>
#include <string_view>
#include <vector>

#include "data/message_item.h"
#include "data/table_parser.h"

namespace velmora {

class MessageItems {
 public:
  static constexpr std::string_view kBundleName = "ab_brimvale9_message";
  static constexpr std::string_view kAssetName = "messages";
  static constexpr std::size_t kFieldsRead = 3;

  static inline std::vector<MessageItem> messageItems;

  // Loads the table afresh; the title id is not used. False when the table text was not found.
  static bool InitProcess(std::string_view titleId);
  // Clears the list, fetches the table text from its bundle and reads it.
  static bool LoadMessageItemsData(std::string_view titleId);
  // Replaces the list with the records read from `text`; returns how many were read.
  static std::size_t LoadMessageItemsFromText(std::string_view text);

  // The record at `index`, or nullptr when there is none.
  static MessageItem* GetMessageItemAtIndex(int index);
  // Position of the first record with that id, or 0 when there is none.
  static int GetMessageItemIndexFromId(std::string_view id);
  // The first record with that id, or nullptr.
  static MessageItem* GetMessageItemFromId(std::string_view id);

 private:
  static bool ReadRecord(const TableFields& fields);
};

}  // namespace velmora
