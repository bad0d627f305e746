#pragma once
// Where frames are drawn: a window with its renderer, or (headless) an RGBA32 software surface with
// SDL's software renderer, which needs no video driver. Both can write the current frame as a PNG.

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace velmora {

class RenderTarget {
 public:
  // A software surface of the given size (the design screen for screenshots).
  static std::unique_ptr<RenderTarget> CreateSurface(int width, int height);
  // A resizable portrait window sized to the display, with a vsync renderer.
  static std::unique_ptr<RenderTarget> CreateWindow(const std::string& title);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  // The surface a software target draws into; nullptr for a window.
  SDL_Surface* surface() const { return surface_; }
  bool isWindow() const { return window_ != nullptr; }
  // Pixel size of what is drawn (window drawable size, or the surface).
  void OutputSize(int& width, int& height) const;
  // Shows the frame (a no-op for a surface beyond finishing the drawing).
  void Present();
  // Writes what has been drawn (a surface keeps it after Present; a window must be read before). False (logged)
  // on failure. The file appears whole or not at all.
  bool SavePng(const std::filesystem::path& file) const;

 private:
  RenderTarget() = default;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

}  // namespace velmora
