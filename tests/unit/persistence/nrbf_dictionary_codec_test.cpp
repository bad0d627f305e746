/*
 * Checks that the codec turns dictionary messages into BoolTable and IntTable and back. Fixture
 * files fix both directions byte for byte, and tables built here add awkward keys and extreme
 * numbers. Other cases cut, overwrite or delete bytes and require either a table or an error text.
 * The helpers bring both table kinds to one list of string pairs, so a single comparison serves
 * bool and int fixtures.
 */
#include "persistence/nrbf_dictionary_codec.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

#include "nrbf_test_support.h"
#include "persistence/dictionary_extensions.h"
#include "platform/base64.h"
#include "platform/log.h"

namespace velmora {
namespace {

using testing::kNrbfFixtures;
using testing::NrbfFixture;
using testing::ReadWhole;
using testing::Trimmed;

// Lists the pairs in the table's own iteration order, so comparing two results checks the order of
// the entries as well as their content. Values become the words true and false, as in the expected
// entries.
std::vector<std::pair<std::string, std::string>> EntriesOf(const BoolTable& t) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [k, v] : t) out.emplace_back(k, v ? "true" : "false");
  return out;
}

std::vector<std::pair<std::string, std::string>> EntriesOf(const IntTable& t) {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& [k, v] : t) out.emplace_back(k, std::to_string(v));
  return out;
}

// Decodes bytes as the table kind of the fixture; returns the entries or the error.
std::optional<std::vector<std::pair<std::string, std::string>>> DecodeAs(bool boolTable,
                                                                          std::span<const std::uint8_t> bytes,
                                                                          std::string& error) {
  // The two readers return different table types, so each branch converts to string pairs. A
  // refused message gives nullopt and leaves the reason in error.
  if (boolTable) {
    auto t = NrbfDictionaryCodec::ReadBoolMessage(bytes, error);
    if (!t) return std::nullopt;
    return EntriesOf(*t);
  }
  auto t = NrbfDictionaryCodec::ReadIntMessage(bytes, error);
  if (!t) return std::nullopt;
  return EntriesOf(*t);
}

TEST(NrbfDictionaryCodec, ReadsEveryFormatterFixtureExactly) {
  for (const auto& fixture : kNrbfFixtures) {
    SCOPED_TRACE(fixture.name);
    const std::string base = fixture.name;
    auto stored = Base64::Decode(ReadWhole(NrbfFixture(base + ".b64")));
    ASSERT_TRUE(stored.has_value());
    const auto expected = testing::ReadEntries(ReadWhole(NrbfFixture(base + ".txt")));
    std::string error;
    // The stored text carries the zero tail of the working buffer; the bare message must read the same.
    for (const auto& bytes : {*stored, testing::FromHex(Trimmed(ReadWhole(NrbfFixture(base + ".hex"))))}) {
      auto entries = DecodeAs(fixture.boolTable, bytes, error);
      ASSERT_TRUE(entries.has_value()) << error;
      EXPECT_EQ(*entries, expected);
    }
  }
}

TEST(NrbfDictionaryCodec, WritesTheFormatterBytesForEveryFixture) {
  for (const auto& fixture : kNrbfFixtures) {
    SCOPED_TRACE(fixture.name);
    const std::string base = fixture.name;
    const auto hex = testing::FromHex(Trimmed(ReadWhole(NrbfFixture(base + ".hex"))));
    const std::string b64 = Trimmed(ReadWhole(NrbfFixture(base + ".b64")));
    std::string error;
    if (fixture.boolTable) {
      auto table = NrbfDictionaryCodec::ReadBoolMessage(hex, error);
      ASSERT_TRUE(table.has_value()) << error;
      // Equal bytes need more than equal entries: their order and the written hash size have to
      // match as well, since both are part of the message.
      EXPECT_EQ(NrbfDictionaryCodec::WriteBoolMessage(*table), hex);
      EXPECT_EQ(DictionaryExtensions::SaveDict(*table), b64);
    } else {
      auto table = NrbfDictionaryCodec::ReadIntMessage(hex, error);
      ASSERT_TRUE(table.has_value()) << error;
      EXPECT_EQ(NrbfDictionaryCodec::WriteIntMessage(*table), hex);
      EXPECT_EQ(DictionaryExtensions::SaveDict(*table), b64);
    }
  }
}

TEST(NrbfDictionaryCodec, HashSizeFollowsTheRuntimeGrowth) {
  // A size lasts until the count passes it: 3 entries stay at 3, the fourth moves to 7, and 18
  // entries move from 17 to 37. An empty table has size 0.
  const std::pair<std::size_t, std::int32_t> cases[] = {
      {0, 0}, {1, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 17}, {17, 17}, {18, 37}, {40, 89}, {90, 197}, {500, 919},
  };
  for (auto [count, size] : cases) EXPECT_EQ(NrbfDictionaryCodec::HashSizeFor(count), size) << count;
}

TEST(NrbfDictionaryCodec, WorkingBufferDoublesFrom256) {
  // The size is the first doubling of 256 that holds the length: 256 fits exactly, 257 needs 512,
  // and 10548 is too long for 8192 and so gets 16384.
  const std::pair<std::size_t, std::size_t> cases[] = {
      {0, 256}, {256, 256}, {257, 512}, {605, 1024}, {1412, 2048}, {2268, 4096}, {10548, 16384},
  };
  for (auto [length, size] : cases) EXPECT_EQ(NrbfDictionaryCodec::WorkingBufferSize(length), size) << length;
}

TEST(NrbfDictionaryCodec, RoundTripsKeysAndValuesThatStressTheLayout) {
  BoolTable flags;
  flags.Set("Object Item brimvale9_object018", true);  // an object state key, with spaces
  flags.Set("引き出しの鍵", false);
  flags.Set("", true);
  // Lengths from 128 up take a second prefix byte, with seven bits of the length in each: 300 is 2
  // * 128 + 44, stored as 0xAC 0x02.
  flags.Set(std::string(300, 'k'), true);  // a two-byte length prefix
  for (int i = 0; i < 40; ++i) flags.Set("ke" + std::to_string(i), i % 2 == 0);
  IntTable numbers;
  numbers.Set("min", std::numeric_limits<int>::min());
  numbers.Set("max", std::numeric_limits<int>::max());
  numbers.Set("zero", 0);
  numbers.Set("負", -1);

  std::string error;
  auto flagsBack = NrbfDictionaryCodec::ReadBoolMessage(NrbfDictionaryCodec::WriteBoolMessage(flags), error);
  ASSERT_TRUE(flagsBack.has_value()) << error;
  EXPECT_EQ(*flagsBack, flags);
  auto numbersBack = NrbfDictionaryCodec::ReadIntMessage(NrbfDictionaryCodec::WriteIntMessage(numbers), error);
  ASSERT_TRUE(numbersBack.has_value()) << error;
  EXPECT_EQ(*numbersBack, numbers);
}

TEST(NrbfDictionaryCodec, RefusesTheOtherValueType) {
  BoolTable flags;
  flags.Set("a", true);
  IntTable numbers;
  numbers.Set("a", 1);
  std::string error;
  EXPECT_FALSE(NrbfDictionaryCodec::ReadIntMessage(NrbfDictionaryCodec::WriteBoolMessage(flags), error));
  EXPECT_NE(error.find("expected Dictionary<string,System.Int32>"), std::string::npos) << error;
  EXPECT_FALSE(NrbfDictionaryCodec::ReadBoolMessage(NrbfDictionaryCodec::WriteIntMessage(numbers), error));
}

// Edits of the fixture b message at the offsets the formatter's layout gives them.
TEST(NrbfDictionaryCodec, HandlesEditedMessagesAsTheFormatterDoes) {
  const auto original = testing::FromHex(Trimmed(ReadWhole(NrbfFixture("b_string_bool_3.hex"))));
  // The offsets below are absolute, so a fixture of another length must stop the test before edits
  // land on the wrong bytes. 0x584 is 1412, and the edit at 0x583 therefore hits the final byte.
  ASSERT_EQ(original.size(), 0x584u);
  struct Edit {
    const char* what;
    std::size_t offset;
    std::vector<std::uint8_t> bytes;
    bool readable;
  };
  // Numbers are little-endian: 12345 is 0x3039 and is written as 0x39, 0x30, while four 0xff bytes
  // make the member count -1. A changed version or hash size stays readable; duplicate keys, bad
  // text and broken structure do not.
  const Edit edits[] = {
      {"header major version 2", 0x09, {2}, true},
      {"version 12345", 0x2aa, {0x39, 0x30}, true},
      {"hash size 1", 0x2b3, {1}, true},
      {"hash size 0", 0x2b3, {0}, true},  // the pairs are still there; read them
      {"third key equal to the first", 0x57d, {'k', 'e', 'o', 'p', '1'}, false},
      {"first key with a bad UTF-8 byte", 0x552, {0xff}, false},
      {"end record replaced", 0x583, {0x00}, false},
      {"array rank 2", 0x35f, {2}, false},
      {"unknown record at the comparer", 0x2bc, {0x0f}, false},
      {"pair array length past the end", 0x363, {0xff, 0xff, 0xff, 0x7f}, false},
      {"negative member count", 0x0fb, {0xff, 0xff, 0xff, 0xff}, false},
      {"reference to a missing array", 0x2b8, {0x63}, false},
  };
  for (const auto& edit : edits) {
    auto bytes = original;
    std::copy(edit.bytes.begin(), edit.bytes.end(), bytes.begin() + static_cast<std::ptrdiff_t>(edit.offset));
    std::string error;
    auto table = NrbfDictionaryCodec::ReadBoolMessage(bytes, error);
    EXPECT_EQ(table.has_value(), edit.readable) << edit.what << ": " << error;
    if (table) {
      EXPECT_EQ(table->Count(), 3u) << edit.what;
    } else {
      EXPECT_FALSE(error.empty()) << edit.what;
    }
  }
  // Whatever follows the end record is never read.
  auto withGarbage = original;
  withGarbage.insert(withGarbage.end(), {0x07, 0xff, 0x13});
  std::string error;
  EXPECT_TRUE(NrbfDictionaryCodec::ReadBoolMessage(withGarbage, error).has_value()) << error;
}

// Every prefix of every fixture and a few thousand seeded mutations: a clean error or a table,
// never a crash, a hang or an unbounded allocation (this runs under the sanitizers too).
TEST(NrbfDictionaryCodec, SurvivesTruncatedAndMutatedMessages) {
  // The fixed seed and plain remainders give the same mutations on each run, so a failure can be
  // repeated.
  std::mt19937 random(20261223);
  for (const auto& fixture : kNrbfFixtures) {
    SCOPED_TRACE(fixture.name);
    const auto message = testing::FromHex(Trimmed(ReadWhole(NrbfFixture(std::string(fixture.name) + ".hex"))));
    std::string error;
    // The loop stops one byte short of the whole message, since the whole one must decode; losing
    // just the last byte already has to be refused.
    for (std::size_t n = 0; n < message.size(); ++n) {
      std::span<const std::uint8_t> prefix(message.data(), n);
      EXPECT_FALSE(DecodeAs(fixture.boolTable, prefix, error).has_value()) << n;
      EXPECT_FALSE(error.empty());
    }
    for (int round = 0; round < 1500; ++round) {
      auto bytes = message;
      // Each round makes 1 to 8 edits. At most 7 bytes can be gone when the last position is
      // drawn, so a message of 8 bytes or more never leads to a remainder by zero.
      const int edits = 1 + static_cast<int>(random() % 8);
      for (int e = 0; e < edits; ++e) {
        const std::size_t at = random() % bytes.size();
        // The edits are a random byte, one flipped bit, a value at an edge of the byte range or of
        // the sign bit, and a deletion, which shifts all later bytes and so upsets lengths and
        // offsets.
        switch (random() % 4) {
          case 0: bytes[at] = static_cast<std::uint8_t>(random()); break;
          case 1: bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8)); break;
          case 2: bytes[at] = std::array<std::uint8_t, 4>{0x00, 0x7f, 0x80, 0xff}[random() % 4]; break;
          default: bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(at)); break;
        }
      }
      // Clearing the text keeps an error from an earlier round from satisfying the check below.
      error.clear();
      auto entries = DecodeAs(fixture.boolTable, bytes, error);
      EXPECT_TRUE(entries.has_value() || !error.empty());
    }
  }
}

}  // namespace
}  // namespace velmora
