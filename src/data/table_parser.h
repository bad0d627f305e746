#pragma once
// Reading of the game's text tables: LF-separated record lines of TAB-separated fields, no header.
// The piece after the final LF is never a record, so a table must end with an LF; a CR is not
// removed and stays at the end of the last field. Lines that cannot be read are logged with the
// table name and line number and skipped; nothing here throws or reads past a line's fields. A field longer
// than any box can show is cut to kMaxShownTextBytes (platform/text.h), with a log line.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The fields of one record line, in column order, as views into the table text.
using TableFields = std::vector<std::string_view>;

// Calls `readRecord` for each record line that has at least `fieldsRead` fields, in file order, with
// the line's 1-based number. Shorter lines are logged and skipped; extra fields are passed along and
// ignored by the readers. `readRecord` returns false to reject a line it has already logged.
// Returns the number of accepted lines.
std::size_t ParseTableText(std::string_view text, std::string_view tableName, std::size_t fieldsRead,
                           const std::function<bool(const TableFields& fields, std::size_t lineNumber)>& readRecord);

// A decimal 32-bit integer with an optional sign and surrounding blanks; empty when the text is
// anything else or out of range.
std::optional<std::int32_t> ParseTableInt32(std::string_view text);

// Splits an id list on "," keeping every piece in order, empty pieces included.
std::vector<std::string> SplitTableIdList(std::string_view field);

}  // namespace velmora
