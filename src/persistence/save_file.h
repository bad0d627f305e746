#pragma once
// The save file: "SBRIMVALE005.json" in the persistent data directory, holding the Base64 text of
// the record's compact UTF-8 JSON. Writes replace the file atomically; an unreadable file is kept
// aside (never deleted) before a fresh record takes its place.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "persistence/save_data.h"

namespace velmora {

class SaveFile {
 public:
  static constexpr const char* SAVE_FILE_NAME5 = "SBRIMVALE005";

  // The absolute path of the save file.
  static std::filesystem::path Path();

  static std::string Encode(const SaveData& record);
  // Empty optional, with the reason in `error`, for bad Base64, bad UTF-8 or no JSON record.
  static std::optional<SaveData> Decode(std::string_view text, std::string& error);

  // Writes the record as it stands (the caller refreshes the table texts first). A failure is
  // logged and leaves the previous file whole.
  static bool Write(const SaveData& record, const std::filesystem::path& file = Path());

  // The record of the file, with the flag and number tables decoded from their texts and the
  // texts emptied. A missing file gives a fresh record that is written at once; an unreadable
  // file is logged and kept aside, and gives a fresh record. A table text that cannot be decoded
  // leaves that table empty: the file is then kept aside too and the readable rest rewritten.
  static SaveData Load(const std::filesystem::path& file = Path());

  // Replaces each table by the one decoded from its text when the text is not empty, then empties
  // the text. Returns false when a text could not be decoded (that table is then left empty).
  static bool RestoreTables(SaveData& record);
};

}  // namespace velmora
