/*
 * Checks how table text is cut into records and fields, and how single fields become numbers and
 * id lists. Parse feeds text through ParseTableText with a reader that accepts and copies what it
 * is given, so tests see which lines got through and under what number. Short lines are skipped
 * and logged without stopping the parse, and over-long fields are shortened. ParseTableInt32 and
 * SplitTableIdList are tested directly on field text.
 */
#include "data/table_parser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/text.h"

namespace velmora {
namespace {

struct ParsedLine {
  std::vector<std::string> fields;
  std::size_t lineNumber;
};

// The argument fieldsRead is the least number of fields a line must have, not the number handed
// over: further fields are passed on as well.
std::vector<ParsedLine> Parse(std::string_view text, std::size_t fieldsRead) {
  std::vector<ParsedLine> lines;
  ParseTableText(text, "sample", fieldsRead, [&](const TableFields& fields, std::size_t lineNumber) {
    lines.push_back({std::vector<std::string>(fields.begin(), fields.end()), lineNumber});
    return true;
  });
  return lines;
}

TEST(TableParser, OneRecordPerLineFeedAndTheTailIsNeverARecord) {
  struct Case {
    const char* text;
    std::size_t records;
  };
  const Case cases[] = {
      {"a\tb\nc\td\n", 2},  // ends with LF: every line is a record
      {"a\tb\nc\td", 1},    // no final LF: the last record is lost
      {"a\tb", 0},          // no LF at all
      {"", 0},
      {"\n", 0},            // one empty line: too few fields
  };
  for (const Case& c : cases) {
    LogCapture log;
    EXPECT_EQ(Parse(c.text, 2).size(), c.records) << c.text;
  }
}

TEST(TableParser, FieldsKeepEmptyTextAndCarriageReturnsAndIgnoreExtras) {
  LogCapture log;
  // Three tabs make four fields, one more than needed, and all four reach the reader.
  const auto lines = Parse("x\t\tz\textra\nlast\tfield\r\n", 3);
  ASSERT_EQ(lines.size(), 1u);  // the second line has only two fields
  EXPECT_EQ(lines[0].fields[0], "x");
  EXPECT_EQ(lines[0].fields[1], "");
  EXPECT_EQ(lines[0].fields[2], "z");
  EXPECT_EQ(lines[0].fields.size(), 4u);

  const auto crLines = Parse("a\tb\r\n", 2);
  ASSERT_EQ(crLines.size(), 1u);
  EXPECT_EQ(crLines[0].fields[1], "b\r");  // kept as it stands, but told
  EXPECT_TRUE(log.Contains("Table \"sample\" line 1 ends with a carriage return"));
}

TEST(TableParser, ShortLinesAreLoggedWithTableAndLineAndSkipped) {
  LogCapture log;
  const auto lines = Parse("a\tb\tc\nshort\n\na\tb\tc\n", 3);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].lineNumber, 1u);
  EXPECT_EQ(lines[1].lineNumber, 4u);
  EXPECT_TRUE(log.Contains("Table \"sample\" line 2 has 1 fields, 3 needed"));
  EXPECT_TRUE(log.Contains("Table \"sample\" line 3 has 1 fields, 3 needed"));
}

TEST(TableParser, ALineTheReaderRejectsIsNotCounted) {
  LogCapture log;
  const std::size_t accepted =
      ParseTableText("1\n2\n3\n", "sample", 1, [](const TableFields& fields, std::size_t) { return fields[0] != "2"; });
  // The result counts the lines for which the reader returned true, here "1" and "3".
  EXPECT_EQ(accepted, 2u);
}

TEST(TableParser, Int32ParsesDecimalTextOnly) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // Spaces around the number and a single sign are allowed. 2147483647 is the largest 32-bit
  // value; one more gives no value instead of wrapping.
  const Case cases[] = {
      {"0", 0},           {"12", 12},         {"-3", -3},       {"+7", 7},          {" 5 ", 5},
      {"2147483647", 2147483647}, {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt}, {"", std::nullopt}, {"  ", std::nullopt}, {"1a", std::nullopt},
      {"x", std::nullopt}, {"1.5", std::nullopt}, {"+-1", std::nullopt}, {"0x10", std::nullopt}, {"+", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseTableInt32(c.text), c.value) << '"' << c.text << '"';
}

TEST(TableParser, IdListsKeepEveryPieceInOrder) {
  EXPECT_EQ(SplitTableIdList("item010,item011"), (std::vector<std::string>{"item010", "item011"}));
  // Each comma separates two pieces, so three commas give four, and a trailing comma leaves an
  // empty id that callers must expect.
  EXPECT_EQ(SplitTableIdList("item010,,item011,"), (std::vector<std::string>{"item010", "", "item011", ""}));
  EXPECT_EQ(SplitTableIdList("item010"), (std::vector<std::string>{"item010"}));
}

// A field no box could show (a damaged or hostile table) is cut at a character boundary, told with its place,
// and the fields after it are read as they are.
TEST(TableParser, FieldsLongerThanAnyBoxAreCutAtACharacterAndTold) {
  struct Case {
    const char* name;
    std::string unit;
  };
  const Case cases[] = {{"ASCII", "a"}, {"Japanese", "鍵"}, {"mixed", "鍵a"}};
  for (const Case& c : cases) {
    std::string huge;
    while (huge.size() < 1'000'000) huge += c.unit;
    LogCapture log;
    const auto lines = Parse("id\t" + huge + "\tnext\n", 3);
    ASSERT_EQ(lines.size(), 1u) << c.name;
    const std::string& cut = lines[0].fields[1];
    EXPECT_LE(cut.size(), kMaxShownTextBytes) << c.name;
    // No character used here is longer than 3 bytes, so stopping at a character boundary gives up
    // at most 3 bytes of the limit.
    EXPECT_GT(cut.size(), kMaxShownTextBytes - 4) << c.name;
    EXPECT_EQ(huge.compare(0, cut.size(), cut), 0) << c.name;
    EXPECT_EQ(cut.size() % c.unit.size(), 0u) << c.name << ": cut inside a character";
    EXPECT_EQ(lines[0].fields[2], "next") << c.name;
    EXPECT_TRUE(log.Contains("Table \"sample\" line 1: a text of")) << c.name;
  }
}

}  // namespace
}  // namespace velmora
