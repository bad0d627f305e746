/*
 * Turns a zip file into a set of named assets that are decoded on demand. Open builds an index
 * from the zip directory alone; LoadAsset looks a stem up there with FindEntry, and LoadEntry
 * reads, decodes and caches the entry. VerifyContents is a separate pass that reads the archive
 * directly and leaves index and cache alone. The open archive handle doubles as the loaded state:
 * once Unload clears it, lookups find nothing. LoadFromFile and Unload maintain one process-wide
 * list, which shares ownership of the bundles in it.
 */
#include "platform/asset_bundle.h"
#include "platform/json_depth.h"

#include <zip.h>

#include <algorithm>

#include "platform/log.h"

namespace velmora {
namespace {

// A bundle of ours holds a few hundred entries; a directory claiming far more is damaged.
constexpr std::uint64_t kMaxEntries = 100000;

// Built on first call, so it is ready whenever it is first needed. Its references keep a bundle
// open even when no caller holds one.
std::vector<std::shared_ptr<AssetBundle>>& Loaded() {
  static std::vector<std::shared_ptr<AssetBundle>> loaded;
  return loaded;
}

// Matching is case-sensitive: ".PNG" yields no kind, and the indexer then skips the entry instead
// of refusing the bundle.
std::optional<AssetKind> KindOf(std::string_view extension) {
  if (extension == ".tsv" || extension == ".txt") return AssetKind::Text;
  if (extension == ".json") return AssetKind::Template;
  if (extension == ".png") return AssetKind::Picture;
  if (extension == ".ogg" || extension == ".wav") return AssetKind::Sound;
  return std::nullopt;
}

// Why an entry name may not be used, or empty when it is fine. Names are relative paths with '/'
// separators that stay inside the bundle.
std::string BadEntryReason(std::string_view path) {
  if (path.empty()) return "empty name";
  if (path.find('\0') != std::string_view::npos) return "NUL in name";
  if (path.find('\\') != std::string_view::npos) return "backslash in name";
  if (path.front() == '/') return "absolute path";
  if (path.size() >= 2 && path[1] == ':') return "absolute path";
  size_t start = 0;
  // Compares whole segments, so "a/../b" is refused at its second segment while "a..b" passes.
  // With no further '/', find gives npos and min cuts the segment at the end of the path. For "a/"
  // the last round sees an empty segment at start 2, which substr still accepts.
  while (start <= path.size()) {
    size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return "path leaves the bundle";
    start = end + 1;
  }
  return {};
}

std::string ZipError(zip_t* archive) { return zip_strerror(archive); }

void LogBundle(const std::string& bundle, const std::string& text) {
  Debug::LogError("AssetBundle [" + bundle + "]: " + text);
}

}  // namespace

// Takes ownership of the archive: from here on Unload or the destructor closes it.
AssetBundle::AssetBundle(std::string name, zip* archive) : name_(std::move(name)), archive_(archive) {}

AssetBundle::~AssetBundle() {
  // Discard closes without writing anything back. Unload leaves a null handle, so the archive is
  // not released twice.
  if (archive_) zip_discard(archive_);
}

std::shared_ptr<AssetBundle> AssetBundle::Open(const std::filesystem::path& file) {
  std::string name = file.filename().string();
  int error = 0;
  // ZIP_CHECKCONS makes libzip run extra consistency checks on the archive and fail the open if
  // they do not hold.
  zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!archive) {
    zip_error_t detail;
    zip_error_init_with_code(&detail, error);
    LogBundle(name, "could not open " + file.string() + ": " + zip_error_strerror(&detail));
    zip_error_fini(&detail);
    return nullptr;
  }
  // The bundle owns the archive before indexing starts, so the early return below closes it
  // through the destructor. The constructor is private, which rules out make_shared.
  std::shared_ptr<AssetBundle> bundle(new AssetBundle(name, archive));
  if (!bundle->IndexEntries()) return nullptr;
  return bundle;
}

bool AssetBundle::IndexEntries() {
  zip_int64_t count = zip_get_num_entries(archive_, 0);
  if (count < 0 || static_cast<std::uint64_t>(count) > kMaxEntries) {
    LogBundle(name_, "refused: entry count " + std::to_string(count) + " is out of range");
    return false;
  }
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    zip_stat_t stat;
    // libzip flags in stat.valid which fields it filled in. The size is required because ReadEntry
    // allocates its buffer from it.
    if (zip_stat_index(archive_, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
        !(stat.valid & ZIP_STAT_SIZE)) {
      LogBundle(name_, "refused: entry " + std::to_string(i) + " cannot be read: " + ZipError(archive_));
      return false;
    }
    std::string path = stat.name;
    // Runs before the folder and kind checks, so a bad name refuses the bundle even on an entry
    // that would be skipped. It also guarantees that path is not empty for back() below.
    if (std::string reason = BadEntryReason(path); !reason.empty()) {
      LogBundle(name_, "refused: entry '" + path + "': " + reason);
      return false;
    }
    if (path.back() == '/') continue;  // a folder
    std::filesystem::path p(path);
    std::optional<AssetKind> kind = KindOf(p.extension().string());
    if (!kind) {
      Debug::Log("AssetBundle [" + name_ + "]: entry '" + path + "' is not an asset kind; ignored");
      continue;
    }
    std::string stem = p.stem().string();
    // The key drops the folder, so "a/x.png" and "b/x.png" collide, while "x.png" and "x.json"
    // differ in kind and give no warning. The later entry is still stored, but equal keys keep
    // insertion order, so FindEntry reaches the earlier one first.
    if (const Entry* first = FindEntry(stem, kind)) {
      Debug::LogWarning("AssetBundle [" + name_ + "]: entry '" + path + "' has the same asset name as '" +
                        first->path + "'; only the first is used");
    }
    entries_.emplace(std::move(stem), Entry{path, i, stat.size, *kind});
  }
  return true;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& file) {
  std::string name = file.filename().string();
  auto& loaded = Loaded();
  // Only the file name counts, not its folder: "a/x" and "b/x" cannot be loaded together. Checking
  // first avoids opening the file for nothing.
  if (std::any_of(loaded.begin(), loaded.end(), [&](const auto& b) { return b->name() == name; })) {
    LogBundle(name, "not loaded from " + file.string() + ": a bundle of that name is loaded already");
    return nullptr;
  }
  std::shared_ptr<AssetBundle> bundle = Open(file);
  if (bundle) loaded.push_back(bundle);
  return bundle;
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return Loaded(); }

// Reaches only listed bundles; one obtained through Open alone stays open.
void AssetBundle::UnloadAllAssetBundles(bool unloadAllLoadedObjects) {
  // Unload edits the list; work on a copy.
  for (const auto& bundle : GetAllLoadedAssetBundles()) bundle->Unload(unloadAllLoadedObjects);
}

// Also works for a bundle that was never listed, and a second call changes nothing. The index
// stays filled, but isLoaded() now blocks access to it.
void AssetBundle::Unload(bool /*unloadAllLoadedObjects*/) {
  auto& loaded = Loaded();
  auto it = std::find_if(loaded.begin(), loaded.end(), [this](const auto& b) { return b.get() == this; });
  std::shared_ptr<AssetBundle> keepAlive;  // the list may hold the last reference to this bundle
  if (it != loaded.end()) {
    keepAlive = std::move(*it);
    loaded.erase(it);
  }
  if (archive_) zip_discard(archive_);
  archive_ = nullptr;
  cache_.clear();
}

bool AssetBundle::Contains(std::string_view assetName) const {
  return isLoaded() && entries_.find(assetName) != entries_.end();
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  if (!isLoaded()) return names;
  for (const auto& [stem, entry] : entries_) {
    // The multimap is sorted, so equal stems are neighbours and comparing with the last name is
    // enough: "a.json" and "a.png" give one "a".
    if (names.empty() || names.back() != stem) names.push_back(stem);
  }
  return names;
}

// Without a kind, the entry that comes first in the zip directory wins.
Asset AssetBundle::LoadAsset(std::string_view assetName) {
  const Entry* entry = FindEntry(assetName, std::nullopt);
  return entry ? LoadEntry(*entry, assetName) : Asset{};
}

// The returned pointer stays valid as the index grows, since multimap nodes do not move.
const AssetBundle::Entry* AssetBundle::FindEntry(std::string_view assetName, std::optional<AssetKind> kind) const {
  if (!isLoaded()) return nullptr;
  auto [first, last] = entries_.equal_range(assetName);
  for (auto it = first; it != last; ++it) {
    if (!kind || it->second.kind == *kind) return &it->second;
  }
  return nullptr;
}

std::optional<std::string> AssetBundle::ReadEntry(const Entry& entry) const {
  // Must precede the allocation below, which trusts the declared size. An entry of exactly the
  // limit is still read.
  if (entry.size > kMaxEntryBytes) {
    LogBundle(name_, "entry '" + entry.path + "' declares " + std::to_string(entry.size) +
                         " bytes, more than the limit; not read");
    return std::nullopt;
  }
  zip_file_t* file = zip_fopen_index(archive_, entry.index, 0);
  if (!file) {
    LogBundle(name_, "cannot open entry '" + entry.path + "': " + ZipError(archive_));
    return std::nullopt;
  }
  std::string bytes(static_cast<size_t>(entry.size), '\0');
  zip_int64_t got = zip_fread(file, bytes.data(), entry.size);
  // One more read must find the end: that is where the entry's checksum is verified, and it catches
  // data longer than the directory declared without ever reading more than the buffer.
  char extra = 0;
  zip_int64_t more = got == static_cast<zip_int64_t>(entry.size) ? zip_fread(file, &extra, 1) : -1;
  // Copied before zip_fclose, which frees the handle the message belongs to.
  std::string error = zip_file_strerror(file);
  zip_fclose(file);
  if (got != static_cast<zip_int64_t>(entry.size) || more != 0) {
    LogBundle(name_, "entry '" + entry.path + "' is damaged: " + error);
    return std::nullopt;
  }
  return bytes;
}

// Covers entries the index skipped, too, and stops at the first problem. The size pass must come
// first: it bounds what ReadThrough inflates and rules out a negative count for the cast below.
std::optional<std::string> AssetBundle::VerifyContents() const {
  if (!isLoaded()) return "the bundle is not open";
  if (std::optional<std::string> problem = CheckDeclaredSizes()) return problem;
  const auto count = static_cast<zip_uint64_t>(zip_get_num_entries(archive_, 0));
  for (zip_uint64_t i = 0; i < count; ++i) {
    if (std::optional<std::string> problem = ReadThrough(i)) return problem;
  }
  return std::nullopt;
}

// The directory alone, before anything is inflated: a bomb costs nothing to refuse here.
std::optional<std::string> AssetBundle::CheckDeclaredSizes() const {
  zip_int64_t count = zip_get_num_entries(archive_, 0);
  if (count < 0) return "its entries cannot be counted";
  std::uint64_t total = 0;
  for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive_, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
      return "entry " + std::to_string(i) + " cannot be read: " + ZipError(archive_);
    }
    const std::string name = (stat.valid & ZIP_STAT_NAME) ? stat.name : std::to_string(i);
    if (stat.size > kMaxEntryBytes) {
      return "entry '" + name + "' declares " + std::to_string(stat.size) + " bytes, more than the limit";
    }
    // Cannot overflow: the sum so far is at most 512 MiB and one entry adds at most 64 MiB. Eight
    // entries of 64 MiB just pass; one more byte is refused.
    total += stat.size;
    if (total > kMaxContentBytes) {
      return "its entries declare more than " + std::to_string(kMaxContentBytes) + " bytes together";
    }
  }
  return std::nullopt;
}

// Inflates one entry in small pieces: never more than one byte past its declared size, which is where
// libzip checks the entry's checksum.
std::optional<std::string> AssetBundle::ReadThrough(std::uint64_t index) const {
  zip_stat_t stat;
  if (zip_stat_index(archive_, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
    return "entry " + std::to_string(index) + " cannot be read: " + ZipError(archive_);
  }
  const std::string name = (stat.valid & ZIP_STAT_NAME) ? stat.name : std::to_string(index);
  zip_file_t* file = zip_fopen_index(archive_, index, 0);
  if (!file) return "cannot open entry '" + name + "': " + ZipError(archive_);
  char buffer[64 * 1024];
  std::uint64_t read = 0;
  zip_int64_t got = 0;
  do {
    // Room is never zero, so a result of 0 means the end of the data. For a declared 100000 bytes
    // read in full pieces: 65536, then 34464, then a request for 1 byte that should return 0. If
    // that byte exists, read becomes 100001 and the loop stops.
    const std::uint64_t room = stat.size + 1 - read;
    got = zip_fread(file, buffer, std::min<std::uint64_t>(room, sizeof buffer));
    if (got > 0) read += static_cast<std::uint64_t>(got);
  } while (got > 0 && read <= stat.size);
  std::string error = zip_file_strerror(file);
  zip_fclose(file);
  // Tested before the length, because a failed read or checksum would otherwise be reported as a
  // mere size mismatch.
  if (got < 0) return "entry '" + name + "' is damaged: " + error;
  if (read != stat.size) {
    return "entry '" + name + "' holds " + (read > stat.size ? "more" : "less") + " data than the " +
           std::to_string(stat.size) + " bytes it declares";
  }
  return std::nullopt;
}

Asset AssetBundle::LoadEntry(const Entry& entry, std::string_view assetName) {
  // Keyed by path, since several entries may share an asset name. Failures return before the
  // emplace at the end, so a later request tries the entry again.
  if (auto cached = cache_.find(entry.path); cached != cache_.end()) return cached->second;
  std::optional<std::string> bytes = ReadEntry(entry);
  if (!bytes) return {};
  std::string name(assetName);
  Asset asset;
  switch (entry.kind) {
    case AssetKind::Text:
      asset = std::make_shared<const TextAsset>(TextAsset{name, std::move(*bytes)});
      break;
    case AssetKind::Template: {
      nlohmann::json root = JsonDepth::Parse(*bytes, "Bundle " + name_ + ", entry " + entry.path);
      if (root.is_discarded()) {
        LogBundle(name_, "template '" + entry.path + "' is not valid JSON");
        return {};
      }
      asset = std::make_shared<const TemplateAsset>(TemplateAsset{name, std::move(root)});
      break;
    }
    case AssetKind::Picture: {
      std::shared_ptr<const Sprite> sprite = MakeSprite(name, std::move(*bytes));
      if (!sprite) {
        LogBundle(name_, "picture '" + entry.path + "' is not a PNG file");
        return {};
      }
      // The pointer type selects the variant alternative, which the typed LoadAsset later asks for
      // with get_if.
      asset = sprite;
      break;
    }
    case AssetKind::Sound:
      asset = std::make_shared<const AudioClip>(AudioClip{name, std::move(*bytes)});
      break;
  }
  cache_.emplace(entry.path, asset);
  return asset;
}

}  // namespace velmora
