#pragma once
// The flag-table helpers: look-ups that remember the keys they were asked for, and the text form
// of a table inside the save file (Base64 of the binary dictionary message).

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "persistence/dictionary.h"

namespace velmora {

class DictionaryExtensions {
 public:
  // Adds the key or overwrites its value.
  template <typename K, typename V>
  static void AddOrReplace(Dictionary<K, V>& table, const std::type_identity_t<K>& key, std::type_identity_t<V> value) {
    table.Set(key, std::move(value));
  }

  // The stored value; an absent key is first stored with `defaultValue`, so the saved table lists
  // every key ever looked up. Without a table it works on a fresh one and remembers nothing.
  template <typename K, typename V>
  static V TryGetValueEx(Dictionary<K, V>* table, const std::type_identity_t<K>& key,
                         std::type_identity_t<V> defaultValue) {
    Dictionary<K, V> scratch;
    Dictionary<K, V>& target = table != nullptr ? *table : scratch;
    if (const V* found = target.Find(key)) return *found;
    target.Set(key, defaultValue);
    return defaultValue;
  }

  // The text form: Base64 of the message together with the zero tail of its working buffer.
  // An empty table still gives a non-empty text.
  static std::string SaveDict(const BoolTable& table) { return Serialize(table); }
  static std::string SaveDict(const IntTable& table) { return Serialize(table); }

  // A new table decoded from `text`; the given table is not used. Text that cannot be decoded is
  // logged and gives an empty table.
  static BoolTable LoadDict(const BoolTable& ignored, std::string_view text);
  static IntTable LoadDict(const IntTable& ignored, std::string_view text);

  static std::string Serialize(const BoolTable& table);
  static std::string Serialize(const IntTable& table);
  // Empty optional (and a log line with the reason) when the text is not such a message.
  static std::optional<BoolTable> DeserializeBoolTable(std::string_view text);
  static std::optional<IntTable> DeserializeIntTable(std::string_view text);
};

}  // namespace velmora
