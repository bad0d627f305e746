#pragma once
// The program: picks the backend from the flags, sets up the data folders, the stored preferences, the
// component types and the first scene, then runs frames. Frame() is the one per-frame function: the desktop
// loop calls it until it returns false, and a browser build can hand it to its main-loop callback.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "launch_options.h"
#include "platform/draw_list.h"
#include "platform/preferences.h"
#include "sdl_backend.h"

namespace velmora {

class Application {
 public:
  // Exit codes of the program.
  static constexpr int kOk = 0;
  static constexpr int kStartFailed = 1;
  static constexpr int kBadCommandLine = 2;

  Application() = default;
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // False (after a clear line on standard error) when the program cannot start.
  bool Start(const LaunchOptions& options);
  // One frame: input, game step, drawing. False once the program should stop.
  bool Frame();
  // Final screenshot, quit events, preferences flushed, backend closed. Returns the exit code.
  int Finish();

  // The script given with --script, for the playthrough runner.
  const std::optional<std::filesystem::path>& scriptFile() const { return options_.scriptFile; }
  std::int64_t framesRun() const { return frames_; }

 private:
  bool SetUpFolders();
  void SetUpEngine();
  void HandleWindowRequests();
  std::filesystem::path ScreenshotPath(const char* stem) const;

  LaunchOptions options_;
  std::unique_ptr<SdlBackend> backend_;
  std::unique_ptr<Preferences> preferences_;
  DrawList drawList_;
  std::int64_t frames_ = 0;
  double elapsed_ = 0.0;  // real seconds (headless: 1/60 s a frame) since Start
  bool started_ = false;
  bool finished_ = false;
  int exitCode_ = kOk;
};

// The read-only data directory when no --data is given: "data" beside the executable or one folder up
// (the build tree puts the executable in app/ and the data in data/).
std::filesystem::path DefaultDataDirectory();

}  // namespace velmora
