#include "png_codec.h"

#include <SDL.h>
#include <png.h>

#include <climits>

namespace velmora {
namespace {

std::string Reason(const png_image& image, const char* fallback) {
  return image.message[0] != '\0' ? std::string(image.message) : std::string(fallback);
}

}  // namespace

SDL_Surface* DecodePng(const std::uint8_t* bytes, std::size_t size, std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes, size) == 0) {
    error = Reason(image, "not a PNG picture");
    return nullptr;
  }
  image.format = PNG_FORMAT_RGBA;
  // A few bytes can claim any size: refuse what no picture of the game comes near (64 MB of pixels at most).
  constexpr png_uint_32 kMaxSide = 8192;
  constexpr std::uint64_t kMaxPixels = 4096u * 4096u;
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide ||
      static_cast<std::uint64_t>(image.width) * image.height > kMaxPixels) {
    png_image_free(&image);
    error = "a picture of " + std::to_string(image.width) + " x " + std::to_string(image.height) + " pixels";
    return nullptr;
  }
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width),
                                                        static_cast<int>(image.height), 32, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    png_image_free(&image);
    error = SDL_GetError();
    return nullptr;
  }
  if (png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr) == 0) {
    error = Reason(image, "the picture's data is damaged");
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

bool WritePngFile(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
  SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) {
    error = SDL_GetError();
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(rgba->w);
  image.height = static_cast<png_uint_32>(rgba->h);
  image.format = PNG_FORMAT_RGBA;
  const bool locked = SDL_MUSTLOCK(rgba) && SDL_LockSurface(rgba) == 0;
  const int written = png_image_write_to_file(&image, file.string().c_str(), 0, rgba->pixels, rgba->pitch, nullptr);
  if (locked) SDL_UnlockSurface(rgba);
  if (written == 0) error = Reason(image, "the file could not be written");
  png_image_free(&image);
  if (rgba != surface) SDL_FreeSurface(rgba);
  return written != 0;
}

}  // namespace velmora
