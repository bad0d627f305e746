/*
 * Turns bytes into Base64 text and back. Encoding cuts the input into groups of three bytes,
 * writes each as four characters of six bits and fills up a short last group with '='. Decoding
 * looks each character up in a table built at compile time, gathers four six-bit values into a
 * 24-bit group and writes its bytes out. Both public decoders share one routine and drop its
 * partial output when it fails.
 */
#include "platform/base64.h"

#include <array>

namespace velmora {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// The markers are negative so they cannot clash with the values 0 to 63 of the alphabet.
constexpr std::int8_t kInvalid = -1;
constexpr std::int8_t kPad = -2;
constexpr std::int8_t kSpace = -3;

constexpr std::array<std::int8_t, 256> MakeTable() {
  std::array<std::int8_t, 256> table{};
  table.fill(kInvalid);
  for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
    // The cast keeps the index in 0..255 where char is signed.
    table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<std::int8_t>(i);
  }
  table['='] = kPad;
  for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) table[static_cast<unsigned char>(c)] = kSpace;
  return table;
}

constexpr std::array<std::int8_t, 256> kTable = MakeTable();

// Writes the top `bytes` bytes (1 to 3) of a 24-bit group, highest first.
template <typename Out>
void PushGroup(Out& out, std::uint32_t group, int bytes) {
  using Byte = typename Out::value_type;
  out.push_back(static_cast<Byte>((group >> 16) & 0xFF));
  if (bytes > 1) out.push_back(static_cast<Byte>((group >> 8) & 0xFF));
  if (bytes > 2) out.push_back(static_cast<Byte>(group & 0xFF));
}

template <typename Out>
bool DecodeInto(std::string_view text, Out& out) {
  std::uint32_t group = 0;
  int filled = 0;        // sextets in the current group
  int padding = 0;       // '=' seen in the current group
  bool finished = false;  // a padded group ended the text; only whitespace may follow
  out.reserve(text.size() / 4 * 3);
  for (char c : text) {
    const std::int8_t v = kTable[static_cast<unsigned char>(c)];
    if (v == kSpace) continue;
    if (v == kInvalid || finished) return false;
    if (v == kPad) {
      // Padding only completes a group that already holds two or three sextets.
      if (filled < 2) return false;
      if (filled + ++padding == 4) {
        // The shift lines the bits up as in a full group. "QQ==" holds 16 and 16, so 1040 << 12 is
        // 0x410000 and filled - 1 = 1 byte, 0x41, comes out.
        PushGroup(out, group << (6 * padding), filled - 1);
        finished = true;
      }
      continue;
    }
    if (padding > 0) return false;
    group = (group << 6) | static_cast<std::uint32_t>(v);
    if (++filled == 4) {
      PushGroup(out, group, 3);
      filled = 0;
      group = 0;
    }
  }
  // An unfinished group, as in "QQ" or "QQ=", fails here; empty text succeeds with no bytes.
  return finished || filled == 0;
}

}  // namespace

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    // "Cat" is 0x436174, which splits into 16, 54, 5 and 52 and gives "Q2F0".
    const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out.push_back(kAlphabet[(group >> 18) & 63]);
    out.push_back(kAlphabet[(group >> 12) & 63]);
    out.push_back(kAlphabet[(group >> 6) & 63]);
    out.push_back(kAlphabet[group & 63]);
  }
  // One byte left gives two characters and "==", two give three characters and "=".
  const std::size_t rest = bytes.size() - i;
  if (rest > 0) {
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (rest == 2) group |= std::uint32_t{bytes[i + 1]} << 8;
    out.push_back(kAlphabet[(group >> 18) & 63]);
    out.push_back(kAlphabet[(group >> 12) & 63]);
    out.push_back(rest == 2 ? kAlphabet[(group >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

std::string Base64::Encode(std::string_view bytes) {
  return Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
  std::vector<std::uint8_t> out;
  if (!DecodeInto(text, out)) return std::nullopt;
  return out;
}

std::optional<std::string> Base64::DecodeToString(std::string_view text) {
  std::string out;
  if (!DecodeInto(text, out)) return std::nullopt;
  return out;
}

}  // namespace velmora
