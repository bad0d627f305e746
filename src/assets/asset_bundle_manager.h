#pragma once
// The asset bundle manager: the one place the game reaches its bundles through. It is initialised once
// with the bundle directory URL, tracks which bundles are loaded, hands out assets by bundle and asset
// name and unloads bundles. Its routines run as timed routines on its own persistent scene object
// "AssetBundleManager", so they go on across scene changes.
//
// This build serves bundles from local files: the title scene loads them from
// FileSystem::DataDirectory() / "Android" / NAME (LoadLocalAssetBundle), or LoadAssetBundle loads them
// from a "file://" directory URL. Downloads, remote URLs, the size checks and the version cache
// ("zb_assetbundleversioncache_" + name) are the remote side, to be added beside Load below: the
// callback types and the shared helpers (RemoveAlreadyLoaded, the manifest reading) are here for it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/asset_bundle.h"
#include "platform/singleton_component.h"

namespace ZB2 {

using velmora::Asset;
using velmora::AssetBundle;

class AssetBundleManager : public velmora::SingletonComponent<AssetBundleManager> {
 public:
  using AssetBundleList = std::vector<std::shared_ptr<AssetBundle>>;
  using AssetBundleDownloadProgress = std::function<void(std::uint64_t downloadedBytes, std::uint64_t totalBytes,
                                                         int fileIndex, bool completed,
                                                         std::optional<std::string> error)>;
  using AssetBundleLoaded =
      std::function<void(std::optional<AssetBundleList> loadedAssetBundles, std::optional<std::string> error)>;
  template <class T>
  using AsyncAssetLoaded = std::function<void(std::shared_ptr<const T> asset)>;
  using AsyncUntypedAssetLoaded = std::function<void(Asset asset)>;
  using AssetBundleDownloadFileSize = std::function<void(std::uint64_t totalBytes, std::optional<std::string> error)>;
  using AssetBundleCheckUpdateAndGetFileSize = AssetBundleDownloadFileSize;

  static constexpr const char* kObjectName = "AssetBundleManager";
  static constexpr const char* kVersionCacheKeyPrefix = "zb_assetbundleversioncache_";

  // First call: creates the persistent object with the manager, remembers the URL, clears the
  // sub-directory. Later calls only log "Has initialized.".
  static void Initialize(std::string_view assetBundleDirectoryURL);
  // Warns "AssetBundleManager has not been Initialized." when false and no URL is set.
  static bool Initialized();
  static const std::string& AssetBundleDirectoryURL();
  static void SetAssetBundleDirectoryURL(std::string_view url);
  static const std::string& AssetBundleSubDirectoryName();
  static void SetAssetBundleSubDirectoryName(std::string_view name);
  // Sets the sub-directory when initialised; otherwise logs "Not initialized.".
  static void SetSubDirectory(std::string_view name);

  // Loads the named bundles not loaded yet, on the next frame, from the directory URL joined with each
  // name. handler(list, none) after all of them; handler(none, error) at the first that fails, skipping
  // the rest. Nothing when not initialised.
  static void LoadAssetBundle(const std::vector<std::string>& names, AssetBundleLoaded handler);
  static void LoadAssetBundle(const std::string& name, AssetBundleLoaded handler);
  // Loads FileSystem::DataDirectory() / "Android" / name at once. Empty (with a log line) when the file
  // is missing or damaged, or a bundle of that name is loaded already. Works without initialisation.
  static std::shared_ptr<AssetBundle> LoadLocalAssetBundle(std::string_view name);

  // The first loaded bundle of that name; none with "[" + name + "] has not loaded.".
  static std::shared_ptr<AssetBundle> GetAssetBundle(std::string_view name);
  // The loaded ones among `names`, in that order; each missing one is logged as above and skipped.
  static AssetBundleList GetAssetBundles(const std::vector<std::string>& names);

  // The asset, or none: when not initialised (quietly), when the bundle has no such asset (quietly), or
  // when the bundle is not loaded ("Could not load " + asset + ". because " + bundle + " has not loaded.").
  static Asset GetAsset(std::string_view bundleName, std::string_view assetName);
  template <class T>
  static std::shared_ptr<const T> GetAsset(std::string_view bundleName, std::string_view assetName) {
    return velmora::AssetAs<T>(GetAsset(bundleName, assetName));
  }
  // The asset through handler on the next frame; handler(none) at once when the bundle is not loaded;
  // nothing at all when not initialised.
  static void GetAssetAsync(std::string_view bundleName, std::string_view assetName, AsyncUntypedAssetLoaded handler);
  template <class T>
  static void GetAssetAsync(std::string_view bundleName, std::string_view assetName, AsyncAssetLoaded<T> handler) {
    GetAssetAsync(bundleName, assetName, [handler = std::move(handler)](Asset asset) {
      if (handler) handler(velmora::AssetAs<T>(asset));
    });
  }

  static AssetBundleList GetAllLoadedAssetBundles();
  // Their names; none when not initialised.
  static std::optional<std::vector<std::string>> GetAllLoadedAssetBundleNames();
  // Whether the loaded bundle holds the asset; false when not initialised, and false with the
  // "Could not load ..." line when the bundle is not loaded.
  static bool Contains(std::string_view bundleName, std::string_view assetName);

  // When initialised: every loaded bundle / the first loaded bundle of each name (others skipped quietly).
  // Assets already taken stay valid for their holders either way (see AssetBundle::Unload).
  static void Unload(bool unloadAllLoadedObjects);
  static void Unload(bool unloadAllLoadedObjects, const std::vector<std::string>& bundleNames);
  static void Unload(const std::vector<std::string>& bundleNames);

  // Helpers shared with the remote side.
  // A copy of `names` without, for each loaded bundle, the first entry equal to its name.
  static std::vector<std::string> RemoveAlreadyLoaded(const std::vector<std::string>& names);
  // The local file a "file://" URL (or a plain path) names, without any "?..." query; none for other
  // schemes.
  static std::optional<std::filesystem::path> LocalPathOf(std::string_view url);

  // Tests only: unloads every bundle, destroys the manager object and forgets the initialisation.
  static void ResetForTesting();

 private:
  static AssetBundleManager* RoutineOwner();
  static void Load(std::vector<std::string> names, AssetBundleLoaded handler);
  static std::optional<std::string> LoadOne(const std::string& name, AssetBundleList& loaded);
  static void GetCRC(const std::string& bundleName);
  static std::string LoadURL(std::string_view name);
};

}  // namespace ZB2
