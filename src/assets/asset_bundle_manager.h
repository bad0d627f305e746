#pragma once
// The asset bundle manager: the one place the game reaches its bundles through. It is initialised once
// with the bundle directory URL, tracks which bundles are loaded, hands out assets by bundle and asset
// name and unloads bundles. Its routines run as timed routines on its own persistent scene object
// "AssetBundleManager", so they go on across scene changes.
//
// Local bundles: the title scene loads them from FileSystem::DataDirectory() / "Android" / NAME
// (LoadLocalAssetBundle), or LoadAssetBundle loads them from a "file://" directory URL.
// Remote bundles (an http(s) directory URL): DownloadAssetBundle, LoadAssetBundle, the size and update
// checks go through WebRequest, polled once a frame by the manager's Update, and through the download
// cache (BundleDownloadCache, one copy per name under the fixed version hash). The version cache is one
// stored preference per bundle, "zb_assetbundleversioncache_" + name = the manifest CRC in decimal.
// A download is checked against its manifest CRC and read through entry by entry, and only a good one
// is cached and recorded under the CRC it was checked against; a failed one leaves the download cache
// and the version cache as they were. Without a manifest CRC (no manifest, a failed or timed-out
// request, no usable "CRC: " line) nothing is downloaded (a copy cached before still serves, and no
// version is recorded for it). Each bundle has one time limit for its manifest and its transfer
// together (the defaults' whole-transfer limit). Bundle names must be plain file names.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <ctime>

#include "platform/asset_bundle.h"
#include "platform/singleton_component.h"

namespace velmora {
class BundleRequest;
}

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
  // The download cache's version hash: the same for every bundle and release, so one copy per name.
  static constexpr const char* kVersionHash = "855654d2e93a342a91ca005ffceb3733";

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

  // Downloads the named bundles not loaded yet, one after another, from base URL + sub-directory + name
  // (time-stamped), through the download cache, loading each when autoLoadAssetBundle. Progress calls
  // handler(received, Content-Length, index, false, none) each frame of a transfer; at the end
  // handler(last Content-Length, same, count, true, none). At the first failure (refused name, failed
  // transfer, CRC mismatch, damaged bundle) handler(received, length, index, false, error) and nothing
  // more; that bundle's cached copy and version cache entry stay as they were, and so do the bundles
  // loaded before. With updateFlag, a manifest CRC that differs from the version cache downloads the
  // bundle anew; once the new copy has passed its checks it replaces the cached one and the title scene
  // unloader unloads every bundle before it is loaded. Nothing when not initialised.
  static void DownloadAssetBundle(const std::vector<std::string>& names, bool updateFlag,
                                  AssetBundleDownloadProgress handler);
  static void DownloadAssetBundle(const std::vector<std::string>& names, bool autoLoadAssetBundle, bool updateFlag,
                                  AssetBundleDownloadProgress handler);
  static void DownloadAssetBundle(const std::string& name, bool updateFlag, AssetBundleDownloadProgress handler);

  // Loads the named bundles not loaded yet, from the directory URL joined with each name: a "file://"
  // URL reads the files on the next frame, an http(s) URL fetches through the download cache.
  // handler(list, none) after all of them; handler(none, error) at the first that fails, skipping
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

  // handler(sum of the Content-Length of the bundles not loaded yet, none), by HEAD requests. A failed
  // one logs "Error While Getting Length: " + error and restarts the sum from 0. Only when Initialized().
  static void GetDownloadFileSize(const std::vector<std::string>& names, AssetBundleDownloadFileSize handler);
  static void GetDownloadFileSize(const std::string& name, AssetBundleDownloadFileSize handler);
  // handler(sum of the sizes of the bundles whose manifest CRC differs from their version cache entry,
  // none); a bundle without an entry counts as current. Changes neither cache. Only when Initialized().
  static void CheckUpdateAndGetFileSize(const std::vector<std::string>& names,
                                        AssetBundleCheckUpdateAndGetFileSize handler);
  static void CheckUpdateAndGetFileSize(const std::string& name, AssetBundleCheckUpdateAndGetFileSize handler);

  // What the title scene's manager plugs in to unload every bundle with its objects when a download
  // of a newer version has succeeded. None by default: nothing is unloaded then.
  static void SetTitleSceneUnloader(std::function<void()> unloader);

  // url + ("&" when it has a "?", else "?") + "t=" + the local time as yyyyMMddHHmmss.
  static std::string SetTimestamp(std::string_view url);
  static std::string SetTimestamp(std::string_view url, const std::tm& localTime);

  // Advances the web requests of the routines: once a frame.
  void Update() override;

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
  static bool IsInitialized();
  static void Load(std::vector<std::string> names, AssetBundleLoaded handler);
  static std::optional<std::string> LoadOne(const std::string& name, AssetBundleList& loaded);
  static void CheckLocalManifest(const std::string& bundleName);
  static std::string LoadURL(std::string_view name);

  // The remote side (asset_bundle_manager_remote.cpp).
  struct DownloadState;
  struct SizeState;
  struct LoadState;
  struct ManifestCheck {
    std::uint32_t crc = 0;  // 0 when the manifest was not found
    // Differs from the version cache entry, or, without one, from the cached copy's own CRC.
    bool changed = false;
    // The server answered with a manifest but no usable "CRC: " line: nothing to check a download by,
    // so it is refused rather than taken unchecked.
    bool malformed = false;
    // Without a CRC: why (no CRC line, not found, failed, timed out), for the refusal.
    std::string noCrcReason;
  };
  static void NextFrame(std::function<void()> step);
  static std::string BundleURL(std::string_view name);
  static std::string ManifestURL(std::string_view name);
  static std::string CacheName(std::string_view name);
  // `deadline`: the bundle's one time limit, which the manifest request shares with the transfer.
  static void GetCRC(const std::string& bundleName, const std::string& manifestURL,
                     std::optional<std::chrono::steady_clock::time_point> deadline,
                     std::function<void(ManifestCheck)> then);
  static void RecordVersion(const std::string& bundleName, std::uint32_t crc);
  static std::optional<std::string> RefuseUncheckable(const std::string& name, const ManifestCheck& check);
  static void Download(std::shared_ptr<DownloadState> state);
  static void WatchDownload(std::shared_ptr<DownloadState> state, ManifestCheck check,
                            std::shared_ptr<velmora::BundleRequest> request);
  static void StartRemoteLoad(std::vector<std::string> names, AssetBundleLoaded handler);
  static void LoadRemote(std::shared_ptr<LoadState> state);
  static void WatchLoad(std::shared_ptr<LoadState> state, std::shared_ptr<velmora::BundleRequest> request);
  static void FailLoad(const std::shared_ptr<LoadState>& state, const std::string& error);
  static void GetDownloadFileSizeRoutine(std::shared_ptr<SizeState> state);
  static void CheckUpdateAndGetFileSizeRoutine(std::shared_ptr<SizeState> state);
  static void AddLength(std::shared_ptr<SizeState> state, const std::string& name, std::function<void()> then);
};

}  // namespace ZB2
