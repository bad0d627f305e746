#pragma once
// The binary message form of the flag and number tables inside the save file: a generic
// Dictionary<string,bool> or Dictionary<string,int> as the .NET binary formatter writes it
// (the [MS-NRBF] record layout). Saves written by other builds of the game hold this form, and the
// messages written here must be readable by that formatter.
//
// The reader is a decoder of outside input: it accepts only the record types such a dictionary
// uses, checks every length and count against the bytes that remain, and reports any problem as an
// empty optional with a reason instead of failing hard.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "persistence/dictionary.h"

namespace velmora {

class NrbfDictionaryCodec {
 public:
  // The message bytes, exactly as long as the message.
  static std::vector<std::uint8_t> WriteBoolMessage(const BoolTable& table);
  static std::vector<std::uint8_t> WriteIntMessage(const IntTable& table);

  // Reads one message from the start of `bytes`; whatever follows its end record is ignored.
  static std::optional<BoolTable> ReadBoolMessage(std::span<const std::uint8_t> bytes, std::string& error);
  static std::optional<IntTable> ReadIntMessage(std::span<const std::uint8_t> bytes, std::string& error);

  // The bucket count a .NET dictionary has after `count` inserts into an empty one (0 when empty).
  static std::int32_t HashSizeFor(std::size_t count);
  // Size of the memory stream's working buffer once `length` bytes were written to it: the message
  // is stored with this many bytes, the tail zero, as the game has always stored it.
  static std::size_t WorkingBufferSize(std::size_t length);
};

}  // namespace velmora
