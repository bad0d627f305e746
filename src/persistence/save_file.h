#pragma once
// The save file: "SBRIMVALE005.json" in the persistent data directory, holding the Base64 text of
// the record's compact UTF-8 JSON. Writes replace the file atomically; an unreadable file is kept
// aside (never deleted) before a fresh record takes its place, and a file read only in part is copied
// aside byte for byte before anything replaces it. A file is never replaced before its copy exists:
// when the copy fails, every later write tries it again first and is refused while it fails. What the
// player must learn (read in part, unreadable, not readable, saving failed) is posted to
// StorageNotices.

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
  // Empty optional, with the reason in `error`, for bad Base64, bad UTF-8 or no JSON record. `whole`,
  // when given, says whether every field was read as it stands (SaveDataJson::Read).
  static std::optional<SaveData> Decode(std::string_view text, std::string& error, bool* whole = nullptr);

  // Writes the record as it stands (the caller refreshes the table texts first). A failure is
  // logged, reported as saving failed and leaves the previous file whole. Nothing is written while
  // another game holds the save folder, or while the copy of a damaged original cannot be made.
  static bool Write(const SaveData& record, const std::filesystem::path& file = Path());

  // The record of the file, with the flag and number tables decoded from their texts and the
  // texts emptied. A missing file gives a fresh record that is written at once; an unreadable
  // file is logged and kept aside, and gives a fresh record; a file the system refuses to read (no
  // permission) is left in place, never replaced, and gives a fresh record. A field that cannot be
  // read as it stands keeps its initial value and the original is copied aside; a table text that
  // cannot be decoded leaves that table empty, and once the copy exists the readable rest is rewritten.
  static SaveData Load(const std::filesystem::path& file = Path());

  // Replaces each table by the one decoded from its text when the text is not empty, then empties
  // the text. Returns false when a text could not be decoded (that table is then left empty).
  static bool RestoreTables(SaveData& record);

  // While held, no save file is written (a game built on missing data must not save its record).
  static void HoldWrites(bool held);

  // Tests only: forgets the files waiting for their copy.
  static void ForgetKeptOriginalsForTesting();
};

}  // namespace velmora
