/*
 * Keeps downloaded bundles on disk under root, encoded cache name, version hash and bundle name,
 * in that order. A writer asks for a temporary path, fills it, then ends with Commit, which
 * renames it into place, or with Discard, which deletes it. Lookups test only the final path, so a
 * transfer still under way is not found. Bundle names and version hashes are checked, and cache
 * names encoded, before they become parts of a path. The one state held in memory is a counter
 * that keeps this process's temporary folders apart.
 */
#include "assets/bundle_download_cache.h"

#include <unistd.h>

#include <atomic>
#include <cctype>
#include <system_error>
#include <vector>

#include "platform/file_system.h"
#include "platform/log.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

bool CheckNames(std::string_view versionHash, std::string_view bundleName) {
  if (!BundleDownloadCache::IsSafeBundleName(bundleName)) {
    Debug::LogError("Refused the bundle name \"" + std::string(bundleName) + "\": it must be a plain file name");
    return false;
  }
  if (!BundleDownloadCache::IsSafeVersionHash(versionHash)) {
    Debug::LogError("Refused the version hash \"" + std::string(versionHash) + "\": hex digits only");
    return false;
  }
  return true;
}

// Built by appending: GCC 12 at -O3 reports a false -Wrestrict for "literal" + std::string.
std::string TemporaryPrefix(std::string_view bundleName) {
  std::string prefix = ".";
  prefix += bundleName;
  prefix += ".download.";
  return prefix;
}

// What a killed process left of a download of this bundle: a temporary folder of its own (or, from
// older builds, a temporary file).
void RemoveStaleTemporaries(const fs::path& folder, std::string_view bundleName) {
  const std::string prefix = TemporaryPrefix(bundleName);
  // The closing dot keeps process ids apart: with id 41, ".ui.download.41.0" is skipped because
  // this process may still be writing it, while ".ui.download.412.0" counts as stale.
  const std::string ours = prefix + std::to_string(::getpid()) + ".";
  // Paths are gathered first and removed after the loop, so the folder does not change under its
  // iterator.
  std::vector<fs::path> stale;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.starts_with(prefix) && !name.starts_with(ours)) stale.push_back(it->path());
  }
  for (const fs::path& path : stale) fs::remove_all(path, ec);
}

// Checks nothing itself: the hash goes into the path as given, so callers run CheckNames first.
fs::path VersionFolder(std::string_view cacheName, std::string_view versionHash) {
  return BundleDownloadCache::Root() / BundleDownloadCache::EncodeCacheName(cacheName) / std::string(versionHash);
}

}  // namespace

fs::path BundleDownloadCache::Root() { return FileSystem::PersistentDirectory() / kFolderName; }

bool BundleDownloadCache::IsSafeBundleName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char ch : name) {
    auto c = static_cast<unsigned char>(ch);
    // Separators would let a name reach another folder. Bytes from 0x80 up pass, so UTF-8 names
    // are accepted.
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

bool BundleDownloadCache::IsSafeVersionHash(std::string_view hash) {
  if (hash.empty()) return false;
  for (char ch : hash) {
    auto c = static_cast<unsigned char>(ch);
    if (!std::isxdigit(c)) return false;
  }
  return true;
}

// Turns a cache name into a single folder name: "ui/a.b" becomes "ui%2Fa%2Eb". A '%' is itself
// encoded as "%25", so different names cannot share a folder, and the lone "%" for an empty name
// matches no other result.
std::string BundleDownloadCache::EncodeCacheName(std::string_view cacheName) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char ch : cacheName) {
    auto c = static_cast<unsigned char>(ch);
    if (std::isalnum(c) || c == '_' || c == '-') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0f];
    }
  }
  return out.empty() ? "%" : out;
}

std::optional<fs::path> BundleDownloadCache::CachedFile(std::string_view cacheName, std::string_view versionHash,
                                                        std::string_view bundleName) {
  if (!CheckNames(versionHash, bundleName)) return std::nullopt;
  fs::path file = VersionFolder(cacheName, versionHash) / std::string(bundleName);
  std::error_code ec;
  // A missing file, a folder of that name and a failed status query all count as not cached.
  if (!fs::is_regular_file(file, ec)) return std::nullopt;
  return file;
}

std::optional<fs::path> BundleDownloadCache::TemporaryFile(std::string_view cacheName, std::string_view versionHash,
                                                           std::string_view bundleName) {
  if (!CheckNames(versionHash, bundleName)) return std::nullopt;
  fs::path folder = VersionFolder(cacheName, versionHash);
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    Debug::LogError("Cannot create the download cache folder " + folder.string() + ": " + ec.message());
    return std::nullopt;
  }
  // The file keeps the bundle's own name inside a hidden folder of its own, so whatever reads or logs
  // it while it is checked names the bundle, not a temporary name.
  static std::atomic<unsigned> counter{0};
  const fs::path own = folder / (TemporaryPrefix(bundleName) + std::to_string(::getpid()) + "." +
                                 std::to_string(counter++));
  fs::remove_all(own, ec);  // left by an earlier process that had the same id
  // create_directory returns false without an error when the folder already exists, so both
  // results are tested.
  if (!fs::create_directory(own, ec) || ec) {
    Debug::LogError("Cannot create the download folder " + own.string() + ": " + ec.message());
    return std::nullopt;
  }
  return own / std::string(bundleName);
}

std::optional<fs::path> BundleDownloadCache::Commit(const fs::path& temporary, std::string_view cacheName,
                                                    std::string_view versionHash, std::string_view bundleName) {
  std::error_code ec;
  if (!CheckNames(versionHash, bundleName)) {
    Discard(temporary);
    return std::nullopt;
  }
  fs::path folder = VersionFolder(cacheName, versionHash);
  fs::path file = folder / std::string(bundleName);
  // On POSIX the rename replaces an existing copy in one step. If it fails, the earlier copy stays
  // and the download is discarded.
  fs::rename(temporary, file, ec);
  if (ec) {
    Debug::LogError("Cannot move the download into the cache as " + file.string() + ": " + ec.message());
    Discard(temporary);
    return std::nullopt;
  }
  // Skipped when the temporary lies directly in the version folder, which now holds the committed
  // file.
  if (temporary.parent_path() != folder) fs::remove(temporary.parent_path(), ec);  // its own folder, empty now
  RemoveStaleTemporaries(folder, bundleName);
  // One copy per cache name: older versions go once the new one is in place.
  std::vector<fs::path> older;
  for (fs::directory_iterator it(folder.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    if (it->path().filename() != folder.filename()) older.push_back(it->path());
  }
  // Failures here are ignored: the new copy is already in place and its path is still returned.
  for (const fs::path& path : older) fs::remove_all(path, ec);
  return file;
}

void BundleDownloadCache::Discard(const fs::path& temporary) {
  const fs::path root = Root().lexically_normal();
  const fs::path file = temporary.lexically_normal();
  const fs::path inside = file.lexically_relative(root);
  // Deletes only below the root: for root /d/c, the path /d/x/f gives "../x/f" and is left alone,
  // as is the root itself.
  if (inside.empty() || inside == "." || *inside.begin() == "..") return;
  std::error_code ec;
  fs::remove(file, ec);
  fs::path folder = file.parent_path();
  // Removing a folder that is not empty fails and ends the climb: that is the check.
  while (fs::is_directory(folder, ec) && fs::is_empty(folder, ec) && fs::remove(folder, ec)) {
    // The root may be removed when empty, since TemporaryFile creates it again, but the climb goes
    // no higher.
    if (folder == root) break;
    folder = folder.parent_path();
  }
}

bool BundleDownloadCache::ClearAllCachedVersions(std::string_view cacheName) {
  fs::path folder = Root() / EncodeCacheName(cacheName);
  std::error_code ec;
  // A folder that does not exist is no error for remove_all, so clearing an unknown cache name
  // returns true.
  fs::remove_all(folder, ec);
  if (ec) {
    Debug::LogError("Cannot clear the download cache " + folder.string() + ": " + ec.message());
    return false;
  }
  return true;
}

}  // namespace velmora
