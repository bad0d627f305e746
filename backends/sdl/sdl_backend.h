#pragma once
// The SDL front end as one piece: it starts the libraries, opens the window (or the headless software
// surface), and provides the engine's video, input, audio, clock and device services.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend.h"
#include "render_target.h"
#include "sdl_audio.h"
#include "sdl_clock.h"
#include "sdl_device.h"
#include "sdl_input.h"
#include "sdl_runtime.h"
#include "sdl_video.h"
#include "sdl_video_window.h"

namespace velmora {

struct SdlBackendOptions {
  bool headless = false;                          // no window: software surface, fixed clock, silent by default
  std::optional<std::string> language;            // "Japanese" / "English" from --lang
  std::optional<std::filesystem::path> fontFile;  // --font
  std::filesystem::path dataDirectory;            // also searched for fonts/ipaexg.ttf
  std::string windowTitle = "脱出ゲーム ヴェルモラ";
  WindowPlacement window;                         // the remembered size, place and full screen (window only)
};

enum class SdlStartFailure { None, NoDisplay, Other };

class SdlBackend {
 public:
  // Nullptr when it cannot start; `failure` says whether a display was missing (the reason is logged).
  static std::unique_ptr<SdlBackend> Create(const SdlBackendOptions& options, SdlStartFailure& failure);
  ~SdlBackend();
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Hands the services to the engine and sets the engine's screen to the design screen.
  void Install();
  void Uninstall();

  bool headless() const { return !target_->isWindow(); }
  // Waits out the rest of a 60 Hz frame when the renderer has no vsync (software renderers).
  void PaceFrame();

  SdlInput& input() { return *input_; }
  SdlVideo& video() { return *video_; }
  SdlAudio& audio() { return *audio_; }
  SdlDevice& device() { return *device_; }
  // Full screen and the window's placement; nullptr headless and in the browser.
  WindowMode* windowMode() { return windowMode_.get(); }

 private:
  SdlBackend() = default;

  std::unique_ptr<SdlRuntime> runtime_;
  std::unique_ptr<RenderTarget> target_;
  std::unique_ptr<SdlVideo> video_;
  std::unique_ptr<SdlInput> input_;
  std::unique_ptr<SdlAudio> audio_;
  std::unique_ptr<SdlClock> clock_;
  std::unique_ptr<SdlDevice> device_;
  std::unique_ptr<WindowMode> windowMode_;
  bool vsync_ = false;
  std::uint64_t frameStart_ = 0;
  bool installed_ = false;
};

// The persistent directory when no --save-dir is given: the user's data folder for the game.
std::optional<std::filesystem::path> DefaultSaveDirectory();

}  // namespace velmora
