#pragma once
// The desktop build's own settings, in desktop-settings.json beside the preference file: the window's size
// and place and whether it was full screen. Kept out of preferences.json, which the other builds (phone,
// browser) read and write as it is.
//
//   {"window": {"x": 120, "y": 40, "width": 600, "height": 1067}, "fullscreen": false}
//
// A missing file gives the defaults. A file that is not such an object is kept aside as
// desktop-settings.json.corrupt (logged) and the defaults are used; a value out of range is dropped alone.

#include <filesystem>
#include <string>

#include "sdl_video_window.h"

namespace velmora {

class DesktopSettings {
 public:
  static constexpr const char* kFileName = "desktop-settings.json";

  explicit DesktopSettings(std::filesystem::path file);

  const WindowPlacement& window() const { return window_; }
  void SetWindow(const WindowPlacement& window) { window_ = window; }
  // Writes the file when something changed since it was read; false (logged) when it could not be written.
  bool Save();

  // The text of the file for `window`, and `window` from such a text (false for a text that is not one).
  static std::string Serialize(const WindowPlacement& window);
  static bool Parse(const std::string& text, WindowPlacement& window);

 private:
  std::filesystem::path file_;
  WindowPlacement window_;
  WindowPlacement saved_;
};

}  // namespace velmora
