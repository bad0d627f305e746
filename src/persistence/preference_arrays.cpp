/*
 * Turns int and bool arrays into Base64 text and back, so that they can live in string values of
 * the preference store. A setter encodes and hands the text over; a getter first checks that the
 * key exists, then decodes. Both directions share the little-endian helpers and a leading type
 * byte, which stops one kind of array from being read as the other.
 */
#include "persistence/preference_arrays.h"

#include <cstdint>
#include <limits>

#include "platform/base64.h"
#include "platform/log.h"

namespace velmora {
namespace {

constexpr std::uint8_t kIntArrayType = 1;
constexpr std::uint8_t kBoolArrayType = 2;

// Low byte first, whatever the machine's byte order: 258 is stored as 2, 1, 0, 0.
void PutInt32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
}

// Does no bounds check: the caller must know that four bytes exist from `at` on.
std::uint32_t GetInt32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::uint32_t v = 0;
  for (std::size_t k = 0; k < 4; ++k) v |= std::uint32_t{bytes[at + k]} << (8 * k);
  return v;
}

void LogCorrupt(std::string_view key) {
  Debug::LogError("Corrupt preference file for " + std::string(key));
}

}  // namespace

std::string PreferenceArrays::EncodeIntArray(std::span<const int> values) {
  std::vector<std::uint8_t> bytes{kIntArrayType};
  bytes.reserve(1 + 4 * values.size());
  for (int v : values) PutInt32(bytes, static_cast<std::uint32_t>(v));
  return Base64::Encode(bytes);
}

std::string PreferenceArrays::EncodeBoolArray(const std::vector<bool>& values) {
  std::vector<std::uint8_t> bytes{kBoolArrayType};
  PutInt32(bytes, static_cast<std::uint32_t>(values.size()));
  // Five header bytes, then one byte per started group of eight flags: 10 flags give 5 + 17 / 8 =
  // 7 bytes. The bytes start at zero, so the loop has to set the true flags alone; flag 9 is bit 1
  // of byte 6.
  bytes.resize(5 + (values.size() + 7) / 8, 0);
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i]) bytes[5 + i / 8] = static_cast<std::uint8_t>(bytes[5 + i / 8] | (1u << (i % 8)));
  }
  return Base64::Encode(bytes);
}

std::vector<int> PreferenceArrays::DecodeIntArray(std::string_view key, std::string_view text) {
  auto bytes = Base64::Decode(text);
  // Text that is not Base64 at all is as corrupt as a block of the wrong length.
  if (!bytes || bytes->empty() || (bytes->size() - 1) % 4 != 0) {
    LogCorrupt(key);
    return {};
  }
  if ((*bytes)[0] != kIntArrayType) {
    Debug::LogError(std::string(key) + " is not a " + "Int32" + " array");
    return {};
  }
  std::vector<int> values;
  values.reserve((bytes->size() - 1) / 4);
  for (std::size_t at = 1; at < bytes->size(); at += 4) values.push_back(static_cast<int>(GetInt32(*bytes, at)));
  return values;
}

std::vector<bool> PreferenceArrays::DecodeBoolArray(std::string_view key, std::string_view text) {
  auto bytes = Base64::Decode(text);
  if (!bytes || bytes->size() < 5) {
    LogCorrupt(key);
    return {};
  }
  if ((*bytes)[0] != kBoolArrayType) {
    Debug::LogError(std::string(key) + " is not a boolean array");
    return {};
  }
  // The count must fit the bits that follow; a larger one would read past the block.
  const std::uint32_t count = GetInt32(*bytes, 1);
  const std::size_t bitBytes = bytes->size() - 5;
  // Checked before the vector is sized, so a damaged count cannot cause a huge allocation. Ten
  // flags need 17 / 8 = 2 bytes; surplus bytes are accepted.
  if (count > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) || (count + 7ull) / 8 > bitBytes) {
    LogCorrupt(key);
    return {};
  }
  std::vector<bool> values(count);
  for (std::size_t i = 0; i < count; ++i) values[i] = (((*bytes)[5 + i / 8] >> (i % 8)) & 1) != 0;
  return values;
}

std::vector<int> PreferenceArrays::GetIntArray(const Preferences& store, std::string_view key) {
  // An absent key is a normal case and returns before the decoder, which would log a malformed
  // value as an error.
  if (!store.HasKey(key)) return {};
  return DecodeIntArray(key, store.GetString(key));
}

std::vector<bool> PreferenceArrays::GetBoolArray(const Preferences& store, std::string_view key) {
  if (!store.HasKey(key)) return {};
  return DecodeBoolArray(key, store.GetString(key));
}

void PreferenceArrays::SetIntArray(Preferences& store, std::string_view key, std::span<const int> values) {
  store.SetString(key, EncodeIntArray(values));
}

void PreferenceArrays::SetBoolArray(Preferences& store, std::string_view key, const std::vector<bool>& values) {
  store.SetString(key, EncodeBoolArray(values));
}

}  // namespace velmora
