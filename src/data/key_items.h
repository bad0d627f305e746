#pragma once
// The "items" table: every inventory item.
// The list is filled once per start of the game scene; pointers from the lookups stay valid until
// the next load.

#include <cstddef>
#include <string_view>
#include <vector>

#include "data/key_item.h"
#include "data/table_parser.h"

namespace velmora {

class KeyItems {
 public:
  static constexpr std::string_view kBundleName = "ab_brimvale9_text";
  static constexpr std::string_view kAssetName = "items";
  static constexpr std::size_t kFieldsRead = 9;

  static inline std::vector<KeyItem> keyItems;

  // Loads the table afresh; the title id is not used. False when the table text was not found.
  static bool InitProcess(std::string_view titleId);
  // Clears the list, fetches the table text from its bundle and reads it.
  static bool LoadKeyItemsData(std::string_view titleId);
  // Replaces the list with the records read from `text`; returns how many were read.
  static std::size_t LoadKeyItemsFromText(std::string_view text);

  // The first record with that id, or nullptr. Every "brimvale9_" is removed from `id` first,
  // so a sprite name can be passed as it is.
  static KeyItem* GetKeyItemFromId(std::string_view id);

 private:
  static bool ReadRecord(const TableFields& fields, std::size_t lineNumber);
};

}  // namespace velmora
