/*
 * Converts between PNG bytes and SDL surfaces with libpng's simplified API, in 8-bit RGBA.
 * Decoding reads the header first, checks the claimed size, and only then allocates a surface and
 * reads the pixels into it. Encoding works in memory and the file writer builds on it, so nothing
 * is written to disk unless the whole picture was encoded.
 */
#include "png_codec.h"

#include <SDL.h>
#include <png.h>

#include <climits>

#include "platform/file_system.h"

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
  // Caps the area as well as the sides: 8192 x 2048 is exactly 16777216 pixels and passes, 8192 x
  // 2049 has allowed sides but is refused.
  constexpr std::uint64_t kMaxPixels = 4096u * 4096u;
  if (image.width == 0 || image.height == 0 || image.width > kMaxSide || image.height > kMaxSide ||
      static_cast<std::uint64_t>(image.width) * image.height > kMaxPixels) {
    // The begin call left libpng's read state allocated, so leaving before the finish call has to
    // release it.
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
  // This call releases the read state itself, whether it succeeds or not, so on failure only the
  // surface is left to free.
  if (png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr) == 0) {
    error = Reason(image, "the picture's data is damaged");
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return surface;
}

bool EncodePng(SDL_Surface* surface, std::string& bytes, std::string& error) {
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
  // The first call only sizes the picture, the second writes it.
  png_alloc_size_t size = 0;
  bool encoded = png_image_write_to_memory(&image, nullptr, &size, 0, rgba->pixels, rgba->pitch, nullptr) != 0;
  if (encoded) {
    // `size` now holds the room needed, and the buffer must be that large before the second call,
    // which sets `size` to what it wrote. If that call fails, `bytes` ends up empty.
    bytes.assign(size, '\0');
    encoded = png_image_write_to_memory(&image, bytes.data(), &size, 0, rgba->pixels, rgba->pitch, nullptr) != 0;
    bytes.resize(encoded ? size : 0);
  }
  if (locked) SDL_UnlockSurface(rgba);
  if (!encoded) error = Reason(image, "the picture could not be encoded");
  png_image_free(&image);
  // Only a converted copy belongs to this function; a surface already in RGBA32 is the caller's
  // own.
  if (rgba != surface) SDL_FreeSurface(rgba);
  return encoded;
}

bool WritePngFile(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
  std::string bytes;
  if (!EncodePng(surface, bytes, error)) return false;
  if (FileSystem::WriteAtomic(file, bytes)) return true;
  error = "the file could not be written";
  return false;
}

}  // namespace velmora
