// Runs the built `velmora` program as a player or a test script would.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <string>
#include <vector>

#include "desktop_settings.h"
#include "platform/sprite.h"
#include "program_runner.h"
#include "window_placement_print.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// The shell's "command -v" exits with 0 only if it can find the name, and it does so without
// running the program.
bool HaveProgram(const char* name) { return RunCommand(std::string("command -v ") + name).exitCode == 0; }

// Gives each test its own folder with an empty "data" inside. Tests build a command line with
// Velmora, pass it to RunCommand, and then look at the exit code, the output or the picture that
// was written.
class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("velmora-program-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "data");
  }
  void TearDown() override { fs::remove_all(dir_); }
  // VELMORA_EXECUTABLE is a string literal set by the build and joined to its neighbours by the
  // compiler. The folders are put in single quotes so that spaces survive the shell. The flags are
  // passed on as they are, so a caller must quote any path inside them.
  std::string Velmora(const std::string& flags) const {
    return "'" VELMORA_EXECUTABLE "' --data '" + (dir_ / "data").string() + "' --save-dir '" +
           (dir_ / "save").string() + "' " + flags;
  }
  // The PNG is the design screen and shows something besides black.
  static void ExpectPicture(const fs::path& file) {
    std::error_code ec;
    std::string bytes(static_cast<std::size_t>(fs::file_size(file, ec)), '\0');
    ASSERT_FALSE(ec) << "no picture: " << file;
    FILE* in = std::fopen(file.string().c_str(), "rb");
    ASSERT_NE(in, nullptr);
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), in);
    std::fclose(in);
    ASSERT_EQ(got, bytes.size());
    const auto size = ReadPngSize(bytes);
    ASSERT_TRUE(size) << "not a PNG: " << file;
    // Compares the aspect ratio without division, so any exact multiple of the design screen
    // passes: 375 x 667 gives 500250 on both sides.
    EXPECT_EQ(size->width * 1334, size->height * 750);
    SDL_Surface* picture = IMG_Load(file.string().c_str());
    ASSERT_NE(picture, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    // Samples every third pixel in both directions, about 111,000 points at 750 x 1334, and counts
    // those whose red value is above 64. Only red is read, so a picture purely in blue or green
    // would count as blank.
    int lit = 0;
    const auto* pixels = static_cast<const Uint8*>(rgba->pixels);
    for (int y = 0; y < rgba->h; y += 3) {
      // Rows are stepped by pitch, since a surface may pad them beyond width times 4. RGBA32 keeps
      // red in the first byte on any byte order.
      for (int x = 0; x < rgba->w; x += 3) lit += pixels[y * rgba->pitch + x * 4] > 64 ? 1 : 0;
    }
    EXPECT_GT(lit, 20) << "the picture is blank";
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(picture);
  }
  fs::path dir_;
};

TEST_F(ProgramTest, HeadlessRunWritesARealPicture) {
  const fs::path shot = dir_ / "out.png";
  const RunResult run = RunCommand(Velmora("--headless --screenshot '" + shot.string() + "'"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ExpectPicture(shot);
}

// Screenshots go through a temporary name of their own process: two games writing the same picture at once
// leave one whole picture and no temporary file; a disk that takes no more gives a failed run and no
// damaged picture.
TEST_F(ProgramTest, ScreenshotsOfTwoProcessesDoNotCollideAndAFullDiskLeavesNone) {
  const fs::path shot = dir_ / "shared.png";
  const std::string one = Velmora("--headless --frames 30 --screenshot '" + shot.string() + "'");
  const RunResult both = RunCommand("sh -c \"" + one + " & " + one + " & wait\"");
  EXPECT_EQ(both.output.find("Could not"), std::string::npos) << both.output;
  ExpectPicture(shot);
  for (const auto& entry : fs::directory_iterator(dir_)) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
  }

  const fs::path full = dir_ / "full.png";
  // Files may not grow past 4 KiB, as on a full disk (the picture is larger).
  const RunResult refused = RunCommand("bash -c \"trap '' XFSZ; ulimit -f 4; exec \\\"\\$0\\\" \\\"\\$@\\\"\" " +
                                       Velmora("--headless --frames 2 --screenshot '" + full.string() + "'"));
  EXPECT_NE(refused.exitCode, 0) << refused.output;
  EXPECT_NE(refused.output.find("Could not write screenshot"), std::string::npos) << refused.output;
  EXPECT_FALSE(fs::exists(full));
}

// The whole road: a scene file in the resources, a picture beside it, the draw list, the software renderer.
TEST_F(ProgramTest, HeadlessRunDrawsTheHomeSceneOfTheDataFolder) {
  // Lays out what the program expects below its data folder: the scene in Scenes/Home.json and the
  // picture in Sprites. The scene names the sprite as "Sprites/red", without the file extension.
  const fs::path resources = dir_ / "data" / "resources";
  fs::create_directories(resources / "Sprites");
  fs::create_directories(resources / "Scenes");
  SDL_Surface* red = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(red, nullptr, SDL_MapRGBA(red->format, 255, 0, 0, 255));
  ASSERT_EQ(IMG_SavePNG(red, (resources / "Sprites" / "red.png").string().c_str()), 0);
  SDL_FreeSurface(red);
  FILE* scene = std::fopen((resources / "Scenes" / "Home.json").string().c_str(), "w");
  ASSERT_NE(scene, nullptr);
  std::fputs(R"({"name": "Home", "objects": [
      {"name": "Red", "position": [-1, 2, 0], "components": [{"type": "SpriteRenderer", "sprite": "Sprites/red"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Curtain", "rectPx": [0, -300, 750, 200],
         "components": [{"type": "Image", "color": [0, 0, 1, 0.5]}]}]}]})", scene);
  std::fclose(scene);

  const fs::path shot = dir_ / "home.png";
  const RunResult run = RunCommand(Velmora("--headless --frames 2 --screenshot '" + shot.string() + "'"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  SDL_Surface* picture = IMG_Load(shot.string().c_str());
  ASSERT_NE(picture, nullptr);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
  const auto pixel = [&](int x, int y) { return static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4; };
  // World (0, 0) is the middle of the picture, at (375, 667), and one unit is about 133.4 pixels.
  // One unit left gives x 242. Two units up give y 400, because picture rows count downwards.
  const Uint8* sprite = pixel(375 - 133, 667 - 267);  // world (-1, 2)
  EXPECT_EQ(sprite[0], 255);
  EXPECT_EQ(sprite[1], 0);
  // The curtain's rectangle is centred 300 pixels below the middle of the screen, which is row
  // 967.
  const Uint8* curtain = pixel(375, 667 + 300);        // half-transparent blue over the black background
  EXPECT_EQ(curtain[0], 0);
  // Blue at alpha 0.5 over black is 0.5 * 255 = 127.5, so the tolerance of 2 absorbs rounding in
  // the blend.
  EXPECT_NEAR(curtain[2], 128, 2);
  EXPECT_EQ(pixel(375, 100)[2], 0);                    // nothing drawn elsewhere
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(picture);
}

// Covers the path with a real window. The -a switch lets xvfb-run choose a free display number, so
// runs side by side do not collide. A machine without the tool skips the test instead of failing
// it.
TEST_F(ProgramTest, WindowUnderAVirtualDisplayRunsFramesAndWritesAScreenshot) {
  if (!HaveProgram("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (package xvfb); skipping the window run";
  const fs::path shot = dir_ / "window.png";
  // The desktop libraries behind a window (the session bus client) leave a few blocks at exit, which a
  // sanitizer build would report as leaks of ours; our own code is leak-checked by the headless runs.
  const RunResult run = RunCommand("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1024x768x24' " +
                                   Velmora("--frames 30 --screenshot '" + shot.string() + "'"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ExpectPicture(shot);
}

TEST_F(ProgramTest, NoDisplayGivesOneClearLineAndFails) {
  // Removes both display variables, so SDL finds neither an X nor a Wayland session, and also a
  // driver choice such as "dummy" that would let the window open anyway.
  const RunResult run = RunCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " + Velmora("--frames 1"));
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.output.find("xvfb-run make play"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("velmora --headless"), std::string::npos) << run.output;
}

TEST_F(ProgramTest, BadFlagFailsWithUsageAndHelpSucceeds) {
  const RunResult bad = RunCommand(Velmora("--frames nope"));
  // A bad command line has its own exit code, 2. The output must hold both the flag at fault and
  // the usage text.
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.output.find("--frames"), std::string::npos);
  EXPECT_NE(bad.output.find("usage: velmora"), std::string::npos);
  // Runs without data or save folders, so help has to work before either is needed.
  const RunResult help = RunCommand("'" VELMORA_EXECUTABLE "' --help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.output.find("--headless"), std::string::npos);
}

// The whole start with the game's own data: Home loads the eight bundles, the play scene opens and shows the
// title view, with the title picture of the device language.
TEST_F(ProgramTest, TheGameDataStartsAtTheTitleViewInEachLanguage) {
  // Uses the game data of the build tree in place of the fixture's empty folder, which is why the
  // command is put together by hand below instead of by Velmora.
  const fs::path data = VELMORA_GAME_DATA_DIR;
  if (!fs::is_directory(data / "Android")) GTEST_SKIP() << "the game data is not built in this tree: " << data;
  std::array<std::vector<Uint8>, 2> titles;
  const std::array<const char*, 2> languages = {"ja", "en"};
  // Both passes share one save folder, so the second run starts with whatever the first one stored
  // there.
  for (std::size_t i = 0; i < languages.size(); ++i) {
    const fs::path shot = dir_ / (std::string("title-") + languages[i] + ".png");
    const RunResult run = RunCommand("'" VELMORA_EXECUTABLE "' --data '" + data.string() + "' --save-dir '" +
                                     (dir_ / "save").string() + "' --headless --seconds 4 --lang " + languages[i] +
                                     " --screenshot '" + shot.string() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    SDL_Surface* picture = IMG_Load(shot.string().c_str());
    ASSERT_NE(picture, nullptr);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    const auto pixel = [&](int x, int y) { return static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4; };
    // Gold means strong red, medium green and weak blue. Loose bounds are used so that shading on
    // the button does not matter.
    const Uint8* start = pixel(375, 905);  // the gold Start button of the title view
    EXPECT_GT(start[0], 180) << languages[i];
    EXPECT_GT(start[1], 120) << languages[i];
    EXPECT_LT(start[2], 140) << languages[i];
    // Collects red values from the title area, 275 across and 70 down, which makes 19250 for each
    // language. Both vectors have the same length, so a difference between them means the pixels
    // differ.
    for (int y = 120; y < 260; y += 2) {
      for (int x = 100; x < 650; x += 2) titles[i].push_back(pixel(x, y)[0]);
    }
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(picture);
  }
  EXPECT_NE(titles[0], titles[1]) << "the Japanese and the English title look the same";
}

// Scripts on the game's own data: a passing one exits 0; a failing check exits 3 naming the file and line
// (inside an included file too) and leaves the last frame; a bad line stops the program before it starts.
TEST_F(ProgramTest, ScriptsRunOnTheGameDataAndAFailureNamesItsLineAndLeavesTheFrame) {
  const fs::path data = VELMORA_GAME_DATA_DIR;
  if (!fs::is_directory(data / "Android")) GTEST_SKIP() << "the game data is not built in this tree: " << data;
  const auto write = [&](const std::string& name, const std::string& text) {
    std::FILE* out = std::fopen((dir_ / name).string().c_str(), "wb");
    std::fputs(text.c_str(), out);
    std::fclose(out);
    return (dir_ / name).string();
  };
  const auto run = [&](const std::string& script, const std::string& save, const char* extra = "") {
    return RunCommand("'" VELMORA_EXECUTABLE "' --data '" + data.string() + "' --save-dir '" + (dir_ / save).string() +
                      "' --script '" + script + "' " + extra);
  };
  write("start.txt", "wait 2\ntap TopView/Canvas/StartButton\nwait 2\nexpect-active WindowCanvas/PopupDialogStory\n");

  const RunResult passed = run(write("pass.txt", "lang Japanese\ninclude start.txt\nexpect-room bg_game01_01\n"
                                                 "expect-no-item item001\nexpect-ending none\n"), "save-pass");
  EXPECT_EQ(passed.exitCode, 0) << passed.output;

  const RunResult failed = run(write("fail.txt", "include start.txt\nexpect-item item001\n"), "save-fail");
  EXPECT_EQ(failed.exitCode, 3) << failed.output;
  EXPECT_NE(failed.output.find("fail.txt:2: not holding item001"), std::string::npos) << failed.output;
  ExpectPicture(dir_ / "save-fail" / "script-failure.png");

  const RunResult inside = run(write("outer.txt", "include inner.txt\n"), "save-inner");
  EXPECT_NE(inside.exitCode, 0);
  write("inner.txt", "wait 1\nexpect-room bg_game01_02\n");
  const RunResult inner = run((dir_ / "outer.txt").string(), "save-inner");
  EXPECT_EQ(inner.exitCode, 3) << inner.output;
  EXPECT_NE(inner.output.find("inner.txt:2: "), std::string::npos) << inner.output;

  struct Refused {
    const char* text;
    const char* extra;
    const char* reason;
  };
  for (const Refused& bad : {Refused{"wait 1\ntpa x\n", "", "bad.txt:2: unknown command 'tpa'"},
                             Refused{"expect-flag ke002\n", "", "bad.txt:1: 'expect-flag' takes 2 argument(s)"},
                             Refused{"debug-item item001\n", "", "bad.txt:1: unknown command 'debug-item'"}}) {
    const RunResult refused = run(write("bad.txt", bad.text), "save-bad", bad.extra);
    EXPECT_EQ(refused.exitCode, 1) << refused.output;
    EXPECT_NE(refused.output.find(bad.reason), std::string::npos) << refused.output;
  }
  const RunResult debug = run(write("debug.txt", "include start.txt\ndebug-item item001\nexpect-item item001\n"),
                              "save-debug", "--script-debug");
  EXPECT_EQ(debug.exitCode, 0) << debug.output;
}

TEST_F(ProgramTest, VersionAndVerboseLogLines) {
  const RunResult version = RunCommand("'" VELMORA_EXECUTABLE "' --version");
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.output, "velmora " VELMORA_VERSION "\n");
  const RunResult quiet = RunCommand(Velmora("--headless --frames 1"));
  ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
  EXPECT_EQ(quiet.output.find("[info]"), std::string::npos) << quiet.output;
  const RunResult verbose = RunCommand(Velmora("--headless --frames 1 --verbose"));
  ASSERT_EQ(verbose.exitCode, 0) << verbose.output;
  EXPECT_NE(verbose.output.find("[info] Data directory: " + (dir_ / "data").string()), std::string::npos)
      << verbose.output;
}

// A headless start loads neither libcurl (opened by the first web request) nor SDL_mixer (opened with a sound
// device, which a headless run opens only when SDL_AUDIODRIVER asks for one).
TEST_F(ProgramTest, AHeadlessStartLoadsNoLibraryItDoesNotUse) {
  const RunResult run = RunCommand("env -u SDL_AUDIODRIVER LD_DEBUG=files " + Velmora("--headless --frames 2"));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_NE(run.output.find("file=libSDL2-2.0.so.0"), std::string::npos) << "LD_DEBUG gave no list:\n" << run.output;
  EXPECT_EQ(run.output.find("libcurl"), std::string::npos);
  EXPECT_EQ(run.output.find("libSDL2_mixer"), std::string::npos);
}

// The window comes back where and as large as it was left, full screen follows the flags and is remembered, a
// place no display shows is dropped, and a damaged settings file is kept aside. None of it touches the
// preference file the other builds share.
TEST_F(ProgramTest, TheWindowIsRememberedInItsOwnSettingsFile) {
  if (!HaveProgram("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed (package xvfb); skipping the window runs";
  const fs::path settingsFile = dir_ / "save" / DesktopSettings::kFileName;
  const auto writeSettings = [&](const std::string& text) {
    fs::create_directories(settingsFile.parent_path());
    std::FILE* out = std::fopen(settingsFile.string().c_str(), "wb");
    std::fputs(text.c_str(), out);
    std::fclose(out);
  };
  const auto readText = [](const fs::path& file) {
    std::string text;
    if (std::FILE* in = std::fopen(file.string().c_str(), "rb")) {
      std::array<char, 512> buffer{};
      std::size_t got = 0;
      while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) text.append(buffer.data(), got);
      std::fclose(in);
    }
    return text;
  };
  const auto runWindow = [&](const std::string& flags) {
    const RunResult run = RunCommand("ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1024x768x24' " +
                                     Velmora("--frames 8 " + flags));
    EXPECT_EQ(run.exitCode, 0) << flags << "\n" << run.output;
    WindowPlacement placement;
    EXPECT_TRUE(DesktopSettings::Parse(readText(settingsFile), placement)) << readText(settingsFile);
    return placement;
  };

  writeSettings(R"({"window": {"x": 30, "y": 40, "width": 360, "height": 640}, "fullscreen": false})");
  EXPECT_EQ(runWindow(""), (WindowPlacement{30, 40, 360, 640, false}));
  const fs::path shot = dir_ / "full.png";
  EXPECT_EQ(runWindow("--fullscreen --screenshot '" + shot.string() + "'"), (WindowPlacement{30, 40, 360, 640, true}))
      << "full screen keeps the window's size and place to go back to";
  ExpectPicture(shot);
  EXPECT_EQ(runWindow("").fullscreen, true) << "full screen is remembered";
  EXPECT_EQ(runWindow("--windowed"), (WindowPlacement{30, 40, 360, 640, false}));

  writeSettings(R"({"window": {"x": 5000, "y": -3000, "width": 360, "height": 5000}})");
  const WindowPlacement fitted = runWindow("");
  ASSERT_TRUE(fitted.x && fitted.y && fitted.height) << "the window's place and size are written back";
  EXPECT_TRUE(*fitted.x >= 0 && *fitted.x < 1024 && *fitted.y >= 0 && *fitted.y < 768) << *fitted.x << "," << *fitted.y;
  EXPECT_LE(*fitted.height, 768);

  writeSettings("{\"window\": {\"x\": 3");
  EXPECT_FALSE(runWindow("").fullscreen);
  EXPECT_EQ(readText(dir_ / "save" / "desktop-settings.json.corrupt"), "{\"window\": {\"x\": 3");

  const std::string preferences = readText(dir_ / "save" / "preferences.json");
  EXPECT_FALSE(preferences.empty());
  EXPECT_EQ(preferences.find("fullscreen"), std::string::npos) << preferences;
  EXPECT_EQ(preferences.find("width"), std::string::npos) << preferences;
}

// Under a real window manager (the frame and title bar are its own): the remembered place does not creep by the
// title bar's height from one start to the next, and F11 and Alt+Enter switch full screen and back to the
// window's size.
TEST_F(ProgramTest, UnderAWindowManagerTheWindowStaysPutAndTheKeysSwitchFullScreen) {
  for (const char* program : {"xvfb-run", "openbox", "xdotool"}) {
    if (!HaveProgram(program)) GTEST_SKIP() << program << " is not installed; skipping the window manager runs";
  }
  const fs::path save = dir_ / "save";
  fs::create_directories(save);
  const fs::path settingsFile = save / DesktopSettings::kFileName;
  std::FILE* settings = std::fopen(settingsFile.string().c_str(), "wb");
  std::fputs(R"({"window": {"x": 200, "y": 100, "width": 400, "height": 700}})", settings);
  std::fclose(settings);
  const fs::path script = dir_ / "desktop.sh";
  std::FILE* out = std::fopen(script.string().c_str(), "wb");
  // Waits (bounded) for a line in the log, so the keys go to a window that is there and has switched.
  std::fputs(R"(set -u
wait_for() { for i in $(seq 100); do grep -q "$1" "$2" 2>/dev/null && return 0; sleep 0.1; done; echo "no '$1' in $2"; return 1; }
# A window mapped while the window manager is still starting may never be shown (SDL waits for it for good).
openbox --startup "sh -c 'echo ready > $LOGS/wm.log'" >/dev/null 2>&1 & wm=$!
trap 'kill $wm 2>/dev/null' EXIT
wait_for ready "$LOGS/wm.log" && sleep 1 || exit 1
for run in 1 2; do timeout -k 2 30 "$@" --frames 20 >"$LOGS/run$run.log" 2>&1 || exit 1; done
"$@" --verbose --seconds 25 >"$LOGS/keys.log" 2>&1 & game=$!
(sleep 30; kill -9 $game) >/dev/null 2>&1 & watchdog=$!
wid=$(timeout 10 xdotool search --sync --pid $game | head -1)
[ -n "$wid" ] || { echo "no game window"; kill -9 $game; exit 1; }
wait_for "Renderer:" "$LOGS/keys.log" && sleep 0.5 &&
xdotool key --window "$wid" F11 && wait_for "Full screen" "$LOGS/keys.log" &&
xdotool key --window "$wid" alt+Return && wait_for "Windowed" "$LOGS/keys.log"
status=$?
kill -TERM $game; wait $game; kill $watchdog 2>/dev/null; exit $status
)", out);
  std::fclose(out);
  const RunResult run = RunCommand("ASAN_OPTIONS=detect_leaks=0 LOGS='" + dir_.string() +
                                   "' xvfb-run -a -s '-screen 0 1280x800x24' bash '" + script.string() + "' " +
                                   Velmora(""));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  WindowPlacement placement;
  std::string text;
  if (std::FILE* in = std::fopen(settingsFile.string().c_str(), "rb")) {
    std::array<char, 512> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), in)) > 0) text.append(buffer.data(), got);
    std::fclose(in);
  }
  ASSERT_TRUE(DesktopSettings::Parse(text, placement)) << text;
  EXPECT_EQ(placement, (WindowPlacement{200, 100, 400, 700, false})) << text;
}

}  // namespace
}  // namespace velmora
