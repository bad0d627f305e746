#include "platform/preferences.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/file_system.h"
#include "platform/json_depth.h"
#include "platform/log.h"
#include "platform/save_folder_lock.h"
#include "platform/storage_notices.h"

namespace velmora {
namespace {

using nlohmann::json;

// The one layout this build writes; a file without it (or with another number) is not ours to guess at.
constexpr int kFormat = 1;

std::optional<json> ParseStore(const std::string& text) {
  json root = JsonDepth::Parse(text, "The preference file");
  if (root.is_discarded() || !root.is_object()) return std::nullopt;
  auto format = root.find("format");
  if (format == root.end() || !format->is_number_integer() || format->get<long long>() != kFormat) {
    return std::nullopt;
  }
  return root;
}

bool FitsInt(const json& value) {
  if (!value.is_number_integer()) return false;
  long long v = value.get<long long>();
  // Unsigned values get their own test because the largest ones turn negative as long long:
  // 18446744073709551615 would read as -1 and pass the range check below.
  if (value.is_number_unsigned() && value.get<unsigned long long>() > std::numeric_limits<int>::max()) return false;
  return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

const json* Section(const json& root, const char* name, const std::filesystem::path& file, bool& whole) {
  auto it = root.find(name);
  if (it == root.end()) return nullptr;
  if (!it->is_object()) {
    Debug::LogWarning("Preference file " + file.string() + ": \"" + name + "\" is not an object; skipped");
    whole = false;
    return nullptr;
  }
  return &*it;
}

void SkipLine(const std::filesystem::path& file, const std::string& key, const char* what, bool& whole) {
  Debug::LogWarning("Preference file " + file.string() + ": value of \"" + key + "\" is not " + what +
                    "; skipped");
  whole = false;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
  if (!FileSystem::Exists(file_)) return;
  FileSystem::ReadFailure why = FileSystem::ReadFailure::None;
  std::optional<std::string> text = FileSystem::ReadText(file_, why);
  if (why == FileSystem::ReadFailure::Denied) {
    // Not damaged, only closed to us: it stays as it is, and this store never replaces it.
    Debug::LogError("Preference file " + file_.string() + " cannot be read (no permission); it is left as it is "
                    "and these preferences are not saved");
    keepOff_ = true;
    StorageNotices::Post(StorageNotice::SaveNotReadable);
    return;
  }
  std::optional<json> root = text ? ParseStore(*text) : std::nullopt;
  if (!root) {
    Debug::LogError("Preference file " + file_.string() + " is unreadable; starting with empty preferences");
    if (FileSystem::KeepAside(file_)) return;
    // It stays where it is: copied before the first save replaces it, or, when it could not even be read,
    // never replaced in this session.
    if (text) original_ = std::move(text);
    else keepOff_ = true;
    return;
  }
  bool whole = true;
  if (const json* ints = Section(*root, "ints", file_, whole)) {
    for (const auto& [key, value] : ints->items()) {
      if (FitsInt(value)) ints_.emplace(key, value.get<int>());
      else SkipLine(file_, key, "a 32-bit integer", whole);
    }
  }
  if (const json* strings = Section(*root, "strings", file_, whole)) {
    for (const auto& [key, value] : strings->items()) {
      if (!value.is_string()) SkipLine(file_, key, "a string", whole);
      else if (ints_.contains(key)) SkipLine(file_, key, "a string only (it is stored as an integer too)", whole);
      else strings_.emplace(key, value.get<std::string>());
    }
  }
  // Read in part: the file as it was is copied aside before the first save replaces it.
  if (!whole) {
    original_ = std::move(text);
    StorageNotices::Post(StorageNotice::SavePartlyUnreadable);
  }
}

// A key that holds a string counts as absent here and gives the default.
int Preferences::GetInt(std::string_view key, int defaultValue) const {
  auto it = ints_.find(key);
  return it == ints_.end() ? defaultValue : it->second;
}

void Preferences::SetInt(std::string_view key, int value) {
  // A key holds one kind of value, as in the platform stores the game was written for.
  if (auto it = strings_.find(key); it != strings_.end()) strings_.erase(it);
  ints_.insert_or_assign(std::string(key), value);
}

std::string Preferences::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = strings_.find(key);
  // Both branches are views, so nothing is copied until the returned string is built. The caller
  // owns that copy, and later changes to the store do not reach it.
  return std::string(it == strings_.end() ? defaultValue : std::string_view(it->second));
}

void Preferences::SetString(std::string_view key, std::string_view value) {
  // Finding first and erasing by iterator lets the view be looked up without building a
  // std::string, since the maps compare with std::less<>.
  if (auto it = ints_.find(key); it != ints_.end()) ints_.erase(it);
  strings_.insert_or_assign(std::string(key), std::string(value));
}

bool Preferences::HasKey(std::string_view key) const { return ints_.contains(key) || strings_.contains(key); }

void Preferences::DeleteKey(std::string_view key) {
  if (auto it = ints_.find(key); it != ints_.end()) ints_.erase(it);
  if (auto it = strings_.find(key); it != strings_.end()) strings_.erase(it);
}

void Preferences::DeleteAll() {
  ints_.clear();
  strings_.clear();
}

bool Preferences::Save() {
  if (file_.empty()) {
    Debug::LogWarning("Preferences::Save: this store has no file");
    return false;
  }
  if (keepOff_ || !SaveFolderLock::WritesAllowed()) {
    Debug::LogWarning("Preferences::Save: " + file_.string() + " is not written in this session");
    return false;
  }
  json root = {{"format", kFormat}, {"ints", json::object()}, {"strings", json::object()}};
  for (const auto& [key, value] : ints_) root["ints"][key] = value;
  for (const auto& [key, value] : strings_) root["strings"][key] = value;
  // Replace rather than throw on a byte sequence that is not UTF-8, so a bad value never blocks the rest.
  std::string text = root.dump(1, ' ', /*ensure_ascii=*/false, json::error_handler_t::replace) + "\n";
  // A file that already holds these bytes is left alone: its two fsyncs would only cost time (the
  // quit-time save of an untouched store was most of a short run's shutdown).
  if (FileSystem::Exists(file_) && FileSystem::ReadText(file_) == text) return true;
  // Never replaced before the copy of what it held exists.
  if (original_ && !FileSystem::KeepCopyAside(file_, *original_)) {
    StorageNotices::ReportSavingFailed("the preferences are kept until a copy of them can be made");
    return false;
  }
  original_.reset();
  if (!FileSystem::WriteAtomic(file_, text)) {
    Debug::LogError("Could not save preferences to " + file_.string());
    StorageNotices::ReportSavingFailed("the preferences");
    return false;
  }
  return true;
}

namespace {
Preferences*& CurrentStore() {
  static Preferences* store = nullptr;
  return store;
}
}  // namespace

Preferences& Preferences::Current() {
  // A shared fallback: values set on it stay in memory for later callers, but Save() fails because
  // it has no file.
  static Preferences empty;
  Preferences* store = CurrentStore();
  return store ? *store : empty;
}

// The store must outlive its registration; pass nullptr before destroying it, which brings the
// fallback back.
void Preferences::SetCurrent(Preferences* store) { CurrentStore() = store; }

}  // namespace velmora
