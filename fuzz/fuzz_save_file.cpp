// The save file decoder: Base64 -> UTF-8 -> JSON -> record, then the two table texts inside it.
// A record that decodes must encode to a text that decodes to the same record.

#include "fuzz_support.h"
#include "persistence/dictionary_extensions.h"
#include "persistence/save_file.h"

using namespace velmora;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  std::optional<SaveData> record = SaveFile::Decode(fuzz::AsText(data, size), error);
  if (!record) {
    fuzz::Check(!error.empty(), "a refused save file gives a reason");
    return 0;
  }

  // Encoding is canonical, so the text of a decoded record must survive another round unchanged.
  const std::string encoded = SaveFile::Encode(*record);
  std::optional<SaveData> again = SaveFile::Decode(encoded, error);
  fuzz::Check(again.has_value(), "an encoded record decodes");
  fuzz::Check(SaveFile::Encode(*again) == encoded, "decode(encode(record)) keeps the record");

  // The tables: whatever decodes must come back the same through its own text form.
  SaveData tables = std::move(*record);
  SaveFile::RestoreTables(tables);
  fuzz::Check(tables.serizlizedGameBoolDatas.empty() && tables.serizlizedGameIntDatas.empty(),
              "restoring the tables empties their texts");
  auto flags = DictionaryExtensions::DeserializeBoolTable(DictionaryExtensions::SaveDict(tables.gameBoolDatas));
  fuzz::Check(flags && *flags == tables.gameBoolDatas, "the flag table survives its text form");
  auto numbers = DictionaryExtensions::DeserializeIntTable(DictionaryExtensions::SaveDict(tables.gameIntDatas));
  fuzz::Check(numbers && *numbers == tables.gameIntDatas, "the number table survives its text form");
  return 0;
}
