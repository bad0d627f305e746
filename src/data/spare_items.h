#pragma once
// The "spares" table: descriptions of the close-up views.
// The list is filled once per start of the game scene; pointers from the lookups stay valid until
// the next load.

#include <cstddef>
#include <string_view>
#include <vector>

#include "data/spare_item.h"
#include "data/table_parser.h"

namespace velmora {

class SpareItems {
 public:
  static constexpr std::string_view kBundleName = "ab_brimvale9_text";
  static constexpr std::string_view kAssetName = "spares";
  static constexpr std::size_t kFieldsRead = 3;

  static inline std::vector<SpareItem> spareItems;

  // Loads the table afresh; the title id is not used. False when the table text was not found.
  static bool InitProcess(std::string_view titleId);
  // Clears the list, fetches the table text from its bundle and reads it.
  static bool LoadSpareItemsData(std::string_view titleId);
  // Replaces the list with the records read from `text`; returns how many were read.
  static std::size_t LoadSpareItemsFromText(std::string_view text);

  // The record at `index`, or nullptr when there is none.
  static SpareItem* GetSpareItemAtIndex(int index);
  // Position of the first record with that id, or 0 when there is none.
  static int GetSpareItemIndexFromId(std::string_view id);
  // The first record with that id, or nullptr.
  static SpareItem* GetSpareItemFromId(std::string_view id);

 private:
  static bool ReadRecord(const TableFields& fields);
};

}  // namespace velmora
