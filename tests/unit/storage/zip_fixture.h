#pragma once
// Small bundle fixtures for tests: zip files written entry by entry (names unchecked, so tests can
// build hostile ones), a valid PNG of a given size, and byte patches of a written zip.

#include <zip.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "temp_dir.h"

namespace velmora::testing {

using ZipEntries = std::vector<std::pair<std::string, std::string>>;

inline void WriteZip(const std::filesystem::path& file, const ZipEntries& entries) {
  std::filesystem::create_directories(file.parent_path());
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) throw std::runtime_error("zip_open failed");
  for (const auto& [name, bytes] : entries) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      throw std::runtime_error("zip_file_add failed for " + name);
    }
  }
  if (zip_close(archive) != 0) throw std::runtime_error("zip_close failed");
}

inline void AppendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((value >> shift) & 0xffu));
}

inline void AppendChunk(std::string& png, std::string_view type, const std::string& data) {
  AppendBigEndian(png, static_cast<std::uint32_t>(data.size()));
  std::string body = std::string(type) + data;
  png += body;
  AppendBigEndian(png, static_cast<std::uint32_t>(
                           crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// A decodable grey PNG of width x height pixels.
inline std::string MakePng(std::uint32_t width, std::uint32_t height) {
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string header;
  AppendBigEndian(header, width);
  AppendBigEndian(header, height);
  header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit greyscale
  AppendChunk(png, "IHDR", header);
  std::string raw;
  for (std::uint32_t y = 0; y < height; ++y) raw += '\0' + std::string(width, '\x80');
  std::string packed(compressBound(static_cast<uLong>(raw.size())), '\0');
  uLongf size = static_cast<uLongf>(packed.size());
  compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
           static_cast<uLong>(raw.size()));
  packed.resize(size);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", "");
  return png;
}

// Overwrites 4 little-endian bytes at `offset` after every occurrence of `signature` in the file
// (the local header and the central directory record of each entry), or only after the one numbered `only`.
inline void PatchZipField(const std::filesystem::path& file, std::string_view signature, size_t offset,
                          std::uint32_t value, int only = -1) {
  std::string bytes = ReadFile(file);
  int n = 0;
  for (size_t at = bytes.find(signature); at != std::string::npos; at = bytes.find(signature, at + 1), ++n) {
    if (only >= 0 && n != only) continue;
    for (size_t i = 0; i < 4; ++i) bytes[at + offset + i] = static_cast<char>((value >> (8 * i)) & 0xffu);
  }
  WriteFile(file, bytes);
}
inline constexpr std::string_view kLocalHeader = "PK\x03\x04";
inline constexpr std::string_view kCentralHeader = "PK\x01\x02";

}  // namespace velmora::testing
