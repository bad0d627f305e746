#pragma once
// PNG pictures through libpng's own simple interface: every picture of the game is a PNG, and SDL_image
// would bring the JPEG, TIFF and WebP libraries (and theirs) into every start for nothing.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace velmora {

// The picture as a new RGBA32 surface (the caller frees it); nullptr with the reason in `error`.
SDL_Surface* DecodePng(const std::uint8_t* bytes, std::size_t size, std::string& error);
// Writes `surface` (any format; converted to RGBA) as a PNG file; false with the reason in `error`.
bool WritePngFile(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);

}  // namespace velmora
