#pragma once
// The download cache of remote bundles: a folder of the persistent data directory holding at most one
// copy per cache name (sub-directory + bundle name) and version hash.
//
//   PERSISTENT/AssetBundleCache/<cache name, encoded as one folder name>/<version hash>/<bundle name>
//
// A download goes to <version hash>/.<bundle name>.download.<process id>.<n>/<bundle name> (a hidden
// folder of its own, so the file being checked already has the bundle's name). A copy only ever
// appears by rename of a complete, verified file, so a failed or interrupted download leaves whatever
// was cached before. Bundle names that could leave the folder are refused.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class BundleDownloadCache {
 public:
  static constexpr const char* kFolderName = "AssetBundleCache";

  // PersistentDirectory() / kFolderName.
  static std::filesystem::path Root();
  // A bundle name is one plain file name: not empty, no "/" or "\", not "." or "..", no control
  // characters. Hashes are hex digits only.
  static bool IsSafeBundleName(std::string_view name);
  static bool IsSafeVersionHash(std::string_view hash);
  // The cache name as one folder name: every byte but letters, digits, "_" and "-" percent-encoded, so
  // "android/ab_x" is the folder "android%2Fab_x" and no cache name can reach outside the root.
  static std::string EncodeCacheName(std::string_view cacheName);

  // The cached copy, when there is one. Empty (and, for unsafe names, a log line) otherwise.
  static std::optional<std::filesystem::path> CachedFile(std::string_view cacheName, std::string_view versionHash,
                                                         std::string_view bundleName);
  // A fresh temporary file, named as the bundle, in a new hidden folder beside where the copy will go
  // (the folders are created); empty with a log line for unsafe names or when a folder cannot be made.
  static std::optional<std::filesystem::path> TemporaryFile(std::string_view cacheName, std::string_view versionHash,
                                                            std::string_view bundleName);
  // Moves a complete temporary file into place, replacing every cached version of that cache name and
  // removing temporary folders (and files) of that bundle that another (killed) process left behind.
  // Returns the cached file; empty with a log line on failure (the temporary file is discarded).
  static std::optional<std::filesystem::path> Commit(const std::filesystem::path& temporary,
                                                     std::string_view cacheName, std::string_view versionHash,
                                                     std::string_view bundleName);
  // Removes a temporary file of a failed download and the cache folders its making left empty, up to
  // and including the root, so the cache is left as the download found it. Paths outside the root are
  // not touched.
  static void Discard(const std::filesystem::path& temporary);
  // Removes every cached version of that cache name; false (log line) when it could not.
  static bool ClearAllCachedVersions(std::string_view cacheName);
};

}  // namespace velmora
