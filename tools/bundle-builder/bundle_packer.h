#pragma once
// Packs asset files into one bundle file and writes its manifest beside it. The output depends only on
// the files' paths and bytes: entries are sorted by name and carry one fixed time stamp, so the same
// content always gives the same bundle and the same checksum.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace velmora {

class BundlePacker {
 public:
  // The time stamp every entry carries: 2020-01-01 00:00:00 in the process's time zone (the builder
  // runs in UTC so that the bytes do not depend on where it runs).
  static constexpr std::int64_t kEntryTime = 1577836800;

  // `sources` are folders (every file below one becomes an entry named by its path relative to the
  // folder; names starting with '.' are skipped) or single files (entry named by the file name).
  // Writes `out` and `out` + ".manifest"; returns the bundle file's CRC-32, or an empty optional after
  // printing why (unreadable source, duplicate entry or asset name, unknown kind, oversized file).
  static std::optional<std::uint32_t> Pack(const std::filesystem::path& out,
                                           const std::vector<std::filesystem::path>& sources);
};

}  // namespace velmora
