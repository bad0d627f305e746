#include "render_target.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "platform/file_system.h"
#include "platform/log.h"
#include "screen_fit.h"

namespace velmora {
namespace {

void LogSdlError(const std::string& what) { Debug::LogError(what + ": " + SDL_GetError()); }

// SDL_RWops that append what is written to a string: the picture is encoded in memory first.
struct MemorySink {
  static SDL_RWops* Open(std::string& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* self) { return static_cast<Sint64>(Bytes(self).size()); };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
      // Only telling where the end is: the encoder writes straight through.
      const Sint64 end = static_cast<Sint64>(Bytes(self).size());
      return (whence == RW_SEEK_CUR || whence == RW_SEEK_END) && offset == 0 ? end : -1;
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
      Bytes(self).append(static_cast<const char*>(data), size * count);
      return count;
    };
    rw->close = [](SDL_RWops* self) {
      SDL_FreeRW(self);
      return 0;
    };
    return rw;
  }
  static std::string& Bytes(SDL_RWops* rw) { return *static_cast<std::string*>(rw->hidden.unknown.data1); }
};

// Encodes `surface` as PNG and writes it through the durable replace every file of ours takes: a temporary
// name of this process only (two games writing the same screenshot never share one), a failed write (a full
// disk) reported instead of leaving a damaged picture, and a reader never sees half a picture.
bool WritePng(SDL_Surface* surface, const std::filesystem::path& file) {
  std::string bytes;
  SDL_RWops* sink = MemorySink::Open(bytes);
  if (sink == nullptr || IMG_SavePNG_RW(surface, sink, /*freedst=*/1) != 0 || bytes.empty()) {
    Debug::LogError("Could not encode screenshot " + file.string() + ": " + IMG_GetError());
    return false;
  }
  if (!FileSystem::WriteAtomic(file, bytes)) {
    Debug::LogError("Could not write screenshot " + file.string());
    return false;
  }
  Debug::Log("Screenshot written: " + file.string());
  return true;
}

}  // namespace

std::unique_ptr<RenderTarget> RenderTarget::CreateSurface(int width, int height) {
  std::unique_ptr<RenderTarget> target(new RenderTarget());
  target->surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (target->surface_ == nullptr) {
    LogSdlError("Could not create the off-screen picture");
    return nullptr;
  }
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
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
  if (!ok) LogSdlError("Could not read the frame for a screenshot");
  ok = ok && WritePng(shot, file);
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace velmora
