/*
 * Carries one bundle from request to usable file, keeping its progress in the transfer, the
 * temporary path, the cached path and the done flag. Start either ends at once with a cached copy
 * or an error, or hands a temporary file to a web transfer. Update waits for that transfer, and
 * FinishDownload checks the file before it is committed to the cache. Failures up to that point go
 * through Fail, which leaves an error text and no cached path. TakeBundle comes last and returns
 * null until the request is done.
 */
#include "assets/bundle_request.h"

#include <system_error>

#include "assets/bundle_download_cache.h"
#include "platform/crc32.h"
#include "platform/log.h"
#include "platform/web_request.h"

namespace velmora {

std::shared_ptr<BundleRequest> BundleRequest::Send(Params params) {
  std::shared_ptr<BundleRequest> request(new BundleRequest(std::move(params)));
  request->Start();
  return request;
}

BundleRequest::~BundleRequest() {
  transfer_.reset();  // stops a running transfer before its file goes
  // Still set only when the request is dropped before it ended; both the commit and Fail clear it.
  if (temporary_) BundleDownloadCache::Discard(*temporary_);
}

void BundleRequest::Start() {
  if (!BundleDownloadCache::IsSafeBundleName(params_.bundleName)) {
    return Fail("Refused the bundle name \"" + params_.bundleName + "\": it must be a plain file name");
  }
  // When replacing, the old copy stays on disk until Commit, so a failed download does not lose
  // it.
  if (!params_.replaceCached) {
    cachedFile_ = BundleDownloadCache::CachedFile(params_.cacheName, params_.versionHash, params_.bundleName);
    if (cachedFile_) {
      fromCache_ = true;
      done_ = true;
      return;
    }
  }
  temporary_ = BundleDownloadCache::TemporaryFile(params_.cacheName, params_.versionHash, params_.bundleName);
  if (!temporary_) return Fail("Cannot prepare the download cache for " + params_.bundleName);
  transfer_ = WebRequest::DownloadToFile(params_.url, *temporary_);
  if (params_.totalTimeoutMs > 0) {
    // Starts from the defaults so that the other limits keep their values.
    WebRequest::Limits limits = WebRequest::DefaultLimits();
    limits.totalTimeoutMs = params_.totalTimeoutMs;
    transfer_->SetLimits(limits);
  }
  transfer_->Send();
  if (transfer_->isDone()) Update();  // refused before it started
}

void BundleRequest::Update() {
  if (done_ || !transfer_ || !transfer_->isDone()) return;
  if (!transfer_->error().empty()) return Fail(transfer_->error());
  FinishDownload();
}

void BundleRequest::FinishDownload() {
  if (std::optional<std::string> problem = Verify(*temporary_)) return Fail(*problem);
  cachedFile_ = BundleDownloadCache::Commit(*temporary_, params_.cacheName, params_.versionHash, params_.bundleName);
  // Cleared before the check below, so that Fail does not discard the path a second time.
  temporary_.reset();  // moved, or removed by Commit
  if (!cachedFile_) return Fail("Cannot store " + params_.bundleName + " in the download cache");
  done_ = true;
}

std::optional<std::string> BundleRequest::Verify(const std::filesystem::path& file) const {
  if (params_.expectedCrc != 0) {
    std::optional<std::uint32_t> crc = Crc32::OfFile(file);
    if (!crc) return "Cannot read the download of " + params_.bundleName;
    if (*crc != params_.expectedCrc) {
      return "CRC mismatch for " + params_.bundleName + ": the manifest says " + std::to_string(params_.expectedCrc) +
             ", the download has " + std::to_string(*crc);
    }
  }
  std::shared_ptr<AssetBundle> bundle = AssetBundle::Open(file);
  if (!bundle) return "The download of " + params_.bundleName + " is not a valid bundle";
  // Opening reads only the directory; a bomb or a damaged entry shows only when the entries are read.
  if (std::optional<std::string> problem = bundle->VerifyContents()) {
    return "The download of " + params_.bundleName + " is not a valid bundle: " + *problem;
  }
  return std::nullopt;
}

// The text is taken by value, so it outlives the transfer that Update read it from. The transfer
// goes first because it writes to the file being discarded.
void BundleRequest::Fail(std::string error) {
  transfer_.reset();
  if (temporary_) {
    BundleDownloadCache::Discard(*temporary_);
    temporary_.reset();
  }
  cachedFile_.reset();
  error_ = std::move(error);
  done_ = true;
}

// Zero for a cached copy and after a failure, as neither holds a transfer; a successful one is
// kept and still answers.
std::uint64_t BundleRequest::downloadedBytes() const { return transfer_ ? transfer_->downloadedBytes() : 0; }

std::optional<std::uint64_t> BundleRequest::contentLength() const {
  return transfer_ ? transfer_->contentLength() : std::nullopt;
}

std::shared_ptr<AssetBundle> BundleRequest::TakeBundle() {
  if (!done_ || !cachedFile_) return nullptr;
  std::shared_ptr<AssetBundle> bundle = AssetBundle::LoadFromFile(*cachedFile_);
  if (bundle) return bundle;
  error_ = "Failed to load " + params_.bundleName + " from the download cache";
  // A fresh download already opened in Verify, so only a copy found in the cache is suspected. If
  // it still opens, loading failed for another reason and the copy stays.
  if (fromCache_ && !AssetBundle::Open(*cachedFile_)) {
    Debug::LogWarning("The cached copy of " + params_.bundleName + " is damaged; dropping it");
    BundleDownloadCache::ClearAllCachedVersions(params_.cacheName);
  }
  return nullptr;
}

}  // namespace velmora
