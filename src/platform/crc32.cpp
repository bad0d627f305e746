/*
 * Computes zlib's CRC-32 of a byte string or a file. Update carries a running checksum from piece
 * to piece, starting at 0, so the result does not depend on how the bytes are cut.
 */
#include "platform/crc32.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <fstream>

#include "platform/log.h"

namespace velmora {

std::uint32_t Crc32::Of(std::string_view bytes) { return Update(0, bytes); }

std::uint32_t Crc32::Update(std::uint32_t crc, std::string_view bytes) {
  uLong value = crc;
  // zlib takes the length as uInt; feed it in pieces so no length is ever truncated.
  constexpr size_t kPiece = 1u << 30;
  while (!bytes.empty()) {
    size_t n = std::min(bytes.size(), kPiece);
    value = crc32(value, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(n));
    bytes.remove_prefix(n);
  }
  return static_cast<std::uint32_t>(value);
}

std::optional<std::uint32_t> Crc32::OfFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Debug::LogError("Could not open " + file.string() + " for its checksum");
    return std::nullopt;
  }
  std::array<char, 64 * 1024> buffer{};
  std::uint32_t crc = 0;
  while (in) {
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    // The last read is short and ends the loop; gcount tells what it got, so a 70000-byte file
    // arrives as 65536 and 4464 bytes.
    crc = Update(crc, std::string_view(buffer.data(), static_cast<size_t>(in.gcount())));
  }
  // Reaching the end also sets failbit, so bad() is what tells a read error apart.
  if (in.bad()) {
    Debug::LogError("Could not read " + file.string() + " for its checksum");
    return std::nullopt;
  }
  return crc;
}

}  // namespace velmora
