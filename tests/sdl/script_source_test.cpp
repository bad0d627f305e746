// Script files with includes: the expanded text, where each line came from, and the includes refused.

#include "script_source.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace velmora {
namespace {

namespace fs = std::filesystem;

class ScriptSourceTest : public ::testing::Test {
 protected:
  // The directory carries the test's name, so tests do not share files, and leftovers of an
  // earlier run are removed first. The subfolder must exist because opening an output stream
  // creates no directories.
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("velmora-script-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "floors");
  }
  void TearDown() override { fs::remove_all(dir_); }
  // The temporary stream closes at the end of its statement, so the text is on disk before the
  // path is returned. Binary mode keeps "\r\n" as given.
  fs::path Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return dir_ / name;
  }
  fs::path dir_;
};

TEST_F(ScriptSourceTest, IncludesAreExpandedInPlaceAndEveryLineKeepsItsFileAndLine) {
  Write("floors/g.txt", "tap a\r\n# comment\ntap b\n");
  const fs::path main = Write("main.txt", "lang English\ninclude floors/g.txt   # the basement\nwait 1\n");
  std::string error;
  const auto source = ScriptSource::Load(main, &error);
  ASSERT_TRUE(source) << error;
  EXPECT_EQ(source->text(), "lang English\ntap a\n# comment\ntap b\nwait 1\n");
  EXPECT_EQ(source->Where(1), main.string() + ":1");
  EXPECT_EQ(source->Where(4), (dir_ / "floors/g.txt").string() + ":3");
  EXPECT_EQ(source->Where(5), main.string() + ":3");
}

TEST_F(ScriptSourceTest, BadIncludesFailWithTheFileAtFault) {
  struct Case {
    const char* name;
    std::string text;
    const char* errorPart;
  };
  // The circle case runs main, a, b and back to a, so comparing a file only with its direct parent
  // would miss it.
  Write("self.txt", "include self.txt\n");
  Write("a.txt", "include b.txt\n");
  Write("b.txt", "include a.txt\n");
  const Case cases[] = {
      {"missing", "include nowhere.txt\n", "cannot read the script"},
      {"itself", "include self.txt\n", "includes itself"},
      {"a circle", "include a.txt\n", "includes itself"},
      {"no file named", "include\n", "'include' needs a file"},
  };
  for (const Case& c : cases) {
    std::string error;
    // Each case overwrites main.txt; the files written above stay in place for all of them.
    EXPECT_FALSE(ScriptSource::Load(Write("main.txt", c.text), &error)) << c.name;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.name << ": " << error;
  }
}

}  // namespace
}  // namespace velmora
