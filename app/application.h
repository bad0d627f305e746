#pragma once
// The program: picks the backend from the flags, sets up the data folders, the stored preferences, the
// component types and the first scene, then runs frames. Frame() is the one per-frame function: the desktop
// loop calls it until it returns false, and a browser build can hand it to its main-loop callback.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "desktop_settings.h"
#include "launch_options.h"
#include "platform/draw_list.h"
#include "platform/preferences.h"
#include "script_session.h"
#include "sdl_backend.h"

namespace velmora {

class Application {
 public:
  // Exit codes of the program.
  static constexpr int kOk = 0;
  static constexpr int kStartFailed = 1;
  static constexpr int kBadCommandLine = 2;
  static constexpr int kScriptFailed = 3;

  Application() = default;
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // False (after a clear line on standard error) when the program cannot start.
  bool Start(const LaunchOptions& options);
  // One frame: input, game step, drawing. False once the program should stop. A scripted run (--script)
  // plays its whole script in the first call.
  bool Frame();
  // Final screenshot, quit events, preferences flushed, backend closed. Returns the exit code.
  int Finish();

  std::int64_t framesRun() const { return frames_; }

 private:
  bool SetUpFolders();
  bool LoadScript();
  void SetUpEngine();
  void RunScript();
  // Draws the current state and writes it; false (logged) when it could not.
  bool WriteFrame(const std::filesystem::path& file);
  void HandleWindowRequests();
  std::filesystem::path ScreenshotPath(const char* stem) const;

  LaunchOptions options_;
  std::unique_ptr<SdlBackend> backend_;
  std::unique_ptr<ScriptSession> script_;
  std::unique_ptr<Preferences> preferences_;
  std::unique_ptr<DesktopSettings> desktopSettings_;  // window runs only
  DrawList drawList_;
  std::int64_t frames_ = 0;
  double elapsed_ = 0.0;  // real seconds (headless: 1/60 s a frame) since Start
  bool started_ = false;
  bool finished_ = false;
  int exitCode_ = kOk;
};

// The read-only data directory when no --data is given, looked up from the executable's folder.
std::filesystem::path DefaultDataDirectory();
// The data directory for a program in `programFolder`: the installed data (../share/velmora from bin/), else
// "data" beside the program or one folder up (the build tree puts the program in app/ and the data in data/).
std::filesystem::path DataDirectoryBeside(const std::filesystem::path& programFolder);

}  // namespace velmora
