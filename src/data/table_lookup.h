#pragma once
// The lookups every table offers, over its static list. Ids compare exactly; scans run in file order,
// so with duplicate ids the first record wins.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velmora::table_lookup {

// The project prefix that sprite and sound asset names carry before a table id.
inline constexpr std::string_view kAssetPrefix = "brimvale9_";

// The id with every occurrence of the asset prefix removed, so a sprite name finds its record.
std::string RemoveAssetPrefix(std::string_view id);

// The record at `index`, or nullptr when the index is negative or not below the record count.
template <class Record>
Record* AtIndex(std::vector<Record>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return &list[static_cast<std::size_t>(index)];
}

// The position of the first record whose id field equals `id`, or 0 when there is none (callers
// rely on 0: combined with AtIndex an unknown id yields the first record).
template <class Record>
int IndexFromId(const std::vector<Record>& list, std::string Record::*idField, std::string_view id) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list[i].*idField == id) return static_cast<int>(i);
  }
  return 0;
}

// The first record whose id field equals `id`, or nullptr.
template <class Record>
Record* FromId(std::vector<Record>& list, std::string Record::*idField, std::string_view id) {
  for (Record& record : list) {
    if (record.*idField == id) return &record;
  }
  return nullptr;
}

}  // namespace velmora::table_lookup
