#pragma once
// One bundle fetched through the download cache: a cached copy of that cache name and version hash is
// used as it is; otherwise the bundle is downloaded to a temporary file, checked (its CRC-32 against
// the expected one when that is not 0, that it opens as a bundle and that every entry reads back whole
// within the size limits) and only then moved into the cache. A failed transfer or check leaves the
// cache as it was, folders included, and ends with an error text.
//
// The transfer advances with WebRequest::PollAll(); Update() (once a frame) notices its end.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/asset_bundle.h"

namespace velmora {

class WebRequest;

class BundleRequest {
 public:
  struct Params {
    std::string url;
    std::string cacheName;    // sub-directory + bundle name
    std::string versionHash;  // hex digits
    std::string bundleName;   // a plain file name; the loaded bundle's name
    std::uint32_t expectedCrc = 0;  // 0: not checked
    bool replaceCached = false;     // ignore a cached copy (a newer version exists)
    long totalTimeoutMs = 0;        // the transfer's whole time limit; 0: the defaults'
  };

  // Starts at once. It may be done right away: from the cache, or with an error (unsafe name, bad URL).
  static std::shared_ptr<BundleRequest> Send(Params params);
  ~BundleRequest();

  void Update();
  bool isDone() const { return done_; }
  // Empty while running and after success.
  const std::string& error() const { return error_; }
  bool fromCache() const { return fromCache_; }
  std::uint64_t downloadedBytes() const;
  // The announced size of the download; empty before the headers or when not announced.
  std::optional<std::uint64_t> contentLength() const;
  // The cached file once done without error.
  const std::optional<std::filesystem::path>& cachedFile() const { return cachedFile_; }
  // Makes the cached file a loaded bundle. Empty, with error() set, when it cannot be opened (a damaged
  // cached copy is then dropped from the cache so the next request fetches it again).
  std::shared_ptr<AssetBundle> TakeBundle();

 private:
  explicit BundleRequest(Params params) : params_(std::move(params)) {}
  void Start();
  void Fail(std::string error);
  void FinishDownload();
  std::optional<std::string> Verify(const std::filesystem::path& file) const;

  Params params_;
  std::shared_ptr<WebRequest> transfer_;
  std::optional<std::filesystem::path> temporary_;
  std::optional<std::filesystem::path> cachedFile_;
  bool done_ = false;
  bool fromCache_ = false;
  std::string error_;
};

}  // namespace velmora
