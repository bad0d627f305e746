// Checks the dictionary messages against the .NET formatter itself: a small C# program, compiled
// here with mcs, decodes what we write and encodes tables for us to read and to match byte for byte.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <limits>

#include "nrbf_test_support.h"
#include "persistence/dictionary_extensions.h"
#include "temp_folder.h"

namespace velmora {
namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

// The check runs through the shell because "command -v" is a shell builtin. Both output streams
// are dropped, so only the exit status counts, and zero means the command was found.
bool CommandExists(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

// Strings here are built by appending: GCC 12 at -O3 reports a false -Wrestrict for "literal" + std::string.
std::string Quoted(const std::filesystem::path& p) {
  // Single quotes make the shell take spaces and other special characters in the path literally.
  // The path itself must hold no single quote, since that would end the quoting early.
  std::string quoted = "'";
  quoted += p.string();
  quoted += "'";
  return quoted;
}

// The stream closes when the function returns, so a command started afterwards reads the whole
// text.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
}

// Nothing is escaped, so a key must hold no tab or line break. An empty list gives an empty
// string.
std::string Render(const Lines& lines) {
  std::string out;
  for (const auto& [k, v] : lines) out += k + "\t" + v + "\n";
  return out;
}

// Values are kept as text for both kinds of table. When boolTable is set they are "true" or
// "false", otherwise decimal numbers that fit an int.
struct PeerCase {
  const char* name;
  bool boolTable;
  Lines entries;
};

std::vector<PeerCase> Cases() {
  Lines forty;
  Lines fortyInts;
  // The keys run from ke100 to ke139, with every third one true starting at ke100. The numbers run
  // from n0 = -7 through n1 = 993 to n39 = 38993, so both signs occur.
  for (int i = 0; i < 40; ++i) {
    forty.emplace_back(std::string("ke").append(std::to_string(100 + i)), i % 3 == 0 ? "true" : "false");
    fortyInts.emplace_back(std::string("n").append(std::to_string(i)), std::to_string(i * 1000 - 7));
  }
  return {
      {"empty bool", true, {}},
      {"forty bools", true, forty},
      {"keys with spaces and Japanese", true,
       {{"bg_game01_01 Object brimvale9_object018", "true"}, {"引き出しの鍵", "false"}, {"ke009GS", "true"}}},
      {"empty int", false, {}},
      {"extreme ints", false,
       {{"neg", "-5"},
        {"max", std::to_string(std::numeric_limits<int>::max())},
        {"min", std::to_string(std::numeric_limits<int>::min())},
        {"ゼロ", "0"}}},
      {"forty ints", false, fortyInts},
  };
}

// Entries are set in the order of the case, because the text is later compared byte for byte and a
// different order would give a different text.
std::string OurText(const PeerCase& c) {
  if (c.boolTable) {
    BoolTable t;
    for (const auto& [k, v] : c.entries) t.Set(k, v == "true");
    return DictionaryExtensions::SaveDict(t);
  }
  IntTable t;
  for (const auto& [k, v] : c.entries) t.Set(k, std::stoi(v));
  return DictionaryExtensions::SaveDict(t);
}

// Turns the decoded table back into the text form of PeerCase, so the result can be compared with
// the entries directly, order included. A refused text gives nullopt, which stays distinct from an
// empty table.
std::optional<Lines> OurDecode(const PeerCase& c, const std::string& text) {
  Lines out;
  if (c.boolTable) {
    auto t = DictionaryExtensions::DeserializeBoolTable(text);
    if (!t) return std::nullopt;
    for (const auto& [k, v] : *t) out.emplace_back(k, v ? "true" : "false");
  } else {
    auto t = DictionaryExtensions::DeserializeIntTable(text);
    if (!t) return std::nullopt;
    for (const auto& [k, v] : *t) out.emplace_back(k, std::to_string(v));
  }
  return out;
}

// GoogleTest builds a new fixture for each test, so each one compiles the peer again into its own
// temporary folder.
class NrbfDotnetPeer : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!CommandExists("mcs") || !CommandExists("mono")) GTEST_SKIP() << "mcs or mono not found; .NET check skipped";
    const auto source = std::filesystem::path(VELMORA_SOURCE_DIR) / "tests/unit/persistence/nrbf_peer.cs";
    exe_ = folder_.Path() / "nrbf_peer.exe";
    const std::string compile = "mcs -nologo -out:" + Quoted(exe_) + " " + Quoted(source) + " >" +
                                Quoted(folder_.Path() / "mcs.log") + " 2>&1";
    ASSERT_EQ(std::system(compile.c_str()), 0) << testing::ReadWhole(folder_.Path() / "mcs.log");
  }

  // Runs the peer on `input`; returns its standard output, or empty when it failed.
  std::optional<std::string> Peer(const std::string& mode, bool boolTable, const std::string& input) {
    const auto in = folder_.Path() / "in.txt";
    const auto out = folder_.Path() / "out.txt";
    const auto err = folder_.Path() / "err.txt";
    WriteFile(in, input);
    const std::string command = "mono " + Quoted(exe_) + " " + mode + (boolTable ? " bool" : " int") + " <" +
                                Quoted(in) + " >" + Quoted(out) + " 2>" + Quoted(err);
    // A nonzero exit is recorded here with the peer's error output, so callers only need to stop
    // on nullopt.
    if (std::system(command.c_str()) != 0) {
      ADD_FAILURE() << testing::ReadWhole(err);
      return std::nullopt;
    }
    return testing::ReadWhole(out);
  }

  testing::TempFolder folder_{"nrbf-peer"};
  std::filesystem::path exe_;
};

TEST_F(NrbfDotnetPeer, TheFormatterReadsWhatWeWrite) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.name);
    auto printed = Peer("decode", c.boolTable, OurText(c) + "\n");
    ASSERT_TRUE(printed.has_value());
    EXPECT_EQ(*printed, Render(c.entries));
  }
}

TEST_F(NrbfDotnetPeer, WeReadAndReproduceWhatTheFormatterWrites) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.name);
    auto text = Peer("encode", c.boolTable, Render(c.entries));
    ASSERT_TRUE(text.has_value());
    // The comparison with our own text below is exact, so surrounding white space in the peer's
    // output must go first.
    const std::string stored = testing::Trimmed(*text);
    auto decoded = OurDecode(c, stored);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, c.entries);
    EXPECT_EQ(OurText(c), stored) << "our text differs from the formatter's";
  }
}

}  // namespace
}  // namespace velmora
