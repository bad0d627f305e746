/*
 * Carries one run from its launch options to an exit code. Start must succeed first, then Frame is
 * called until it returns false, then Finish tears down; the destructor calls Finish if the caller
 * did not. Inside Start the order is fixed: folders and script, then the backend, which reads the
 * data directory and saved window, then the engine, which loads the first scene. A scripted run
 * takes another path: it has no render hook, and its whole play happens inside one Frame call. The
 * flags started_ and finished_ guard Frame and Finish against calls at the wrong time.
 */
#include "application.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "assets/asset_bundle_manager.h"
#include "audio/audio_components.h"
#include "data/data_engine_hooks.h"
#include "data/touch_event.h"
#include "effects/effect_components.h"
#include "game/game_components.h"
#include "input/input_components.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/file_system.h"
#include "platform/save_folder_lock.h"
#include "platform/interface_components.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/time.h"
#include "scene_source.h"
#include "puzzles/puzzle_components.h"
#include "screens/home_manager.h"
#include "screens/screens_components.h"
#include "services/service_components.h"
#include "visual/visual_components.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

// A headless run with no stop condition would never end; it shows one second of game time.
constexpr int kDefaultHeadlessFrames = 60;

// Reports a start or script failure. The echo is off while the line is logged, so it is not echoed
// as well as printed here with the program's prefix. The echo is on afterwards, whatever it was
// before.
void Fail(const std::string& line) {
  Debug::SetEchoEnabled(false);
  Debug::LogError(line);
  Debug::SetEchoEnabled(true);
  std::fprintf(stderr, "velmora: %s\n", line.c_str());
}

// Every folder registers its own component types, so scenes and templates can name them.
void RegisterComponentTypes() {
  RegisterInterfaceComponents();
  RegisterDataComponents();
  RegisterInputComponents();
  RegisterEffectComponents();
  RegisterVisualComponents();
  RegisterAudioComponents();
  RegisterGameComponents();
  RegisterPuzzleComponents();
  RegisterServiceComponents();
  RegisterScreensComponents();
}

// create_directories reports no error for a folder that already exists, so its return value is
// ignored and the folder is tested instead. `what` only names the folder in the message.
bool EnsureFolder(const fs::path& folder, const char* what) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec || !fs::is_directory(folder, ec)) {
    Fail(std::string("cannot use ") + what + " " + folder.string() + (ec ? ": " + ec.message() : ""));
    return false;
  }
  return true;
}

}  // namespace

fs::path DefaultDataDirectory() {
  std::error_code ec;
  const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  // Without a readable /proc/self/exe the search starts from the current directory.
  const fs::path folder = ec ? fs::current_path(ec) : exe.parent_path();
  return DataDirectoryBeside(folder);
}

fs::path DataDirectoryBeside(const fs::path& programFolder) {
  std::error_code ec;
  // The installed layout comes first, so a stray data/ folder in an install prefix never hides it.
  const fs::path installed = (programFolder / VELMORA_INSTALLED_DATA_FROM_BIN).lexically_normal();
  for (const fs::path& candidate : {installed, programFolder / "data", programFolder.parent_path() / "data"}) {
    if (fs::is_directory(candidate, ec)) return candidate;
  }
  // Nothing was found, so this path may not exist. SetUpFolders then warns and goes on.
  return programFolder / "data";
}

Application::~Application() {
  if (started_ && !finished_) Finish();
}

bool Application::Start(const LaunchOptions& options) {
  options_ = options;
  if (options_.verbose) Debug::SetEchoLevel(LogLevel::Info);
  // This must come before the frame default below and before SetUpFolders, which opens the window
  // settings only when the run is not headless.
  if (options_.scriptFile) options_.headless = true;
  if (options_.headless && !options_.frames && !options_.seconds) options_.frames = kDefaultHeadlessFrames;
  if (!SetUpFolders() || !LoadScript()) return false;

  SdlBackendOptions backendOptions;
  backendOptions.headless = options_.headless;
  backendOptions.language = options_.language;
  backendOptions.fontFile = options_.fontFile;
  backendOptions.dataDirectory = FileSystem::DataDirectory();
  if (desktopSettings_) backendOptions.window = desktopSettings_->window();
  // The option is applied over the saved placement, so an explicit false also overrides a saved
  // full screen. Without the option the saved value stands.
  if (options_.fullscreen) backendOptions.window.fullscreen = *options_.fullscreen;
  SdlStartFailure failure = SdlStartFailure::None;
  backend_ = SdlBackend::Create(backendOptions, failure);
  if (!backend_) {
    Fail(failure == SdlStartFailure::NoDisplay
             ? "no display to open the window on. Use `xvfb-run make play` for a virtual display, or "
               "`velmora --headless` to run without a window."
             : "the window or the off-screen picture could not be created (see the lines above)");
    return false;
  }
  if (script_) {
    // The language comes from the command line first, then from the script, then falls back to
    // English. A scripted run calls Begin in place of the backend's Install.
    script_->Begin(backend_->video(), options_.language.value_or(script_->startLanguage().value_or("English")));
  } else {
    backend_->Install();
  }
  SetUpEngine();
  started_ = true;
  return true;
}

bool Application::LoadScript() {
  if (!options_.scriptFile) return true;
  std::string error;
  script_ = ScriptSession::Load(*options_.scriptFile, options_.scriptDebug, &error);
  if (!script_) {
    Fail(error);
    return false;
  }
  Debug::Log("Playthrough script: " + options_.scriptFile->string());
  return true;
}

// A missing data directory is only a warning, but a save folder that is missing and cannot be made
// stops the start, because the preferences and the lock live there.
bool Application::SetUpFolders() {
  const fs::path data = options_.dataDirectory.value_or(DefaultDataDirectory());
  std::error_code ec;
  if (!fs::is_directory(data, ec)) {
    Debug::LogWarning("The data directory " + data.string() + " does not exist; there is nothing to load");
  }
  FileSystem::SetDataDirectory(data);
  Debug::Log("Data directory: " + data.string());

  std::optional<fs::path> save = options_.saveDirectory;
  if (!save) save = DefaultSaveDirectory();
  if (!save) {
    Fail("no folder for saved games; pass --save-dir DIR");
    return false;
  }
  if (!EnsureFolder(*save, "the save folder")) return false;
  FileSystem::SetPersistentDirectory(*save);
  Debug::Log("Save folder: " + save->string());
  // One game per save folder; the second one plays without saving and tells the player why.
  if (SaveFolderLock::Acquire(*save)) FileSystem::SweepStaleTemporaryFiles(*save);
  preferences_ = std::make_unique<Preferences>(*save / Preferences::kFileName);
  // This hands out a raw pointer to an object owned here, so Finish clears it before preferences_
  // goes away.
  Preferences::SetCurrent(preferences_.get());
#ifndef __EMSCRIPTEN__  // the browser's page has no window of its own to remember
  if (!options_.headless) desktopSettings_ = std::make_unique<DesktopSettings>(*save / DesktopSettings::kFileName);
#endif
  if (options_.screenshotDirectory && !EnsureFolder(*options_.screenshotDirectory, "the screenshot folder")) {
    return false;
  }
  return true;
}

// The component types and hooks have to be in place before "Home" is loaded, because building a
// scene looks its components up by name. A scene that fails to build is logged and does not make
// Start fail.
void Application::SetUpEngine() {
  RegisterComponentTypes();
  InstallDataEngineHooks();
  // A newer bundle found on the server replaces the loaded ones only through the title scene's unload.
  ZB2::AssetBundleManager::SetTitleSceneUnloader([] {
    if (HomeManager::HasInstance()) HomeManager::Instance()->UnloadAssetBundle();
  });
  Engine::SetInterfaceEventsHook([] { EventSystem::ProcessFrame(); });
  // A scripted run draws only the frames it writes.
  if (!script_) {
    Engine::SetRenderHook([this] {
      BuildDrawList(drawList_);
      Backend::Video().Present(drawList_);
    });
  }
  SceneManager::SetSceneProvider(LoadSceneJson);
  if (!SceneManager::LoadSceneNow("Home")) Debug::LogError("The \"Home\" scene could not be built");
}

// The stop tests come after the step, so the frame that ends the run is still played in full. With
// frames set to 60, calls 1 to 59 return true and call 60 steps once more and returns false.
bool Application::Frame() {
  if (!started_ || finished_) return false;
  if (script_) {
    RunScript();
    return false;
  }
  backend_->PaceFrame();
  Engine::Step();
  ++frames_;
  HandleWindowRequests();
  if (backend_->input().quitRequested() || Engine::quitRequested()) return false;
  if (options_.frames && frames_ >= *options_.frames) return false;
  elapsed_ += static_cast<double>(Time::unscaledDeltaTime());
  // A little slack, so 15 steps of 1/60 s count as the 0.25 s they are despite float rounding.
  constexpr double kSlack = 1e-4;
  if (options_.seconds && elapsed_ + kSlack >= *options_.seconds) return false;
  return true;
}

void Application::HandleWindowRequests() {
  if (const std::optional<bool> focus = backend_->input().TakeFocusChange()) Engine::SendApplicationFocus(*focus);
  if (const std::optional<bool> pause = backend_->input().TakePauseChange()) Engine::SendApplicationPause(*pause);
  // The toggle is taken first, so a request made without a window mode is used up and does not
  // wait for a later frame.
  if (backend_->input().TakeFullscreenToggle() && backend_->windowMode() != nullptr) {
    backend_->windowMode()->ToggleFullscreen();
  }
  if (backend_->input().TakeScreenshotRequest()) {
    backend_->video().WriteScreenshot(ScreenshotPath("velmora-frame"));
  }
}

// Named pictures go to the screenshot folder, or to the save folder when none was given. On
// failure the exit code is set before the last picture is tried, so a failed write cannot hide the
// script's result.
void Application::RunScript() {
  const fs::path folder = options_.screenshotDirectory.value_or(FileSystem::PersistentDirectory());
  const ScriptResult result =
      script_->Run([this, &folder](const std::string& name) { return WriteFrame(folder / (name + ".png")); });
  if (result.ok) {
    Debug::Log("Playthrough script passed: " + options_.scriptFile->string());
    return;
  }
  exitCode_ = kScriptFailed;
  Fail("script failed at " + result.message);
  const fs::path picture = folder / "script-failure.png";
  if (WriteFrame(picture)) std::fprintf(stderr, "velmora: the last frame is in %s\n", picture.string().c_str());
}

// Draws before writing because a scripted run has no render hook to have presented the current
// state. Finish uses it for the same reason.
bool Application::WriteFrame(const fs::path& file) {
  BuildDrawList(drawList_);
  backend_->video().Present(drawList_);
  return backend_->video().WriteScreenshot(file);
}

// The frame count keeps pictures from different frames apart: stem "velmora-frame" at frame 120
// gives velmora-frame-120.png.
fs::path Application::ScreenshotPath(const char* stem) const {
  const fs::path folder = options_.screenshotDirectory.value_or(fs::current_path());
  return folder / (std::string(stem) + "-" + std::to_string(frames_) + ".png");
}

// The flag is set at once, so a second call, or the destructor after an explicit call, only
// returns the code.
int Application::Finish() {
  if (!started_ || finished_) return exitCode_;
  finished_ = true;
  if (options_.screenshotFile) {
    const bool written =
        script_ ? WriteFrame(*options_.screenshotFile) : backend_->video().WriteScreenshot(*options_.screenshotFile);
    // A failed picture changes the code only from kOk, so a script failure still exits with 3.
    if (!written && exitCode_ == kOk) exitCode_ = kStartFailed;
  } else if (options_.screenshotDirectory && !script_) {
    backend_->video().WriteScreenshot(ScreenshotPath("velmora-last"));
  }
  // Quit is sent before the preferences are saved, so values stored by a quit handler still reach
  // the file.
  Engine::SendApplicationQuit();
  if (preferences_ && !preferences_->Save()) Debug::LogError("The stored preferences could not be written on quit");
  // The placement is read from the live window, so this has to happen before the backend is reset.
  if (desktopSettings_ && backend_->windowMode() != nullptr) {
    desktopSettings_->SetWindow(backend_->windowMode()->Current());
    desktopSettings_->Save();
  }
  // The scene and its pending destroys go while the preferences and backend still exist, since
  // components may use either as they are torn down.
  SceneManager::Reset();
  Engine::FlushDestroys();
  Preferences::SetCurrent(nullptr);
  if (script_) script_->End();  // before the backend: the headless services draw with its renderer
  backend_.reset();             // the backend uninstalls itself
  return exitCode_;
}

}  // namespace velmora
