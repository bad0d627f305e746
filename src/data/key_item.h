#pragma once
// One row of the "items" table: an inventory item. The inventory and the save hold their own copies.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

struct KeyItem {
  std::string keyId;            // "item" + three digits
  std::string keyIconFileName;  // sprite name without the project prefix
  std::string keyNameJP;
  std::string keyNameEN;
  std::string keyDescriptionJP;
  std::string keyDescriptionEN;
  std::int32_t keyCount = 0;  // the table's value; a newly obtained item starts at 1 regardless
  // Items this one can be combined into; absent (not empty) when the column is empty.
  std::optional<std::vector<std::string>> keySynthesisItemIdList;
  // Items consumed to make this one, or produced when it is taken apart; absent when the column is empty.
  std::optional<std::vector<std::string>> keyMaterialItemIdList;

  bool operator==(const KeyItem&) const = default;
};

}  // namespace velmora
