#pragma once
// Where the tables' text comes from. The tables are text assets in the asset bundles, and the
// tutorial story is a built-in resource. The program plugs the engine's fetches in at start-up
// (InstallDataEngineHooks in data_engine_hooks.h); tests plug in their own text. Until a
// fetch is plugged in, it finds nothing.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class TableTextSource {
 public:
  using BundleTextFetch = std::function<std::optional<std::string>(std::string_view bundle, std::string_view asset)>;
  using ResourceTextFetch = std::function<std::optional<std::string>(std::string_view path)>;

  static void SetBundleTextFetch(BundleTextFetch fetch);
  static void SetResourceTextFetch(ResourceTextFetch fetch);
  // Called after the tutorial has been read, to let go of resources nobody holds any more.
  static void SetReleaseUnusedResources(std::function<void()> release);
  // Unplugs everything.
  static void Reset();

  // The text of a table asset, or empty with a log line naming the bundle and asset.
  static std::optional<std::string> BundleText(std::string_view bundle, std::string_view asset);
  // The text of a built-in resource, or empty with a log line naming the path.
  static std::optional<std::string> ResourceText(std::string_view path);
  static void ReleaseUnusedResources();
};

}  // namespace velmora
