/*
 * Holds the bundle manager's state and does the local side of its work: reading bundle files,
 * finding assets in loaded bundles and unloading them. LoadAssetBundle queues Load on the
 * manager's scene object; Load drops the names already loaded, then either hands the rest to
 * StartRemoteLoad or reads them one by one through LoadOne. No list of loaded bundles is kept
 * here, so each lookup asks AssetBundle::GetAllLoadedAssetBundles afresh. LoadAssetBundle, the
 * asset lookups and unloading do nothing until Initialize has run, while LoadLocalAssetBundle and
 * GetAssetBundle work without it.
 */
#include "assets/asset_bundle_manager.h"

#include <algorithm>

#include "assets/bundle_download_cache.h"
#include "platform/bundle_manifest.h"
#include "platform/delay.h"
#include "platform/file_system.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace ZB2 {
namespace {

using velmora::Debug::Log;
using velmora::Debug::LogWarning;

struct ManagerState {
  // Get() can return null once the object is gone, so code that needs a live manager goes through
  // RoutineOwner.
  velmora::Ref<AssetBundleManager> instance;
  bool initialized = false;
  std::string baseURL;
  std::string subDirectory;
};

ManagerState& State() {
  // Built on first use, so a call made during another file's static initialisation still finds it
  // constructed.
  static ManagerState state;
  return state;
}

// Built by appending: GCC 12 at -O3 reports a false -Wrestrict for "literal" + std::string.
void LogNotLoaded(std::string_view bundleName) {
  std::string line = "[";
  line += bundleName;
  line += "] has not loaded.";
  LogWarning(line);
}

void LogCouldNotLoad(std::string_view bundleName, std::string_view assetName) {
  LogWarning("Could not load " + std::string(assetName) + ". because " + std::string(bundleName) +
             " has not loaded.");
}

// Names reach the file system joined to a folder: one that is not a plain file name could name a file
// anywhere ("../x", or "/x", which replaces the folder altogether).
std::optional<std::string> RefuseUnsafeName(std::string_view name) {
  // An empty result means the name passed. The refusal text is logged here and also returned, so
  // that Load can hand it to its handler.
  if (velmora::BundleDownloadCache::IsSafeBundleName(name)) return std::nullopt;
  std::string error = "Refused the bundle name \"" + std::string(name) + "\": it must be a plain file name";
  LogWarning(error);
  return error;
}

AssetBundleManager* CreateManagerObject() {
  velmora::GameObject* object = velmora::GameObject::Create(AssetBundleManager::kObjectName);
  velmora::DontDestroyOnLoad(object);
  return object->AddComponent<AssetBundleManager>();
}

}  // namespace

void AssetBundleManager::Initialize(std::string_view assetBundleDirectoryURL) {
  ManagerState& state = State();
  if (state.initialized) {
    // The URL of a repeated call is dropped, even when it differs; SetAssetBundleDirectoryURL is
    // the way to change it.
    Log("Has initialized.");
    return;
  }
  state.instance = CreateManagerObject();
  state.initialized = true;
  state.baseURL = assetBundleDirectoryURL;
  state.subDirectory.clear();
}

bool AssetBundleManager::Initialized() {
  const ManagerState& state = State();
  if (!state.initialized && state.baseURL.empty()) LogWarning("AssetBundleManager has not been Initialized.");
  return state.initialized;
}

const std::string& AssetBundleManager::AssetBundleDirectoryURL() { return State().baseURL; }
void AssetBundleManager::SetAssetBundleDirectoryURL(std::string_view url) { State().baseURL = url; }
const std::string& AssetBundleManager::AssetBundleSubDirectoryName() { return State().subDirectory; }
// Unlike SetSubDirectory this also works before Initialize, but the first Initialize call clears
// the value again.
void AssetBundleManager::SetAssetBundleSubDirectoryName(std::string_view name) { State().subDirectory = name; }

void AssetBundleManager::SetSubDirectory(std::string_view name) {
  if (!State().initialized) {
    Log("Not initialized.");
    return;
  }
  State().subDirectory = name;
}

// The bare flag, without the warning that Initialized() may log.
bool AssetBundleManager::IsInitialized() { return State().initialized; }

// Routines run on the manager's object. Should that object have been destroyed after all, a new one
// takes its place rather than the routine being lost.
AssetBundleManager* AssetBundleManager::RoutineOwner() {
  ManagerState& state = State();
  // An object already marked for destruction can still be reached through the reference, so a null
  // check alone would put routines on a dying owner. Only the instance is replaced below; the URL,
  // the sub-directory and the initialised flag stay as they are.
  if (AssetBundleManager* owner = state.instance.Get(); owner && !owner->isDestroying()) return owner;
  LogWarning("AssetBundleManager: its object was gone; creating it again");
  state.instance = CreateManagerObject();
  return state.instance.Get();
}

void AssetBundleManager::LoadAssetBundle(const std::vector<std::string>& names, AssetBundleLoaded handler) {
  if (!State().initialized) return;
  // The lambda keeps its own names and handler because the caller's may be gone when the delay
  // ends. Names are filtered against the loaded bundles inside Load, so a bundle loaded in the
  // meantime is skipped too.
  velmora::DelayMethod(*RoutineOwner(), 0.0f, [names, handler = std::move(handler)]() mutable {
    Load(std::move(names), std::move(handler));
  });
}

void AssetBundleManager::LoadAssetBundle(const std::string& name, AssetBundleLoaded handler) {
  LoadAssetBundle(std::vector<std::string>{name}, std::move(handler));
}

std::shared_ptr<AssetBundle> AssetBundleManager::LoadLocalAssetBundle(std::string_view name) {
  // RefuseUnsafeName has already logged the reason, so only the presence of an error matters here.
  if (RefuseUnsafeName(name)) return nullptr;
  return AssetBundle::LoadFromFile(velmora::FileSystem::DataDirectory() / "Android" / std::string(name));
}

void AssetBundleManager::Load(std::vector<std::string> names, AssetBundleLoaded handler) {
  Log("Load Start");
  names = RemoveAlreadyLoaded(names);
  if (!LocalPathOf(LoadURL("x"))) return StartRemoteLoad(std::move(names), std::move(handler));
  AssetBundleList loaded;
  for (const std::string& name : names) {
    std::optional<std::string> error = RefuseUnsafeName(name);
    if (!error) {
      // Can only add a log line; a missing manifest does not stop the load.
      CheckLocalManifest(name);
      error = LoadOne(name, loaded);
    }
    // The handler gets the error alone, without the bundles that were read before the failure.
    if (error) {
      if (handler) handler(std::nullopt, *error);
      return;
    }
  }
  // Holds only what this call read. If all the names were loaded beforehand, the list is empty and
  // the call still counts as a success.
  if (handler) handler(std::move(loaded), std::nullopt);
}

// Appends the bundle to the list on success and returns nothing; a returned text means failure and
// leaves the list unchanged.
std::optional<std::string> AssetBundleManager::LoadOne(const std::string& name, AssetBundleList& loaded) {
  std::string url = LoadURL(name);
  std::optional<std::filesystem::path> file = LocalPathOf(url);
  if (!file) return "Cannot load " + url + ": only local bundle files can be loaded";
  std::shared_ptr<AssetBundle> bundle = AssetBundle::LoadFromFile(*file);
  if (!bundle) return "Failed to load " + url;
  // Must come before the push_back, which moves the pointer away and leaves it null.
  Log("[" + bundle->name() + "] load success.");
  loaded.push_back(std::move(bundle));
  return std::nullopt;
}

// Reads the bundle's manifest only to report a missing one: for loading, the checksum is never handed
// on (bundles are not verified against it), and the version cache is the download path's business.
void AssetBundleManager::CheckLocalManifest(const std::string& bundleName) {
  const ManagerState& state = State();
  std::string url = state.baseURL + state.subDirectory + velmora::BundleManifest::FileNameFor(bundleName);
  std::optional<std::filesystem::path> file = LocalPathOf(url);
  if (!file) return;
  bool found = velmora::FileSystem::Exists(*file);
  std::optional<std::string> text = found ? velmora::FileSystem::ReadText(*file) : std::nullopt;
  // A missing file, unreadable text and text without a usable CRC all end in the same log line.
  if (!text || !velmora::BundleManifest::ParseCrc(*text)) Log(bundleName + ".manifest has not found.");
}

// The base URL and the name joined as a file path: no sub-directory here.
std::string AssetBundleManager::LoadURL(std::string_view name) {
  std::string url = State().baseURL;
  // An empty base gets no slash, so the name stays a relative path instead of pointing at the file
  // system root.
  if (!url.empty() && url.back() != '/') url += '/';
  return url + std::string(name);
}

std::optional<std::filesystem::path> AssetBundleManager::LocalPathOf(std::string_view url) {
  constexpr std::string_view kFileScheme = "file://";
  if (url.starts_with(kFileScheme)) url.remove_prefix(kFileScheme.size());
  else if (url.find("://") != std::string_view::npos) return std::nullopt;
  // Without a "?" find returns npos, and substr then keeps the whole text.
  url = url.substr(0, url.find('?'));
  if (url.empty()) return std::nullopt;
  return std::filesystem::path(url);
}

std::shared_ptr<AssetBundle> AssetBundleManager::GetAssetBundle(std::string_view name) {
  for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
    if (bundle->name() == name) return bundle;
  }
  LogNotLoaded(name);
  return nullptr;
}

AssetBundleManager::AssetBundleList AssetBundleManager::GetAssetBundles(const std::vector<std::string>& names) {
  AssetBundleList found;
  for (const std::string& name : names) {
    if (auto bundle = GetAssetBundle(name)) found.push_back(std::move(bundle));
  }
  return found;
}

namespace {
// The first loaded bundle of that name, without a log line.
std::shared_ptr<AssetBundle> FindLoaded(std::string_view name) {
  // Silent because the callers differ: GetAsset and Contains log their own line with the asset
  // name, while GetAssetAsync and Unload skip a missing bundle without one.
  for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
    if (bundle->name() == name) return bundle;
  }
  return nullptr;
}
}  // namespace

Asset AssetBundleManager::GetAsset(std::string_view bundleName, std::string_view assetName) {
  if (!State().initialized) return {};
  std::shared_ptr<AssetBundle> bundle = FindLoaded(bundleName);
  if (!bundle) {
    LogCouldNotLoad(bundleName, assetName);
    return {};
  }
  return bundle->LoadAsset(assetName);
}

void AssetBundleManager::GetAssetAsync(std::string_view bundleName, std::string_view assetName,
                                       AsyncUntypedAssetLoaded handler) {
  if (!State().initialized) return;
  std::shared_ptr<AssetBundle> bundle = FindLoaded(bundleName);
  if (!bundle) {
    // Runs before GetAssetAsync returns, whereas a found bundle answers later, so callers must be
    // ready for either order.
    if (handler) handler(Asset{});
    return;
  }
  // The bundle is held, not looked up again: unloaded in between, it simply hands out nothing.
  velmora::DelayMethod(*RoutineOwner(), 0.0f,
                       [bundle = std::move(bundle), name = std::string(assetName), handler = std::move(handler)] {
                         Asset asset = bundle->LoadAsset(name);
                         if (handler) handler(std::move(asset));
                       });
}

AssetBundleManager::AssetBundleList AssetBundleManager::GetAllLoadedAssetBundles() {
  return AssetBundle::GetAllLoadedAssetBundles();
}

// An empty vector means initialised with nothing loaded; no value means not initialised.
std::optional<std::vector<std::string>> AssetBundleManager::GetAllLoadedAssetBundleNames() {
  if (!State().initialized) return std::nullopt;
  std::vector<std::string> names;
  for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) names.push_back(bundle->name());
  return names;
}

bool AssetBundleManager::Contains(std::string_view bundleName, std::string_view assetName) {
  if (!State().initialized) return false;
  std::shared_ptr<AssetBundle> bundle = FindLoaded(bundleName);
  if (!bundle) {
    LogCouldNotLoad(bundleName, assetName);
    return false;
  }
  return bundle->Contains(assetName);
}

void AssetBundleManager::Unload(bool unloadAllLoadedObjects) {
  if (!State().initialized) return;
  AssetBundle::UnloadAllAssetBundles(unloadAllLoadedObjects);
}

void AssetBundleManager::Unload(bool unloadAllLoadedObjects, const std::vector<std::string>& bundleNames) {
  if (!State().initialized) return;
  for (const std::string& name : bundleNames) {
    // The search is finished before Unload runs, so no list is being walked while bundles go away,
    // and the local pointer keeps the bundle object alive during the call.
    if (auto bundle = FindLoaded(name)) bundle->Unload(unloadAllLoadedObjects);
  }
}

void AssetBundleManager::Unload(const std::vector<std::string>& bundleNames) { Unload(false, bundleNames); }

std::vector<std::string> AssetBundleManager::RemoveAlreadyLoaded(const std::vector<std::string>& names) {
  std::vector<std::string> remaining = names;
  for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
    // Each loaded bundle takes out at most one entry: with "a" loaded, the names a, b, a become b,
    // a.
    auto it = std::find(remaining.begin(), remaining.end(), bundle->name());
    if (it != remaining.end()) remaining.erase(it);
  }
  return remaining;
}

void AssetBundleManager::ResetForTesting() {
  AssetBundle::UnloadAllAssetBundles(true);
  ManagerState& state = State();
  // Has to precede the state reset below, which drops the only reference held here to the manager.
  if (AssetBundleManager* manager = state.instance.Get()) velmora::GameObject::Destroy(manager->gameObject());
  state = ManagerState{};
  SetTitleSceneUnloader(nullptr);
  ResetInstance();
}

}  // namespace ZB2
