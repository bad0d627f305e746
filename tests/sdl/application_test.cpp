/*
 * Drives Application through whole headless runs: Start with options, Frame until it returns
 * false, then Finish. The fixture gives each test its own data and save paths under the temporary
 * folder, and the tests adjust options_ before Start. They check when a run ends, what it leaves
 * on disk and when it refuses to start. The last test calls DataDirectoryBeside directly, with no
 * Application at all.
 */
#include "application.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "platform/file_system.h"
#include "platform/preferences.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

class ApplicationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before any Start, so the tests need no sound device.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    dir_ = fs::path(::testing::TempDir()) /
           ("velmora-app-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    options_.headless = true;
    options_.dataDirectory = dir_ / "data";
    options_.saveDirectory = dir_ / "save";
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Runs the per-frame function until it says stop; returns how many frames ran.
  static int RunToEnd(Application& app) {
    // The cap keeps a run that never stops from hanging the test; it would return 10001 and fail
    // the comparison. With a limit of 3, Frame returns true twice and then false, giving 2 + 1.
    int frames = 0;
    while (frames < 10000 && app.Frame()) ++frames;
    return frames + 1;  // the frame that said stop ran too
  }
  fs::path dir_;
  LaunchOptions options_;
};

TEST_F(ApplicationTest, StopsAfterTheFramesOrSecondsAsked) {
  struct Case {
    const char* name;
    std::optional<int> frames;
    std::optional<double> seconds;
    int expected;
  };
  // A quarter of a second at 60 frames a second is 15 frames. In the third case 10 seconds would
  // be 600 frames, so the limit of 5 comes first.
  const Case cases[] = {
      {"frames", 3, {}, 3},
      {"seconds of 1/60 s frames", {}, 0.25, 15},
      {"the first limit reached", 5, 10.0, 5},
      {"headless default", {}, {}, 60},
  };
  for (const Case& c : cases) {
    options_.frames = c.frames;
    options_.seconds = c.seconds;
    Application app;
    ASSERT_TRUE(app.Start(options_)) << c.name;
    EXPECT_EQ(RunToEnd(app), c.expected) << c.name;
    EXPECT_EQ(app.framesRun(), c.expected) << c.name;
    EXPECT_EQ(app.Finish(), Application::kOk) << c.name;
    EXPECT_FALSE(app.Frame()) << c.name << ": no frames after Finish";
  }
}

TEST_F(ApplicationTest, QuitWritesThePreferencesAndTheScreenshot) {
  options_.frames = 2;
  options_.screenshotDirectory = dir_ / "shots";
  Application app;
  ASSERT_TRUE(app.Start(options_));
  EXPECT_EQ(FileSystem::PersistentDirectory(), dir_ / "save");
  Preferences::Current().SetInt("BGM", 1);
  RunToEnd(app);
  EXPECT_EQ(app.Finish(), Application::kOk);
  EXPECT_TRUE(fs::exists(dir_ / "save" / Preferences::kFileName));
  // A second Preferences object reads the value from the file, so a value held only in memory
  // would not pass.
  EXPECT_EQ(Preferences(dir_ / "save" / Preferences::kFileName).GetInt("BGM"), 1);
  EXPECT_TRUE(fs::exists(dir_ / "shots" / "velmora-last-2.png"));
}

TEST_F(ApplicationTest, UnusableSaveFolderRefusesToStart) {
  // SetUp only removes dir_, so it has to be made before the blocking file can be created in it.
  fs::create_directories(dir_);
  FILE* blocker = std::fopen((dir_ / "save").string().c_str(), "w");  // a file where the folder should be
  ASSERT_NE(blocker, nullptr);
  std::fclose(blocker);
  Application app;
  EXPECT_FALSE(app.Start(options_));
  EXPECT_FALSE(app.Frame());
}

// Without --data the program finds its data from its own folder: installed under any prefix, or in the build tree.
TEST_F(ApplicationTest, DataIsFoundBesideTheProgramInstalledOrBuilt) {
  struct Case {
    const char* name;
    std::vector<const char*> folders;  // made under the test folder
    const char* program;               // the program's folder
    const char* expected;
  };
  // In the second case opt/data lies where build/data does for the build tree, one level above the
  // program's folder, so share/velmora has to win over it.
  const Case cases[] = {
      {"installed", {"usr/bin", "usr/share/velmora"}, "usr/bin", "usr/share/velmora"},
      {"installed, beside a stray data folder", {"opt/bin", "opt/data", "opt/share/velmora"}, "opt/bin",
       "opt/share/velmora"},
      {"the build tree", {"build/app", "build/data"}, "build/app", "build/data"},
      {"data beside the program", {"game/data"}, "game", "game/data"},
      {"nothing found: data beside the program, reported missing later", {"lone/bin"}, "lone/bin", "lone/bin/data"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so folders left by an earlier one cannot be found.
    fs::remove_all(dir_);
    for (const char* folder : c.folders) fs::create_directories(dir_ / folder);
    EXPECT_EQ(DataDirectoryBeside(dir_ / c.program), dir_ / c.expected) << c.name;
  }
}

}  // namespace
}  // namespace velmora
