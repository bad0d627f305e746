/*
 * Checks how a list of command-line arguments becomes launch options or an error text. Each
 * argument list goes through one helper to the parser, whose result holds either the options, read
 * once they are known to be present, or an error. One test mixes the flag spellings in a single
 * command line, and two tables cover small accepted cases and refusals.
 */
#include "launch_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace velmora {
namespace {

// Taking the vector by value lets a test pass a braced list. The views point at string literals,
// which outlive the call.
LaunchParseResult Parse(std::vector<std::string_view> args) { return ParseLaunchOptions(args); }

TEST(LaunchOptionsTest, ReadsEveryFlagInBothSpellings) {
  const LaunchParseResult r = Parse({"--data", "d", "--save-dir=s", "--lang", "ja", "--headless", "--script", "p.txt",
                                     "--screenshot=o.png", "--screenshot-dir", "shots", "--frames", "30",
                                     "--seconds=2.5", "--font", "f.ttf"});
  // Stops the test here on a refusal, because the next line dereferences the options.
  ASSERT_TRUE(r.options) << r.error;
  const LaunchOptions& o = *r.options;
  EXPECT_EQ(o.dataDirectory, "d");
  EXPECT_EQ(o.saveDirectory, "s");
  // The flag takes the short code but the option holds the full name: ja becomes Japanese. The
  // full name itself is refused as a value, as the table of refusals shows.
  EXPECT_EQ(o.language, "Japanese");
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scriptFile, "p.txt");
  EXPECT_EQ(o.screenshotFile, "o.png");
  EXPECT_EQ(o.screenshotDirectory, "shots");
  EXPECT_EQ(o.frames, 30);
  EXPECT_DOUBLE_EQ(*o.seconds, 2.5);
  EXPECT_EQ(o.fontFile, "f.ttf");
  EXPECT_FALSE(o.help);
}

TEST(LaunchOptionsTest, DefaultsAndSmallCases) {
  struct Case {
    const char* name;
    std::vector<std::string_view> args;
    // A plain function pointer, so the lambdas in the table cannot capture anything.
    void (*check)(const LaunchOptions&);
  };
  // Repeated or opposing flags are legal and the later one decides: --frames 3 then 5 gives 5.
  // Only the first equals sign splits flag from value, so --data=a=b gives a=b.
  const Case cases[] = {
      {"nothing", {}, [](const LaunchOptions& o) {
         EXPECT_FALSE(o.headless);
         EXPECT_FALSE(o.frames);
         EXPECT_FALSE(o.language);
       }},
      {"english", {"--lang=en"}, [](const LaunchOptions& o) { EXPECT_EQ(o.language, "English"); }},
      {"help", {"--help"}, [](const LaunchOptions& o) { EXPECT_TRUE(o.help); }},
      {"short help", {"-h"}, [](const LaunchOptions& o) { EXPECT_TRUE(o.help); }},
      {"last one wins", {"--frames", "3", "--frames", "5"}, [](const LaunchOptions& o) { EXPECT_EQ(o.frames, 5); }},
      {"path with an equals sign", {"--data=a=b"}, [](const LaunchOptions& o) { EXPECT_EQ(o.dataDirectory, "a=b"); }},
      {"window mode left to the settings", {}, [](const LaunchOptions& o) { EXPECT_FALSE(o.fullscreen); }},
      {"full screen", {"--fullscreen"}, [](const LaunchOptions& o) { EXPECT_EQ(o.fullscreen, true); }},
      {"windowed", {"--windowed"}, [](const LaunchOptions& o) { EXPECT_EQ(o.fullscreen, false); }},
      {"the later of the two wins", {"--fullscreen", "--windowed"},
       [](const LaunchOptions& o) { EXPECT_EQ(o.fullscreen, false); }},
      {"verbose", {"--verbose"}, [](const LaunchOptions& o) { EXPECT_TRUE(o.verbose); }},
      {"version", {"--version"}, [](const LaunchOptions& o) { EXPECT_TRUE(o.version); }},
  };
  for (const Case& c : cases) {
    const LaunchParseResult r = Parse(c.args);
    // A refusal ends the whole test, so the cases after it do not run.
    ASSERT_TRUE(r.options) << c.name << ": " << r.error;
    c.check(*r.options);
  }
}

TEST(LaunchOptionsTest, RefusesBadCommandLinesWithALineNamingTheFlag) {
  struct Case {
    std::vector<std::string_view> args;
    const char* errorPart;
  };
  // A missing value and an empty one have different messages. Numbers must be read to their end,
  // so 12x fails despite its leading digits, and 99999999999 does not fit 32 bits.
  const Case cases[] = {
      {{"--full-screen"}, "unknown flag --full-screen"},
      {{"--fullscreen=yes"}, "--fullscreen takes no value"},
      {{"--version=2"}, "--version takes no value"},
      {{"game.json"}, "unexpected argument game.json"},
      {{"--data"}, "--data needs a value"},
      {{"--data="}, "--data needs a non-empty path"},
      {{"--lang", "de"}, "--lang must be ja or en"},
      {{"--lang", "Japanese"}, "--lang must be ja or en"},
      {{"--frames", "0"}, "--frames must be a whole number"},
      {{"--frames", "-3"}, "--frames must be a whole number"},
      {{"--frames", "12x"}, "--frames must be a whole number"},
      {{"--frames", "99999999999"}, "--frames must be a whole number"},
      {{"--seconds", "0"}, "--seconds must be a number"},
      {{"--seconds", "nan"}, "--seconds must be a number"},
      {{"--seconds", "inf"}, "--seconds must be a number"},
      {{"--headless=yes"}, "--headless takes no value"},
  };
  for (const Case& c : cases) {
    const LaunchParseResult r = Parse(c.args);
    // Unlike an assertion that returns, this lets the remaining cases run after a failure.
    EXPECT_FALSE(r.options) << c.errorPart;
    // Matches a part of the message, so text around it may change freely.
    EXPECT_NE(r.error.find(c.errorPart), std::string::npos) << r.error;
  }
}

}  // namespace
}  // namespace velmora
