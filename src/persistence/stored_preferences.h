#pragma once
// The game's marks, switches and counters in the preference store. A bool is stored as an int:
// 1 for true, 0 for false; only an exact 1 reads as true, an absent key reads as false.

#include <string_view>

#include "platform/preferences.h"

namespace velmora {

class StoredPreferences {
 public:
  static bool GetBool(const Preferences& store, std::string_view key);
  static void SetBool(Preferences& store, std::string_view key, bool value);
  // Sets and makes the change durable at once, as every setting, mark and counter is written.
  static void SetBoolAndFlush(Preferences& store, std::string_view key, bool value);

  // The shared ending-replay / review counter: 0, 1, 2, 0, ... Stores and flushes; returns the new value.
  static int AdvanceWatchEndingCount(Preferences& store);

  // A new game: removes every puzzle key (and nothing else) and flushes.
  static void DeletePuzzleKeys(Preferences& store);
};

}  // namespace velmora
