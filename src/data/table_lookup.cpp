/*
 * Strips the asset prefix from an id in one left-to-right pass: "brimvale9_a_brimvale9_b" gives
 * "a_b". Text joined by a removal is not scanned again.
 */
#include "data/table_lookup.h"

namespace velmora::table_lookup {

std::string RemoveAssetPrefix(std::string_view id) {
  std::string result;
  result.reserve(id.size());
  while (!id.empty()) {
    if (id.starts_with(kAssetPrefix)) {
      id.remove_prefix(kAssetPrefix.size());
    } else {
      result.push_back(id.front());
      id.remove_prefix(1);
    }
  }
  return result;
}

}  // namespace velmora::table_lookup
