/*
 * Checks how the window's place, size and fullscreen state pass between JSON text, WindowPlacement
 * and the settings file. The first test uses Parse and Serialize on text alone. The fixture tests
 * go through DesktopSettings on a real file: construct it to load, SetWindow, Save, then construct
 * another to see what reached the disk.
 */
#include "desktop_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "platform/log.h"
#include "window_placement_print.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

TEST(DesktopSettingsTest, ReadsWhatItWritesAndDropsOnlyTheBadValues) {
  struct Case {
    const char* name;
    const char* text;
    bool readable;
    WindowPlacement expected;
  };
  // Expected values run x, y, width, height, fullscreen. Place and size are each kept or dropped
  // as a pair: x = 1.5 also discards y = 2 but leaves 500 x 900, and a width of 0 discards the
  // height of 900. A wrong type for window or fullscreen, by contrast, rejects the whole text.
  const Case cases[] = {
      {"whole", R"({"window": {"x": -40, "y": 20, "width": 600, "height": 1067}, "fullscreen": true})", true,
       {-40, 20, 600, 1067, true}},
      {"empty object", "{}", true, {}},
      {"no window yet", R"({"fullscreen": true})", true, {{}, {}, {}, {}, true}},
      {"a size of 0: no size", R"({"window": {"x": 1, "y": 2, "width": 0, "height": 900}})", true,
       {1, 2, {}, {}, false}},
      {"a fraction: no place", R"({"window": {"x": 1.5, "y": 2, "width": 500, "height": 900}})", true,
       {{}, {}, 500, 900, false}},
      {"a text: no place", R"({"window": {"x": "1", "y": 2}})", true, {}},
      {"beyond any desktop", R"({"window": {"x": 99999999999, "y": -99999999999, "width": 18446744073709551615}})",
       true, {}},
      {"unknown keys are left alone", R"({"window": {"x": 1, "y": 2}, "zoom": 3})", true, {1, 2, {}, {}, false}},
      {"not JSON", "{\"window\": {", false, {}},
      {"a list", "[1, 2]", false, {}},
      {"window is not an object", R"({"window": 5})", false, {}},
      {"fullscreen is not true or false", R"({"fullscreen": "yes"})", false, {}},
  };
  for (const Case& c : cases) {
    WindowPlacement read;
    LogCapture log;
    EXPECT_EQ(DesktopSettings::Parse(c.text, read), c.readable) << c.name;
    // What Parse leaves in its output after a rejection is not checked.
    if (!c.readable) continue;
    EXPECT_EQ(read, c.expected) << c.name;
    WindowPlacement again;
    // Writing out what was read and parsing it again must give the same placement, also when place
    // or size is absent.
    ASSERT_TRUE(DesktopSettings::Parse(DesktopSettings::Serialize(read), again)) << c.name;
    EXPECT_EQ(again, read) << c.name;
  }
}

class DesktopSettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A folder of this test and this process: ctest runs the cases of this file side by side.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = fs::path(::testing::TempDir()) /
           ("velmora-desktop-settings-" + std::string(test->name()) + "-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path File() const { return dir_ / DesktopSettings::kFileName; }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // DesktopSettings opens the file.
  void Write(const std::string& text) const { std::ofstream(File(), std::ios::binary) << text; }
  // A missing file reads as an empty string, so comparing with the expected text also proves that
  // the file exists.
  std::string Read(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path dir_;
};

TEST_F(DesktopSettingsFileTest, AnUnreadableFileIsKeptAsideAndTheWindowOpensAsUsual) {
  // JSON cut off in the middle, as an interrupted write might leave it.
  Write("{\"window\": {\"x\": 1");
  LogCapture log;
  DesktopSettings settings(File());
  EXPECT_EQ(settings.window(), WindowPlacement{});
  EXPECT_TRUE(log.Contains("could not be read")) << "a damaged file is logged";
  EXPECT_EQ(Read(dir_ / "desktop-settings.json.corrupt"), "{\"window\": {\"x\": 1");
  // Saving after a failed load must write a fresh, readable file and leave the copy set aside as
  // it was.
  settings.SetWindow({10, 20, 500, 900, false});
  ASSERT_TRUE(settings.Save());
  EXPECT_EQ(DesktopSettings(File()).window(), (WindowPlacement{10, 20, 500, 900, false}));
  EXPECT_EQ(Read(dir_ / "desktop-settings.json.corrupt"), "{\"window\": {\"x\": 1") << "the damaged copy stays";
}

TEST_F(DesktopSettingsFileTest, AnUnchangedWindowDoesNotRewriteTheFile) {
  // The zoom key is a marker: WindowPlacement has no field for it, so a file written anew from the
  // placement alone would lose it.
  Write(R"({"window": {"x": 1, "y": 2, "width": 500, "height": 900}, "fullscreen": false, "zoom": 3})");
  DesktopSettings settings(File());
  settings.SetWindow({1, 2, 500, 900, false});
  ASSERT_TRUE(settings.Save());
  EXPECT_NE(Read(File()).find("zoom"), std::string::npos);
  // Only fullscreen differs now, and that one change must be enough for Save to write.
  settings.SetWindow({1, 2, 500, 900, true});
  ASSERT_TRUE(settings.Save());
  EXPECT_EQ(DesktopSettings(File()).window(), (WindowPlacement{1, 2, 500, 900, true}));
}

}  // namespace
}  // namespace velmora
