// The remote side of the asset bundle manager: downloads through the download cache, loading by web
// URL, the size and update checks, and the version cache in stored preferences. Every routine is a
// chain of steps on the manager's object, one wait per frame, so the frame loop never blocks.

#include <algorithm>
#include <chrono>

#include "assets/asset_bundle_manager.h"
#include "assets/bundle_download_cache.h"
#include "assets/bundle_request.h"
#include "platform/bundle_manifest.h"
#include "platform/crc32.h"
#include "platform/delay.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/web_request.h"

namespace ZB2 {

using velmora::BundleDownloadCache;
using velmora::BundleRequest;
using velmora::Preferences;
using velmora::WebRequest;
using velmora::Debug::Log;
using velmora::Debug::LogWarning;

namespace {

// Returning a reference to the one slot lets SetTitleSceneUnloader assign to it and GetCRC test
// and call it. It is empty until set.
std::function<void()>& TitleSceneUnloader() {
  static std::function<void()> unloader;
  return unloader;
}

std::string VersionCacheKey(std::string_view bundleName) {
  return AssetBundleManager::kVersionCacheKeyPrefix + std::string(bundleName);
}

void LogManifestNotFound(std::string_view bundleName) { Log(std::string(bundleName) + ".manifest has not found."); }

std::string RefusedName(std::string_view name) {
  return "Refused the bundle name \"" + std::string(name) + "\": it must be a plain file name";
}

// Requests report success as an empty string while handlers expect none; this turns one into the
// other.
std::optional<std::string> ErrorOrNone(const std::string& error) {
  if (error.empty()) return std::nullopt;
  return error;
}

// The manifest CRC of a finished GET; empty (with the "has not found" line) when the request failed or
// the manifest has no valid "CRC: " line.
std::optional<std::uint32_t> ManifestCrc(const WebRequest& request, std::string_view bundleName) {
  std::optional<std::uint32_t> crc;
  if (request.error().empty()) crc = velmora::BundleManifest::ParseCrc(request.text());
  else Log("The manifest of " + std::string(bundleName) + " could not be fetched: " + request.error());
  if (!crc) LogManifestNotFound(bundleName);
  return crc;
}

using Clock = std::chrono::steady_clock;

// Manifest GETs and size HEADs carry a few bytes: whatever the defaults allow a bundle, they end within
// half a minute, so a trickling server cannot hold a routine for long.
WebRequest::Limits ShortRequestLimits() {
  constexpr long kMaxShortRequestMs = 30L * 1000L;
  WebRequest::Limits limits = WebRequest::DefaultLimits();
  limits.totalTimeoutMs =
      limits.totalTimeoutMs > 0 ? std::min(limits.totalTimeoutMs, kMaxShortRequestMs) : kMaxShortRequestMs;
  return limits;
}

// One time limit per bundle, for its manifest and its transfer together: the whole-transfer limit of the
// defaults, counted from the bundle's first request. (0 in the defaults: no limit.)
std::optional<Clock::time_point> BundleDeadline() {
  const long totalMs = WebRequest::DefaultLimits().totalTimeoutMs;
  if (totalMs <= 0) return std::nullopt;
  return Clock::now() + std::chrono::milliseconds(totalMs);
}

// What is left of the bundle's time for its next request, at least 1 ms (0 would mean no limit at all).
long RemainingMs(const std::optional<Clock::time_point>& deadline, long limitMs) {
  if (!deadline) return limitMs;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - Clock::now()).count();
  const long remaining = static_cast<long>(std::max<long long>(1, left));
  return limitMs > 0 ? std::min(limitMs, remaining) : remaining;
}

// A manifest is a little text, so a server cannot make us hold more than that. (Not for HEAD: the size
// cap is also checked against the announced length, which for a HEAD is the bundle's.)
std::shared_ptr<WebRequest> SendManifestRequest(std::string url,
                                                const std::optional<Clock::time_point>& deadline = std::nullopt) {
  constexpr std::uint64_t kMaxManifestBytes = 64u * 1024u;
  auto request = WebRequest::Get(std::move(url));
  WebRequest::Limits limits = ShortRequestLimits();
  limits.totalTimeoutMs = RemainingMs(deadline, limits.totalTimeoutMs);
  limits.maxBodyBytes = std::min(limits.maxBodyBytes, kMaxManifestBytes);
  request->SetLimits(limits);
  request->Send();
  return request;
}

// The server answered (2xx) in full yet no CRC could be read: a manifest that is there but unusable,
// unlike one that is missing, unreachable or cut off by its time limit.
bool AnsweredWithoutCrc(const WebRequest& request, std::optional<std::uint32_t> crc) {
  return !crc && request.error().empty() && request.responseCode() >= 200 && request.responseCode() < 300;
}

// Why the manifest gave no CRC to check a download by, as the refusal says it.
std::string WhyNoCrc(const WebRequest& request, bool malformed) {
  if (malformed) return "its manifest has no valid \"CRC: \" line";
  const std::string& error = request.error();
  if (error.find("timed out") != std::string::npos || error.find("Timeout") != std::string::npos) {
    return "its manifest request timed out (" + error + ")";
  }
  if (!error.empty()) return "its manifest could not be fetched (" + error + ")";
  return "its manifest was not found (HTTP " + std::to_string(request.responseCode()) + ")";
}

// Whether the version cache holds an entry for the bundle that differs from `crc`.
bool DiffersFromVersionCache(std::string_view bundleName, std::uint32_t crc) {
  std::string key = VersionCacheKey(bundleName);
  Preferences& store = Preferences::Current();
  // A bundle without an entry does not count as different, so its first download is no update. The
  // CRC is compared as decimal text, the form UpdateCRC stores: a CRC of 255 matches the entry
  // "255".
  return store.HasKey(key) && store.GetString(key) != std::to_string(crc);
}

// Whether what the download would give differs from `crc`: by the version cache entry, or, when there is
// none (the preferences were lost) but a copy is cached, by that copy's own checksum, so an old copy is
// neither taken for the new version nor recorded as it.
bool DiffersFromWhatWeHave(std::string_view bundleName, std::string_view cacheName, std::uint32_t crc) {
  if (Preferences::Current().HasKey(VersionCacheKey(bundleName))) return DiffersFromVersionCache(bundleName, crc);
  std::optional<std::filesystem::path> cached =
      BundleDownloadCache::CachedFile(cacheName, AssetBundleManager::kVersionHash, bundleName);
  if (!cached) return false;
  std::optional<std::uint32_t> cachedCrc = velmora::Crc32::OfFile(*cached);
  return !cachedCrc || *cachedCrc != crc;
}

}  // namespace

// Shared by the steps of one DownloadAssetBundle call; the shared_ptr held by the closures keeps
// it alive from frame to frame until the chain ends.
struct AssetBundleManager::DownloadState {
  std::vector<std::string> names;
  bool autoLoadAssetBundle = true;
  bool updateFlag = false;
  AssetBundleDownloadProgress handler;
  std::size_t fileIndex = 0;
  // The latest Content-Length seen while polling, not a sum over the bundles: after lengths of 10,
  // 20 and 30 the completing report says 30 of 30.
  std::uint64_t byteCount = 0;

  // fileIndex counts in the list left by RemoveAlreadyLoaded, not in the caller's: three different
  // names with one loaded already complete with index 2.
  void Report(std::uint64_t received, std::uint64_t total, bool completed, std::optional<std::string> error) const {
    if (handler) handler(received, total, static_cast<int>(fileIndex), completed, std::move(error));
  }
};

struct AssetBundleManager::SizeState {
  std::vector<std::string> names;
  AssetBundleDownloadFileSize handler;
  std::size_t index = 0;
  std::uint64_t bytes = 0;
};

struct AssetBundleManager::LoadState {
  std::vector<std::string> names;
  AssetBundleLoaded handler;
  std::size_t index = 0;
  AssetBundleList loaded;
};

void AssetBundleManager::SetTitleSceneUnloader(std::function<void()> unloader) {
  TitleSceneUnloader() = std::move(unloader);
}

// WhenDone merely looks at isDone(), so its waits depend on this poll to make progress.
void AssetBundleManager::Update() { WebRequest::PollAll(); }

void AssetBundleManager::NextFrame(std::function<void()> step) {
  // The owner is looked up for each step, so a step goes onto the object that exists now rather
  // than one remembered from the start of the chain.
  velmora::DelayMethod(*RoutineOwner(), 0.0f, std::move(step));
}

namespace {
// Runs `then` once the request is done, checking once a frame.
void WhenDone(std::shared_ptr<WebRequest> request, std::function<void()> then, void (*nextFrame)(std::function<void()>)) {
  // A request that is done already runs its step at once, in the same frame. The nextFrame pointer
  // is passed in because NextFrame is a private member that this free function cannot name.
  if (request->isDone()) return then();
  nextFrame([request = std::move(request), then = std::move(then), nextFrame]() mutable {
    WhenDone(std::move(request), std::move(then), nextFrame);
  });
}
}  // namespace

std::string AssetBundleManager::SetTimestamp(std::string_view url) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return SetTimestamp(url, local);
}

std::string AssetBundleManager::SetTimestamp(std::string_view url, const std::tm& localTime) {
  char stamp[32] = {};
  std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &localTime);
  std::string out(url);
  // An existing query is continued with "&": "a?v=1" becomes "a?v=1&t=..." while "a" becomes
  // "a?t=...". The stamp has 14 digits for a four-digit year, well inside the buffer.
  out += out.find('?') != std::string::npos ? '&' : '?';
  return out + "t=" + stamp;
}

std::string AssetBundleManager::BundleURL(std::string_view name) {
  // Nothing is inserted between the parts, so the base URL and a non-empty sub-directory must end
  // in their own slash: "h/", "v/" and "ui" give "h/v/ui".
  return AssetBundleDirectoryURL() + AssetBundleSubDirectoryName() + std::string(name);
}

std::string AssetBundleManager::ManifestURL(std::string_view name) {
  return BundleURL(velmora::BundleManifest::FileNameFor(name));
}

std::string AssetBundleManager::CacheName(std::string_view name) {
  return AssetBundleSubDirectoryName() + std::string(name);
}

// Reads the bundle's manifest and compares its CRC with what we have. Nothing is unloaded or replaced
// here: an update takes effect only once its download has been checked (WatchDownload).
void AssetBundleManager::GetCRC(const std::string& bundleName, const std::string& manifestURL,
                                std::optional<std::chrono::steady_clock::time_point> deadline,
                                std::function<void(ManifestCheck)> then) {
  auto request = SendManifestRequest(SetTimestamp(manifestURL), deadline);
  WhenDone(
      request,
      [request, bundleName, then = std::move(then)] {
        ManifestCheck check;
        std::optional<std::uint32_t> crc = ManifestCrc(*request, bundleName);
        if (crc) {
          check.crc = *crc;
          check.changed = DiffersFromWhatWeHave(bundleName, CacheName(bundleName), *crc);
        }
        check.malformed = AnsweredWithoutCrc(*request, crc);
        if (!crc) check.noCrcReason = WhyNoCrc(*request, check.malformed);
        then(check);
      },
      &NextFrame);
}

void AssetBundleManager::RecordVersion(const std::string& bundleName, std::uint32_t crc) {
  std::string key = VersionCacheKey(bundleName);
  std::string text = std::to_string(crc);
  Preferences& store = Preferences::Current();
  if (store.HasKey(key) && store.GetString(key) == text) return;
  store.SetString(key, text);
  if (!store.Save()) LogWarning("The version cache entry " + key + " could not be saved");
}

// A download is kept only once checked against its manifest's CRC: without one (no manifest, a failed or
// timed-out request, no CRC line) nothing is downloaded, and a copy already cached is still served.
std::optional<std::string> AssetBundleManager::RefuseUncheckable(const std::string& name, const ManifestCheck& check) {
  if (check.crc != 0 || velmora::BundleDownloadCache::CachedFile(CacheName(name), kVersionHash, name)) {
    return std::nullopt;
  }
  const std::string refusal = "Refused to download " + name + ": " + check.noCrcReason;
  LogWarning(refusal);
  return refusal;
}

void AssetBundleManager::DownloadAssetBundle(const std::vector<std::string>& names, bool updateFlag,
                                             AssetBundleDownloadProgress handler) {
  DownloadAssetBundle(names, true, updateFlag, std::move(handler));
}

void AssetBundleManager::DownloadAssetBundle(const std::string& name, bool updateFlag,
                                             AssetBundleDownloadProgress handler) {
  DownloadAssetBundle(std::vector<std::string>{name}, true, updateFlag, std::move(handler));
}

void AssetBundleManager::DownloadAssetBundle(const std::vector<std::string>& names, bool autoLoadAssetBundle,
                                             bool updateFlag, AssetBundleDownloadProgress handler) {
  if (!IsInitialized()) return;
  auto state = std::make_shared<DownloadState>();
  state->names = names;
  state->autoLoadAssetBundle = autoLoadAssetBundle;
  state->updateFlag = updateFlag;
  state->handler = std::move(handler);
  NextFrame([state] {
    Log("Download Start");
    state->names = RemoveAlreadyLoaded(state->names);
    Download(state);
  });
}

// One bundle per call, by file index; the next one once this one's version cache entry is written.
void AssetBundleManager::Download(std::shared_ptr<DownloadState> state) {
  if (state->fileIndex == state->names.size()) {
    state->Report(state->byteCount, state->byteCount, true, std::nullopt);
    return;
  }
  const std::string name = state->names[state->fileIndex];
  if (!BundleDownloadCache::IsSafeBundleName(name)) {
    LogWarning(RefusedName(name));
    return state->Report(0, 0, false, RefusedName(name));
  }
  std::string url = SetTimestamp(BundleURL(name));
  const auto deadline = BundleDeadline();
  GetCRC(name, ManifestURL(name), deadline, [state, name, url, deadline](ManifestCheck check) {
    if (std::optional<std::string> refused = RefuseUncheckable(name, check)) {
      return state->Report(0, 0, false, *refused);
    }
    auto request = BundleRequest::Send({url, CacheName(name), kVersionHash, name, check.crc,
                                        check.changed && state->updateFlag,
                                        RemainingMs(deadline, WebRequest::DefaultLimits().totalTimeoutMs)});
    if (request->isDone() && !request->error().empty()) {
      LogWarning("Download of " + name + " failed: " + request->error());
      return state->Report(0, 0, false, request->error());
    }
    WatchDownload(state, check, std::move(request));
  });
}

void AssetBundleManager::WatchDownload(std::shared_ptr<DownloadState> state, ManifestCheck check,
                                       std::shared_ptr<BundleRequest> request) {
  request->Update();
  if (!request->isDone()) {
    state->byteCount = 0;
    if (std::optional<std::uint64_t> length = request->contentLength()) {
      state->byteCount = *length;
      state->Report(request->downloadedBytes(), *length, false, ErrorOrNone(request->error()));
    }
    NextFrame([state, check, request] { WatchDownload(state, check, request); });
    return;
  }
  if (request->error().empty()) {
    // The new version is checked and cached: only now do the loaded bundles make way for it, so a failed
    // update leaves the game with the bundles it had.
    if (check.changed && state->updateFlag && TitleSceneUnloader()) TitleSceneUnloader()();
    if (state->autoLoadAssetBundle) request->TakeBundle();
  }
  if (!request->error().empty()) {
    LogWarning("Download of " + state->names[state->fileIndex] + " failed: " + request->error());
    return state->Report(request->downloadedBytes(), state->byteCount, false, request->error());
  }
  auto next = [state] {
    ++state->fileIndex;
    Download(state);
  };
  // An old cached copy kept without updating must not be recorded as the new version.
  if (request->fromCache() && check.changed) return next();
  // A copy that matches the manifest is recorded as exactly that version: fetching the manifest again
  // could find a newer one, and the copy we hold would pass for it. A cached copy served without a
  // manifest was checked against nothing now, so nothing is recorded for it.
  if (check.crc != 0) RecordVersion(state->names[state->fileIndex], check.crc);
  next();
}

void AssetBundleManager::StartRemoteLoad(std::vector<std::string> names, AssetBundleLoaded handler) {
  auto state = std::make_shared<LoadState>();
  state->names = std::move(names);
  state->handler = std::move(handler);
  LoadRemote(state);
}

void AssetBundleManager::LoadRemote(std::shared_ptr<LoadState> state) {
  if (state->index == state->names.size()) {
    if (state->handler) state->handler(std::move(state->loaded), std::nullopt);
    return;
  }
  const std::string name = state->names[state->index];
  if (!BundleDownloadCache::IsSafeBundleName(name)) return FailLoad(state, RefusedName(name));
  const auto deadline = BundleDeadline();
  // The manifest beside the bundle the load fetches.
  GetCRC(name, LoadURL(velmora::BundleManifest::FileNameFor(name)), deadline, [state, name, deadline](ManifestCheck check) {
    if (std::optional<std::string> refused = RefuseUncheckable(name, check)) return FailLoad(state, *refused);
    WatchLoad(state, BundleRequest::Send({LoadURL(name), CacheName(name), kVersionHash, name, check.crc, false,
                                          RemainingMs(deadline, WebRequest::DefaultLimits().totalTimeoutMs)}));
  });
}

void AssetBundleManager::WatchLoad(std::shared_ptr<LoadState> state, std::shared_ptr<BundleRequest> request) {
  request->Update();
  if (!request->isDone()) return NextFrame([state, request] { WatchLoad(state, request); });
  // Null covers a failed transfer as well as a failed take, so both reach FailLoad.
  std::shared_ptr<AssetBundle> bundle = request->error().empty() ? request->TakeBundle() : nullptr;
  if (!bundle) return FailLoad(state, request->error());
  Log("[" + bundle->name() + "] load success.");
  state->loaded.push_back(std::move(bundle));
  ++state->index;
  LoadRemote(state);
}

// The index must still point at the failing name, which is why WatchLoad advances it after
// success. Bundles loaded earlier in the run are not passed to the handler, and no further step is
// queued.
void AssetBundleManager::FailLoad(const std::shared_ptr<LoadState>& state, const std::string& error) {
  LogWarning("Load of " + state->names[state->index] + " failed: " + error);
  if (state->handler) state->handler(std::nullopt, error);
}

void AssetBundleManager::GetDownloadFileSize(const std::vector<std::string>& names, AssetBundleDownloadFileSize handler) {
  if (!Initialized()) return;
  auto state = std::make_shared<SizeState>();
  state->names = names;
  state->handler = std::move(handler);
  NextFrame([state] {
    state->names = RemoveAlreadyLoaded(state->names);
    GetDownloadFileSizeRoutine(state);
  });
}

void AssetBundleManager::GetDownloadFileSize(const std::string& name, AssetBundleDownloadFileSize handler) {
  GetDownloadFileSize(std::vector<std::string>{name}, std::move(handler));
}

void AssetBundleManager::GetDownloadFileSizeRoutine(std::shared_ptr<SizeState> state) {
  if (state->index == state->names.size()) {
    // The error is none even after failed requests; those show in the log and in a sum restarted
    // from 0.
    if (state->handler) state->handler(state->bytes, std::nullopt);
    return;
  }
  AddLength(state, state->names[state->index], [state] {
    ++state->index;
    GetDownloadFileSizeRoutine(state);
  });
}

// HEAD of the time-stamped bundle URL: its Content-Length joins the sum; a failure restarts the sum.
void AssetBundleManager::AddLength(std::shared_ptr<SizeState> state, const std::string& name,
                                   std::function<void()> then) {
  if (!BundleDownloadCache::IsSafeBundleName(name)) {
    Log("Error While Getting Length: " + RefusedName(name));
    state->bytes = 0;
    return then();
  }
  auto request = WebRequest::Head(SetTimestamp(BundleURL(name)));
  request->SetLimits(ShortRequestLimits());
  request->Send();
  WhenDone(
      request,
      [state, request, then = std::move(then)] {
        if (!request->error().empty()) {
          Log("Error While Getting Length: " + request->error());
          state->bytes = 0;
        } else if (std::optional<std::uint64_t> length = request->contentLength()) {
          state->bytes += *length;
        } else {
          LogWarning("No Content-Length for " + request->url());
        }
        then();
      },
      &NextFrame);
}

void AssetBundleManager::CheckUpdateAndGetFileSize(const std::vector<std::string>& names,
                                                   AssetBundleCheckUpdateAndGetFileSize handler) {
  if (!Initialized()) return;
  auto state = std::make_shared<SizeState>();
  state->names = names;
  state->handler = std::move(handler);
  // RemoveAlreadyLoaded is not applied, so loaded bundles are checked for updates as well.
  NextFrame([state] { CheckUpdateAndGetFileSizeRoutine(state); });
}

void AssetBundleManager::CheckUpdateAndGetFileSize(const std::string& name,
                                                   AssetBundleCheckUpdateAndGetFileSize handler) {
  CheckUpdateAndGetFileSize(std::vector<std::string>{name}, std::move(handler));
}

void AssetBundleManager::CheckUpdateAndGetFileSizeRoutine(std::shared_ptr<SizeState> state) {
  if (state->index == state->names.size()) {
    if (state->handler) state->handler(state->bytes, std::nullopt);
    return;
  }
  const std::string name = state->names[state->index];
  auto next = [state] {
    ++state->index;
    CheckUpdateAndGetFileSizeRoutine(state);
  };
  auto request = SendManifestRequest(ManifestURL(name));
  WhenDone(
      request,
      [state, request, name, next] {
        std::optional<std::uint32_t> crc = ManifestCrc(*request, name);
        // With stored entries of 5 for both a and b, and manifests giving 7 and 5, only a's size
        // is added. A bundle without a readable manifest adds nothing and the routine moves on.
        if (crc && DiffersFromVersionCache(name, *crc)) return AddLength(state, name, next);
        next();
      },
      &NextFrame);
}

}  // namespace ZB2
