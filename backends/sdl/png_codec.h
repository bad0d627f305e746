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
// `surface` (any format; converted to RGBA) encoded as PNG into `bytes`; false with the reason in `error`.
bool EncodePng(SDL_Surface* surface, std::string& bytes, std::string& error);
// Writes `surface` as a PNG file through the durable replace every file of ours takes (a temporary name of this
// process only, so two games writing one screenshot never share it); false with the reason in `error`.
bool WritePngFile(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);

}  // namespace velmora
