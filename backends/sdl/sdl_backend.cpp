/*
 * Starts and stops the SDL front end and lends its services to the engine. Create builds the parts
 * in order of need: the libraries, the target, the window mode, the font, then the services.
 * Install passes raw pointers to those services, so this object must outlive their use; the
 * destructor therefore uninstalls first and releases the parts afterwards. PaceFrame expects one
 * call per frame and keeps its own time in frameStart_.
 */
#include "sdl_backend.h"

#include <SDL.h>

#include <cstdlib>

#include "font_locator.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/screen.h"

namespace velmora {
namespace {

// A variable that is set but empty counts as not set. Create asks before SDL starts, so a missing
// display gets its own failure code.
bool HasDisplayEnvironment() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas is the display
#endif
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && *driver != '\0') return true;  // the caller chose a driver (dummy, offscreen, ...)
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (display != nullptr && *display != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlBackendOptions& options, SdlStartFailure& failure) {
  // Early returns report Other unless they set NoDisplay themselves; None is set only at the very
  // end.
  failure = SdlStartFailure::Other;
  if (!options.headless && !HasDisplayEnvironment()) {
    failure = SdlStartFailure::NoDisplay;
    return nullptr;
  }
  // The hint must be in place before SdlAudio is built, which reads it back and then opens no
  // device.
  if (options.headless && std::getenv("SDL_AUDIODRIVER") == nullptr) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");  // a headless run makes no sound unless asked to
  }
  std::unique_ptr<SdlBackend> backend(new SdlBackend());
  backend->runtime_ = std::make_unique<SdlRuntime>(!options.headless);
  if (!backend->runtime_->ok()) {
    // With a window, a failed start is put down to the display. The half-built backend is
    // destroyed on return; its destructor copes, since resetting an empty pointer does nothing.
    if (!options.headless) failure = SdlStartFailure::NoDisplay;
    return nullptr;
  }
  backend->target_ = options.headless ? RenderTarget::CreateSurface(static_cast<int>(Design::kWidth),
                                                                    static_cast<int>(Design::kHeight))
                                      : RenderTarget::CreateWindow(options.windowTitle);
  if (!backend->target_) return nullptr;
#ifndef __EMSCRIPTEN__  // the page sizes the browser's canvas
  if (backend->target_->isWindow()) {
    backend->windowMode_ = std::make_unique<WindowMode>(backend->target_->window());
    backend->windowMode_->Apply(options.window);
  }
#endif

  std::optional<std::filesystem::path> font;
  // Without text support no font is looked for; SdlVideo then gets an empty optional and the start
  // goes on.
  if (backend->runtime_->hasText()) font = LocateFont(FontSearch::Default(options.fontFile, options.dataDirectory));
  if (font) Debug::Log("Font: " + font->string());
  backend->video_ = std::make_unique<SdlVideo>(*backend->target_, font);
  backend->input_ = std::make_unique<SdlInput>();
  int width = static_cast<int>(Design::kWidth);
  int height = static_cast<int>(Design::kHeight);
  // Asks for the size in window points, the unit mouse events use, which can differ from the
  // drawable's pixels on a high-density display.
  if (backend->target_->isWindow()) SDL_GetWindowSize(backend->target_->window(), &width, &height);
  backend->input_->SetWindowSize(width, height);
  backend->audio_ = std::make_unique<SdlAudio>();
  backend->clock_ = std::make_unique<SdlClock>(options.headless);
  backend->device_ = std::make_unique<SdlDevice>(options.language, !options.headless);

  SDL_RendererInfo info{};
  // If the renderer cannot be queried, vsync_ is false and PaceFrame does the waiting.
  backend->vsync_ = SDL_GetRendererInfo(backend->target_->renderer(), &info) == 0 &&
                    (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  if (backend->target_->isWindow()) Debug::Log(std::string("Renderer: ") + (info.name != nullptr ? info.name : "?"));
  failure = SdlStartFailure::None;
  return backend;
}

SdlBackend::~SdlBackend() {
  Uninstall();
  // Everything that holds SDL objects goes before the libraries stop.
  video_.reset();
  // WindowMode was given the target's window, so it goes before the target. The runtime goes last.
  windowMode_.reset();
  target_.reset();
  audio_.reset();
  runtime_.reset();
}

void SdlBackend::Install() {
  BackendServices services;
  services.video = video_.get();
  services.input = input_.get();
  services.audio = audio_.get();
  services.clock = clock_.get();
  services.device = device_.get();
  Backend::Install(services);
  // Input arrives in design-screen points, so the engine's cameras see the design screen.
  Screen::SetSize(static_cast<int>(Design::kWidth), static_cast<int>(Design::kHeight));
  installed_ = true;
}

void SdlBackend::Uninstall() {
  // Makes a second call, or one without Install, harmless; the destructor relies on this.
  if (!installed_) return;
  Backend::Uninstall();
  installed_ = false;
}

void SdlBackend::PaceFrame() {
#ifdef __EMSCRIPTEN__
  return;  // the browser's animation frames pace the game; waiting here would only block the page
#endif
  const std::uint64_t now = SDL_GetTicks64();
  // The first call only records the time, as frameStart_ is still 0. After that, a frame that took
  // 10 ms waits 6 more, and one of 16 ms or longer does not wait.
  if (!headless() && !vsync_ && frameStart_ != 0) {
    constexpr std::uint64_t kFrameMs = 16;
    const std::uint64_t spent = now - frameStart_;
    if (spent < kFrameMs) SDL_Delay(static_cast<Uint32>(kFrameMs - spent));
  }
  // Read again after the delay, so the wait is not counted as time spent in the next frame.
  frameStart_ = SDL_GetTicks64();
}

std::optional<std::filesystem::path> DefaultSaveDirectory() {
  char* path = SDL_GetPrefPath("", "velmora");
  if (path == nullptr) {
    Debug::LogError(std::string("No folder for saved games: ") + SDL_GetError() + "; pass --save-dir DIR");
    return std::nullopt;
  }
  // Copied first, because the next line releases the string that SDL allocated.
  std::filesystem::path folder(path);
  SDL_free(path);
  return folder;
}

}  // namespace velmora
