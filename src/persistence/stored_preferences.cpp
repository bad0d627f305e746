/*
 * Keeps booleans and a wrapping counter as integers in a preference store that the caller passes
 * in. SetBool leaves flushing to the caller, while the other writers finish with Save.
 */
#include "persistence/stored_preferences.h"

#include "persistence/preference_keys.h"

namespace velmora {

bool StoredPreferences::GetBool(const Preferences& store, std::string_view key) { return store.GetInt(key, 0) == 1; }

void StoredPreferences::SetBool(Preferences& store, std::string_view key, bool value) {
  store.SetInt(key, value ? 1 : 0);
}

void StoredPreferences::SetBoolAndFlush(Preferences& store, std::string_view key, bool value) {
  SetBool(store, key, value);
  store.Save();
}

// With a limit of 3, a stored 1 becomes 2 and a stored 2 gives 3, which wraps to 0.
int StoredPreferences::AdvanceWatchEndingCount(Preferences& store) {
  // Widened so that a damaged stored value cannot overflow.
  const long long next = static_cast<long long>(store.GetInt(PreferenceKeys::KEY_FOR_AD_COUNT_FOR_WATCH_ENDING, 0)) + 1;
  const int stored = next < PreferenceKeys::AD_COUNT_FOR_WATCH_ENDING ? static_cast<int>(next) : 0;
  store.SetInt(PreferenceKeys::KEY_FOR_AD_COUNT_FOR_WATCH_ENDING, stored);
  store.Save();
  return stored;
}

// Both key lists are removed before the single Save, so the store is flushed once rather than per
// key.
void StoredPreferences::DeletePuzzleKeys(Preferences& store) {
  for (std::string_view key : PreferenceKeys::kPuzzleIntArrayKeys) store.DeleteKey(key);
  for (std::string_view key : PreferenceKeys::kPuzzleBoolArrayKeys) store.DeleteKey(key);
  store.Save();
}

}  // namespace velmora
