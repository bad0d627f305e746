#pragma once
// The text manifest beside each bundle file (NAME.manifest). The one field read is the checksum of the
// bundle file: the text after the first "CRC: " up to the next line feed, an unsigned 32-bit decimal.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

class BundleManifest {
 public:
  // The checksum, or an empty optional when "CRC: " is missing or what follows it is not a decimal in
  // 0..4294967295 with nothing else on the line (a carriage return before the line feed is allowed).
  // Callers treat an empty result as a manifest that was not found.
  static std::optional<std::uint32_t> ParseCrc(std::string_view text);
  // A manifest for a bundle file with checksum `crc`: "CRC: <crc>\n".
  static std::string Write(std::uint32_t crc);
  // The file name of a bundle's manifest: bundleName + ".manifest".
  static std::string FileNameFor(std::string_view bundleName);
};

}  // namespace velmora
