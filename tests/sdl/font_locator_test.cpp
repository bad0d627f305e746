/*
 * Checks the order in which LocateFont tries its sources: the file named by the flag, then the
 * file from the settings, then the font folders. The tests create small real files under a scratch
 * folder and compare the returned path with the one they made. Where messages matter, a LogCapture
 * is set up before the search runs.
 */
#include "font_locator.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/log.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class FontLocatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("velmora-font-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                         "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears whatever an interrupted run left under the same name, so a stale font cannot be
    // found.
    fs::remove_all(root_);
    fs::create_directories(root_);
  }
  void TearDown() override { fs::remove_all(root_); }
  fs::path Touch(const fs::path& relative) {
    const fs::path file = root_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "font";
    return file;
  }
  fs::path root_;
};

TEST_F(FontLocatorTest, FlagThenSettingThenFolders) {
  const fs::path flag = Touch("flag/my.ttf");
  const fs::path setting = Touch("setting/other.ttf");
  const fs::path deep = Touch("share/opentype/ipaexfont-gothic/ipaexg.ttf");
  // The folder "empty" is never created, so the search also has to pass over a missing folder and
  // then descend two levels below "share".
  FontSearch search{flag, setting, {root_ / "empty", root_ / "share"}};
  EXPECT_EQ(LocateFont(search), flag);
  search.flagFile.reset();
  EXPECT_EQ(LocateFont(search), setting);
  search.settingFile.reset();
  EXPECT_EQ(LocateFont(search), deep);
}

TEST_F(FontLocatorTest, MissingFlagFileIsLoggedAndTheSearchGoesOn) {
  const fs::path found = Touch("fonts/ipaexg.ttf");
  LogCapture log;
  const FontSearch search{root_ / "nope.ttf", {}, {root_ / "fonts"}};
  EXPECT_EQ(LocateFont(search), found);
  EXPECT_TRUE(log.Contains("--font"));
  EXPECT_TRUE(log.Contains("nope.ttf"));
}

TEST_F(FontLocatorTest, NoFontAnywhereNamesThePackageAndTheFlag) {
  Touch("fonts/other.ttf");
  // A directory whose name merely starts with the font's file name must not be taken for the font.
  fs::create_directories(root_ / "fonts/ipaexg.ttf.d");
  LogCapture log;
  EXPECT_EQ(LocateFont(FontSearch{{}, {}, {root_ / "fonts", root_ / "missing"}}), std::nullopt);
  EXPECT_TRUE(log.Contains("fonts-ipaexfont-gothic"));
  EXPECT_TRUE(log.Contains("--font"));
}

}  // namespace
}  // namespace velmora
