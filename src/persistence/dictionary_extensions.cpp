/*
 * Joins the binary codec to the text stored in a save. Writing pads the message and encodes it as
 * Base64; reading decodes the text, then lets the codec rebuild the table. A failure in either
 * reading step logs one line and gives an empty optional, which LoadDict turns into an empty
 * table, so its callers cannot tell bad text from an empty dictionary.
 */
#include "persistence/dictionary_extensions.h"

#include "persistence/nrbf_dictionary_codec.h"
#include "platform/base64.h"
#include "platform/log.h"

namespace velmora {
namespace {

std::string WithWorkingBuffer(std::vector<std::uint8_t> message) {
  // A 300-byte message grows to 512 bytes, the last 212 of them zero. The reader stops at the end
  // record, so the tail does no harm there.
  message.resize(NrbfDictionaryCodec::WorkingBufferSize(message.size()), 0);
  return Base64::Encode(message);
}

template <typename Table, typename Read>
std::optional<Table> Decode(std::string_view text, const char* what, Read read) {
  auto bytes = Base64::Decode(text);
  if (!bytes) {
    Debug::LogError(std::string("Cannot read the ") + what + " table: the text is not Base64");
    return std::nullopt;
  }
  std::string error;
  auto table = read(*bytes, error);
  if (!table) Debug::LogError(std::string("Cannot read the ") + what + " table: " + error);
  return table;
}

}  // namespace

std::string DictionaryExtensions::Serialize(const BoolTable& table) {
  return WithWorkingBuffer(NrbfDictionaryCodec::WriteBoolMessage(table));
}

std::string DictionaryExtensions::Serialize(const IntTable& table) {
  return WithWorkingBuffer(NrbfDictionaryCodec::WriteIntMessage(table));
}

std::optional<BoolTable> DictionaryExtensions::DeserializeBoolTable(std::string_view text) {
  return Decode<BoolTable>(text, "flag", NrbfDictionaryCodec::ReadBoolMessage);
}

std::optional<IntTable> DictionaryExtensions::DeserializeIntTable(std::string_view text) {
  return Decode<IntTable>(text, "number", NrbfDictionaryCodec::ReadIntMessage);
}

BoolTable DictionaryExtensions::LoadDict(const BoolTable&, std::string_view text) {
  return DeserializeBoolTable(text).value_or(BoolTable{});
}

IntTable DictionaryExtensions::LoadDict(const IntTable&, std::string_view text) {
  return DeserializeIntTable(text).value_or(IntTable{});
}

}  // namespace velmora
