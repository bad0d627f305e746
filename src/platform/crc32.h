#pragma once
// CRC-32 (the zip / PNG polynomial, as zlib computes it): the checksum written into a bundle's
// manifest and compared by the update checks.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace velmora {

class Crc32 {
 public:
  static std::uint32_t Of(std::string_view bytes);
  // Continues a checksum over more bytes: Update(Of(a), b) == Of(a + b).
  static std::uint32_t Update(std::uint32_t crc, std::string_view bytes);
  // Reads the file in pieces; an empty optional (and a log line) when it cannot be read.
  static std::optional<std::uint32_t> OfFile(const std::filesystem::path& file);
};

}  // namespace velmora
