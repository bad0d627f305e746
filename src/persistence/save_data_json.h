#pragma once
// The JSON form of SaveData inside the save file: one object per record, keys named as the fields
// and in their order, lists as arrays; the two tables travel only in their text fields. Written
// compact, with non-ASCII text as raw UTF-8; read with \uXXXX escapes or raw UTF-8 alike.

#include <string>
#include <string_view>

#include "persistence/save_data.h"

namespace velmora {

class SaveDataJson {
 public:
  static std::string Write(const SaveData& record);
  // Fills `record` (expected fresh) from `text`. A key that is absent or null keeps the field's
  // initial value, keys that are no fields are ignored, and a value of the wrong type is logged
  // and skipped; so is a list element that is no record, and a shown text longer than 8 KiB is cut.
  // `whole`, when given, says whether everything was read as it stands (nothing skipped or cut).
  // Returns false, with `error` set, when the text is no JSON object at all or nests too deep.
  static bool Read(std::string_view text, SaveData& record, std::string& error, bool* whole = nullptr);
};

}  // namespace velmora
