#pragma once
// The desktop window's size, place and full screen: F11 / Alt+Enter switch full screen (the whole display,
// no mode change), and the program remembers the windowed size and place between runs. A remembered
// placement is fitted to the displays there are now, so a window never comes back off screen or larger than
// the display (a monitor unplugged, a lower resolution).

#include <optional>
#include <span>

struct SDL_Window;

namespace velmora {

struct WindowPlacement {
  std::optional<int> x;       // the frame's top-left corner on the desktop, in points; empty: centred
  std::optional<int> y;
  std::optional<int> width;   // in points; empty: fitted to the display
  std::optional<int> height;
  bool fullscreen = false;

  bool operator==(const WindowPlacement&) const = default;
};

struct DisplayArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// `placement` made to fit `displays` (their usable areas): a size larger than the largest display shrinks to
// it, a size below the smallest playable window grows to that, and a place that leaves less than a title
// bar's worth of the window on every display is dropped, so the window is centred. No displays: unchanged.
WindowPlacement FitToDisplays(const WindowPlacement& placement, std::span<const DisplayArea> displays);

// Switches one window between full screen and windowed, keeping the windowed size and place to go back to
// and to remember.
class WindowMode {
 public:
  explicit WindowMode(SDL_Window* window) : window_(window) {}

  // Sizes and places the window as remembered (fitted to the displays) and enters full screen if asked.
  void Apply(const WindowPlacement& placement);
  bool SetFullscreen(bool fullscreen);
  void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
  bool fullscreen() const { return fullscreen_; }
  // The windowed size and place (as they were before full screen, when full screen) and the mode now.
  WindowPlacement Current() const;

 private:
  WindowPlacement ReadWindowed() const;

  SDL_Window* window_;
  bool fullscreen_ = false;
  WindowPlacement windowed_;  // recorded on entering full screen
};

}  // namespace velmora
