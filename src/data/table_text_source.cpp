/*
 * Passes requests for table text to functions plugged in at run time and logs each request that
 * comes back without text. The setters, the requests and Reset all work on one shared Fetches
 * value, so the functions must be plugged in before the tables load.
 */
#include "data/table_text_source.h"

#include <utility>

#include "platform/log.h"

namespace velmora {
namespace {

struct Fetches {
  TableTextSource::BundleTextFetch bundle;
  TableTextSource::ResourceTextFetch resource;
  std::function<void()> release;
};

// The static is created on the first call, so a setter may run during the start-up of another file
// and still find it ready.
Fetches& CurrentFetches() {
  static Fetches fetches;
  return fetches;
}

}  // namespace

void TableTextSource::SetBundleTextFetch(BundleTextFetch fetch) { CurrentFetches().bundle = std::move(fetch); }

void TableTextSource::SetResourceTextFetch(ResourceTextFetch fetch) { CurrentFetches().resource = std::move(fetch); }

void TableTextSource::SetReleaseUnusedResources(std::function<void()> release) {
  CurrentFetches().release = std::move(release);
}

void TableTextSource::Reset() { CurrentFetches() = Fetches{}; }

std::optional<std::string> TableTextSource::BundleText(std::string_view bundle, std::string_view asset) {
  const auto& fetch = CurrentFetches().bundle;
  // Calling an empty std::function would throw, so an unplugged fetch is turned into a missing
  // text. A text that is found but empty is returned without a log line.
  std::optional<std::string> text = fetch ? fetch(bundle, asset) : std::nullopt;
  if (!text) {
    Debug::LogError("Text table \"" + std::string(asset) + "\" could not be read from " + std::string(bundle) + ".");
  }
  return text;
}

std::optional<std::string> TableTextSource::ResourceText(std::string_view path) {
  const auto& fetch = CurrentFetches().resource;
  std::optional<std::string> text = fetch ? fetch(path) : std::nullopt;
  if (!text) Debug::LogError("Text resource \"" + std::string(path) + "\" could not be read.");
  return text;
}

void TableTextSource::ReleaseUnusedResources() {
  if (CurrentFetches().release) CurrentFetches().release();
}

}  // namespace velmora
