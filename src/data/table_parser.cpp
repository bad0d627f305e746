/*
 * Cuts a table's text into lines and fields and hands each line that has enough fields to the
 * caller's reader, counting the ones it accepts. Lines and fields travel as string views rather
 * than copies, so a reader must copy what it wants to keep after the text is gone. A short line is
 * logged and passed over without stopping the rest. The last two functions convert single columns
 * and are meant to be called by the readers.
 */
#include "data/table_parser.h"

#include <charconv>
#include <string>

#include "platform/log.h"
#include "platform/text.h"

namespace velmora {
namespace {

// Returns one piece more than there are separators, so the result is never empty: "a,,b" gives
// three pieces and empty text gives one empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

std::string LinePlace(std::string_view tableName, std::size_t lineNumber) {
  return "Table \"" + std::string(tableName) + "\" line " + std::to_string(lineNumber);
}

}  // namespace

std::size_t ParseTableText(std::string_view text, std::string_view tableName, std::size_t fieldsRead,
                           const std::function<bool(const TableFields& fields, std::size_t lineNumber)>& readRecord) {
  const std::vector<std::string_view> lines = Split(text, '\n');
  if (lines.size() < 2 && !text.empty()) {
    Debug::LogWarning("Table \"" + std::string(tableName) + "\" has no line feed, so it holds no records.");
  }
  std::size_t accepted = 0;
  // The last piece is what follows the final LF: never a record.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    const std::size_t lineNumber = i + 1;
    TableFields itemsDataArray = Split(lines[i], '\t');
    for (std::string_view& field : itemsDataArray) {
      if (field.size() > kMaxShownTextBytes) field = BoundShownText(field, LinePlace(tableName, lineNumber));
    }
    // Empty fields count too. A blank line is a single empty field, so it is skipped here as soon
    // as two fields are needed.
    if (itemsDataArray.size() < fieldsRead) {
      Debug::LogError(LinePlace(tableName, lineNumber) + " has " + std::to_string(itemsDataArray.size()) +
                      " fields, " + std::to_string(fieldsRead) + " needed; line skipped.");
      continue;
    }
    if (!lines[i].empty() && lines[i].back() == '\r') {
      // Kept as the format says, but worth telling: the last field now ends with a CR.
      Debug::LogWarning(LinePlace(tableName, lineNumber) + " ends with a carriage return; save tables with LF only.");
    }
    if (readRecord(itemsDataArray, lineNumber)) ++accepted;
  }
  return accepted;
}

std::optional<std::int32_t> ParseTableInt32(std::string_view text) {
  auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // std::from_chars accepts a minus but no plus, hence the plus dropped by hand; without this
    // test "+-5" would read as -5.
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  std::int32_t value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, value, 10);
  // Parsing stops quietly at the first non-digit, so "12a" yields 12 with `end` before `last` and
  // is refused; 2147483648 fails through `error`.
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

// An empty field gives a list with one empty id, so a caller that wants "no list" must test the
// field first.
std::vector<std::string> SplitTableIdList(std::string_view field) {
  std::vector<std::string> ids;
  for (std::string_view piece : Split(field, ',')) ids.emplace_back(piece);
  return ids;
}

}  // namespace velmora
