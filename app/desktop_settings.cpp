/*
 * Reads, checks and writes the window placement kept between desktop runs. The constructor fills
 * window_ from the file, the owner may replace it through SetWindow, and Save writes it back.
 * saved_ mirrors what the file is known to hold, which lets Save skip needless writes. Parse and
 * Serialize treat place and size as pairs, so a half-filled pair is neither read nor written.
 */
#include "desktop_settings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <system_error>

#include "platform/file_system.h"
#include "platform/log.h"

namespace velmora {
namespace {

using nlohmann::json;

// Far beyond any desktop, small enough that sums of places and sizes never overflow.
constexpr long kLimit = 1'000'000;

// A missing key gives nothing silently, while a wrong type or a value out of range is logged and
// dropped. For example 600.0 is refused because it is not stored as an integer, and 5000000000 is
// cut to 1000001, which then fails the upper limit.
std::optional<int> ReadNumber(const json& object, const char* name, long lowest) {
  const auto it = object.find(name);
  if (it == object.end()) return std::nullopt;
  const bool whole = it->is_number_integer();
  // A huge unsigned number must not wrap round into range.
  const long value = !whole ? 0 : it->is_number_unsigned() ? static_cast<long>(std::min<std::uint64_t>(
                                                                 it->get<std::uint64_t>(), kLimit + 1))
                                                           : it->get<long>();
  if (!whole || value < lowest || value > kLimit) {
    Debug::LogWarning(std::string("desktop settings: ignored window ") + name + " " + it->dump());
    return std::nullopt;
  }
  return static_cast<int>(value);
}

}  // namespace

DesktopSettings::DesktopSettings(std::filesystem::path file) : file_(std::move(file)) {
  if (!FileSystem::Exists(file_)) return;
  const std::optional<std::string> text = FileSystem::ReadText(file_);
  if (text && Parse(*text, window_)) {
    saved_ = window_;
    return;
  }
  const std::optional<std::filesystem::path> aside = FileSystem::KeepAside(file_);
  Debug::LogWarning("desktop settings: " + file_.string() + " could not be read; the window opens at its " +
                    "usual size" + (aside ? " (the file is kept as " + aside->string() + ")" : ""));
  window_ = {};
  saved_ = {};
}

bool DesktopSettings::Parse(const std::string& text, WindowPlacement& window) {
  // With exceptions turned off, malformed text gives a discarded value, which is not an object and
  // so fails the next test.
  const json root = json::parse(text, nullptr, false);
  if (!root.is_object()) return false;
  // Values gather in a local, so the caller's window stays untouched when false is returned.
  WindowPlacement read;
  if (const auto it = root.find("window"); it != root.end()) {
    if (!it->is_object()) return false;
    read.x = ReadNumber(*it, "x", -kLimit);
    // Places may be negative, as on a screen left of the main one, but a size starts at 1.
    read.y = ReadNumber(*it, "y", -kLimit);
    read.width = ReadNumber(*it, "width", 1);
    read.height = ReadNumber(*it, "height", 1);
    // Half a place or half a size means nothing: the window is centred or fitted instead.
    if (!read.x || !read.y) read.x = read.y = std::nullopt;
    if (!read.width || !read.height) read.width = read.height = std::nullopt;
  }
  if (const auto it = root.find("fullscreen"); it != root.end()) {
    if (!it->is_boolean()) return false;
    read.fullscreen = it->get<bool>();
  }
  window = read;
  return true;
}

std::string DesktopSettings::Serialize(const WindowPlacement& window) {
  json placement = json::object();
  if (window.x && window.y) {
    placement["x"] = *window.x;
    placement["y"] = *window.y;
  }
  if (window.width && window.height) {
    placement["width"] = *window.width;
    placement["height"] = *window.height;
  }
  // An unset place and size leave "window" as an empty object, which Parse reads back as unset.
  json root = {{"window", placement}, {"fullscreen", window.fullscreen}};
  return root.dump(2) + "\n";
}

bool DesktopSettings::Save() {
  // The file is also written when it is absent, even if the placement never changed.
  if (window_ == saved_ && FileSystem::Exists(file_)) return true;
  if (!FileSystem::WriteAtomic(file_, Serialize(window_))) {
    Debug::LogWarning("desktop settings: could not write " + file_.string() + "; the window's size is not kept");
    return false;
  }
  // Updated only after a successful write, so a later Save tries again after a failure.
  saved_ = window_;
  return true;
}

}  // namespace velmora
