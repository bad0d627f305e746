#pragma once
// An insertion-ordered table, the shape of the game's flag and number tables. Enumeration follows
// the order in which keys were first added, which is the order the saved message keeps. Keys are
// never removed, so that order is stable for the life of a play-through.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

template <typename K, typename V>
class Dictionary {
 public:
  using Entry = std::pair<K, V>;

  std::size_t Count() const { return entries_.size(); }
  bool Empty() const { return entries_.empty(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }
  const std::vector<Entry>& Entries() const { return entries_; }

  template <typename Key>
  bool ContainsKey(const Key& key) const { return index_.find(key) != index_.end(); }

  // The stored value, or nullptr when the key is absent.
  template <typename Key>
  const V* Find(const Key& key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }

  // Adds the key, or overwrites its value when it is present. Returns true when the key was new.
  bool Set(const K& key, V value) {
    auto [it, added] = index_.try_emplace(key, entries_.size());
    if (added) {
      entries_.emplace_back(key, std::move(value));
    } else {
      entries_[it->second].second = std::move(value);
    }
    return added;
  }

  // Adds a key that must not be present yet; false (table unchanged) when it is.
  bool Add(const K& key, V value) {
    if (ContainsKey(key)) return false;
    return Set(key, std::move(value));
  }

  void Clear() {
    entries_.clear();
    index_.clear();
  }

  friend bool operator==(const Dictionary& a, const Dictionary& b) { return a.entries_ == b.entries_; }

 private:
  std::vector<Entry> entries_;
  std::map<K, std::size_t, std::less<>> index_;
};

using BoolTable = Dictionary<std::string, bool>;
using IntTable = Dictionary<std::string, int>;

}  // namespace velmora
