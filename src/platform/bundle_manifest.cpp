/*
 * Reads and writes the checksum line of a bundle's manifest and forms the manifest's file name.
 * Reading and writing share one field prefix, so ParseCrc reads back what Write produces.
 */
#include "platform/bundle_manifest.h"

#include <charconv>

namespace velmora {

namespace {
constexpr std::string_view kCrcField = "CRC: ";
}

std::optional<std::uint32_t> BundleManifest::ParseCrc(std::string_view text) {
  size_t start = text.find(kCrcField);
  if (start == std::string_view::npos) return std::nullopt;
  std::string_view value = text.substr(start + kCrcField.size());
  // With no line feed, find gives npos and the rest of the text is kept.
  value = value.substr(0, value.find('\n'));
  if (!value.empty() && value.back() == '\r') value.remove_suffix(1);
  // from_chars alone would accept a prefix ("12ab") and has no sign to refuse; demand digits only.
  if (value.empty() || value.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  std::uint32_t crc = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), crc);
  // Digits alone can still overflow: 4294967296 is out of range and is refused.
  if (error != std::errc() || end != value.data() + value.size()) return std::nullopt;
  return crc;
}

std::string BundleManifest::Write(std::uint32_t crc) { return std::string(kCrcField) + std::to_string(crc) + "\n"; }

std::string BundleManifest::FileNameFor(std::string_view bundleName) {
  return std::string(bundleName) + ".manifest";
}

}  // namespace velmora
