#include "render_target.h"

#include <SDL.h>

#include <string>
#include <system_error>

#include "platform/file_system.h"
#include "platform/log.h"
#include "png_codec.h"
#include "screen_fit.h"

namespace velmora {
namespace {

void LogSdlError(const std::string& what) { Debug::LogError(what + ": " + SDL_GetError()); }

// Encodes `surface` as PNG and writes it through the durable replace every file of ours takes: a temporary
// name of this process only (two games writing the same screenshot never share one), a failed write (a full
// disk) reported instead of leaving a damaged picture, and a reader never sees half a picture.
bool WritePng(SDL_Surface* surface, const std::filesystem::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::string error;
  if (!WritePngFile(surface, file, error)) {
    Debug::LogError("Could not write screenshot " + file.string() + ": " + error);
    return false;
  }
  Debug::Log("Screenshot written: " + file.string());
  return true;
}

}  // namespace

std::unique_ptr<RenderTarget> RenderTarget::CreateSurface(int width, int height) {
  // Owned from the start, so the early returns below release whatever was already created.
  std::unique_ptr<RenderTarget> target(new RenderTarget());
  target->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (target->surface_ == nullptr) {
    LogSdlError("Could not create the off-screen picture");
    return nullptr;
  }
  // The software renderer draws straight into the surface's pixels, which is why SavePng can write
  // surface_ directly.
  target->renderer_ = SDL_CreateSoftwareRenderer(target->surface_);
  if (target->renderer_ == nullptr) {
    LogSdlError("Could not create the software renderer");
    return nullptr;
  }
  return target;
}

std::unique_ptr<RenderTarget> RenderTarget::CreateWindow(const std::string& title) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // pictures are scaled to the window: smooth them
#ifdef __EMSCRIPTEN__
  // The page sizes the canvas to the viewport at the design aspect (web/index.html); SDL follows that size
  // and gives the canvas one pixel per device pixel, so the game draws at the size it is shown.
  const WindowSize size{static_cast<int>(Design::kWidth), static_cast<int>(Design::kHeight)};
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#else
  SDL_Rect usable{0, 0, 0, 0};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 0, 0};
  const WindowSize size = PortraitWindowSize(usable.w, usable.h);
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  std::unique_ptr<RenderTarget> target(new RenderTarget());
  target->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                                     size.height, flags);
  if (target->window_ == nullptr) {
    LogSdlError("Could not open the window");
    return nullptr;
  }
  target->renderer_ = SDL_CreateRenderer(target->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (target->renderer_ == nullptr) {
    target->renderer_ = SDL_CreateRenderer(target->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (target->renderer_ == nullptr) {
    LogSdlError("Could not create a renderer for the window");
    return nullptr;
  }
  return target;
}

RenderTarget::~RenderTarget() {
  // The renderer goes first, since it draws on the surface or window released after it.
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (surface_ != nullptr) SDL_FreeSurface(surface_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

void RenderTarget::OutputSize(int& width, int& height) const {
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
    width = surface_ != nullptr ? surface_->w : 0;
    height = surface_ != nullptr ? surface_->h : 0;
  }
}

void RenderTarget::Present() { SDL_RenderPresent(renderer_); }

bool RenderTarget::SavePng(const std::filesystem::path& file) const {
  if (surface_ != nullptr) {
    // SDL queues draw calls; the flush brings them into the surface before it is written.
    SDL_RenderFlush(renderer_);
    return WritePng(surface_, file);
  }
  int width = 0;
  int height = 0;
  OutputSize(width, height);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (shot == nullptr) {
    LogSdlError("Could not create the screenshot picture");
    return false;
  }
  // SDL leaves the back buffer undefined after a present, so a window's frame has to be saved
  // before Present is called.
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  if (!ok) LogSdlError("Could not read the frame for a screenshot");
  // A failed read writes no file, and the surface is freed in both cases.
  ok = ok && WritePng(shot, file);
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace velmora
