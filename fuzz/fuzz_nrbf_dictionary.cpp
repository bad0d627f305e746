// The dictionary message reader, for the flag table (bool values) and the number table (int values).
// The first byte picks the table kind; the rest is the message. A table that was read must come
// back unchanged from the message the writer makes of it.

#include <span>

#include "fuzz_support.h"
#include "persistence/nrbf_dictionary_codec.h"

using namespace velmora;

namespace {

template <typename Table, typename Read, typename Write>
void RoundTrip(std::span<const std::uint8_t> message, Read read, Write write) {
  std::string error;
  std::optional<Table> table = read(message, error);
  if (!table) {
    fuzz::Check(!error.empty(), "a refused message gives a reason");
    return;
  }
  const std::vector<std::uint8_t> written = write(*table);
  std::optional<Table> again = read(written, error);
  fuzz::Check(again.has_value(), "a written message reads");
  fuzz::Check(*again == *table, "read(write(table)) keeps the table");
  // The stored form carries a zero tail after the message; the reader must stop at the end record.
  std::vector<std::uint8_t> padded = written;
  padded.resize(NrbfDictionaryCodec::WorkingBufferSize(written.size()), 0);
  std::optional<Table> padRead = read(padded, error);
  fuzz::Check(padRead && *padRead == *table, "the zero tail is never read");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::span<const std::uint8_t> message(data + 1, size - 1);
  if (data[0] & 1) {
    RoundTrip<BoolTable>(message, NrbfDictionaryCodec::ReadBoolMessage, NrbfDictionaryCodec::WriteBoolMessage);
  } else {
    RoundTrip<IntTable>(message, NrbfDictionaryCodec::ReadIntMessage, NrbfDictionaryCodec::WriteIntMessage);
  }
  return 0;
}
