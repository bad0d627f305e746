#include "sdl_video_window.h"

#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/log.h"

namespace velmora {
namespace {

// The smallest window worth playing in, and how much of a window must stay on a display to be dragged back.
constexpr int kMinimumWidth = 180;
constexpr int kMinimumHeight = 320;
constexpr int kVisibleMargin = 48;

bool ShowsEnough(int x, int y, int width, int height, const DisplayArea& d) {
  const int left = std::max(x, d.x);
  const int right = std::min(x + width, d.x + d.width);
  const int top = std::max(y, d.y);
  const int bottom = std::min(y + std::min(height, kVisibleMargin), d.y + d.height);
  return right - left >= kVisibleMargin && bottom - top >= std::min(kVisibleMargin, height);
}

std::vector<DisplayArea> UsableDisplays() {
  std::vector<DisplayArea> displays;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) displays.push_back({r.x, r.y, r.w, r.h});
  }
  return displays;
}

}  // namespace

WindowPlacement FitToDisplays(const WindowPlacement& placement, std::span<const DisplayArea> displays) {
  WindowPlacement fitted = placement;
  if (displays.empty()) return fitted;
  int largestWidth = 0;
  int largestHeight = 0;
  for (const DisplayArea& d : displays) {
    largestWidth = std::max(largestWidth, d.width);
    largestHeight = std::max(largestHeight, d.height);
  }
  if (fitted.width && fitted.height) {
    fitted.width = std::clamp(*fitted.width, std::min(kMinimumWidth, largestWidth), largestWidth);
    fitted.height = std::clamp(*fitted.height, std::min(kMinimumHeight, largestHeight), largestHeight);
  } else {
    fitted.width.reset();
    fitted.height.reset();
  }
  if (fitted.x && fitted.y) {
    const int width = fitted.width.value_or(kMinimumWidth);
    const int height = fitted.height.value_or(kMinimumHeight);
    const bool onSomeDisplay = std::any_of(displays.begin(), displays.end(), [&](const DisplayArea& d) {
      return ShowsEnough(*fitted.x, *fitted.y, width, height, d);
    });
    if (!onSomeDisplay) {
      fitted.x.reset();
      fitted.y.reset();
    }
  } else {
    fitted.x.reset();
    fitted.y.reset();
  }
  return fitted;
}

void WindowMode::Apply(const WindowPlacement& placement) {
  const std::vector<DisplayArea> displays = UsableDisplays();
  const WindowPlacement fitted = FitToDisplays(placement, displays);
  if (fitted.width && fitted.height) SDL_SetWindowSize(window_, *fitted.width, *fitted.height);
  if (fitted.x && fitted.y) {
    SDL_SetWindowPosition(window_, *fitted.x, *fitted.y);
  } else {
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  if (fitted != placement) Debug::Log("The remembered window did not fit the displays now; it was fitted to them");
  if (placement.fullscreen) SetFullscreen(true);
}

bool WindowMode::SetFullscreen(bool fullscreen) {
  if (fullscreen == fullscreen_) return true;
  if (fullscreen) windowed_ = ReadWindowed();
  if (SDL_SetWindowFullscreen(window_, fullscreen ? Uint32{SDL_WINDOW_FULLSCREEN_DESKTOP} : Uint32{0}) != 0) {
    Debug::LogWarning(std::string("Could not switch ") + (fullscreen ? "to full screen: " : "to a window: ") +
                      SDL_GetError());
    return false;
  }
  fullscreen_ = fullscreen;
  // Back in a window, it takes the size it had before, whatever the window manager (or none) did.
  if (!fullscreen && windowed_.width && windowed_.height) {
    SDL_SetWindowSize(window_, *windowed_.width, *windowed_.height);
  }
  Debug::Log(fullscreen ? "Full screen" : "Windowed");
  return true;
}

WindowPlacement WindowMode::Current() const {
  WindowPlacement placement = fullscreen_ ? windowed_ : ReadWindowed();
  placement.fullscreen = fullscreen_;
  return placement;
}

WindowPlacement WindowMode::ReadWindowed() const {
  WindowPlacement placement;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  SDL_GetWindowSize(window_, &width, &height);
  // The place of the frame, title bar included: a new window is placed by its frame (its borders are not
  // known yet when it is placed), so remembering the inside would move it down by the title bar every start.
  int top = 0;
  int left = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, nullptr, nullptr) == 0) {
    x -= left;
    y -= top;
  }
  placement.x = x;
  placement.y = y;
  if (width > 0 && height > 0) {
    placement.width = width;
    placement.height = height;
  }
  return placement;
}

}  // namespace velmora
