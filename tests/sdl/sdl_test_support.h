#pragma once
// Helpers for the SDL tests: a started SDL without video, PNG bytes of a plain colour, pixel reads.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/sprite.h"
#include "sdl_runtime.h"

namespace velmora::testing {

// One SDL for the whole test program, started without video as a headless run does.
inline SdlRuntime& Runtime() {
  static SdlRuntime runtime(false);
  return runtime;
}

// PNG bytes of a w x h picture filled with one colour; the top-left quarter is `corner` when given.
inline std::string SolidPng(int w, int h, SDL_Color fill, const SDL_Color* corner = nullptr) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, fill.r, fill.g, fill.b, fill.a));
  if (corner != nullptr) {
    SDL_Rect quarter{0, 0, w / 2, h / 2};
    SDL_FillRect(surface, &quarter, SDL_MapRGBA(surface->format, corner->r, corner->g, corner->b, corner->a));
  }
  std::string bytes;
  static int made = 0;  // test processes run side by side: the file name is this process's own
  const std::string file =
      ::testing::TempDir() + "velmora-solid-" + std::to_string(getpid()) + "-" + std::to_string(++made) + ".png";
  IMG_SavePNG(surface, file.c_str());
  SDL_FreeSurface(surface);
  SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
  const Sint64 size = SDL_RWsize(in);
  bytes.resize(static_cast<std::size_t>(size));
  SDL_RWread(in, bytes.data(), 1, bytes.size());
  SDL_RWclose(in);
  std::remove(file.c_str());
  return bytes;
}

struct Rgba {
  int r, g, b, a;
};

inline Rgba PixelAt(SDL_Renderer* renderer, int x, int y) {
  SDL_Rect one{x, y, 1, 1};
  Uint8 px[4] = {0, 0, 0, 0};
  SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, px, 4);
  return {px[0], px[1], px[2], px[3]};
}

}  // namespace velmora::testing
