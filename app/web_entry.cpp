#include "web_entry.h"

#include <emscripten.h>

#include <string>

#include "platform/log.h"
#include "platform/preferences.h"
#include "web_state.h"

namespace velmora {
namespace {

Application* running = nullptr;

void BrowserFrame() {
  const bool go_on = running->Frame();
  if (running->framesRun() == 1) {
    EM_ASM({ if (Module.velmoraFirstFrame) Module.velmoraFirstFrame(); });
  }
  if (!go_on) {
    running->Finish();
    EM_ASM({ if (Module.velmoraStopped) Module.velmoraStopped(); });
    emscripten_cancel_main_loop();
  }
}

}  // namespace

void RunInBrowser(Application& app) {
  running = &app;
  // "?log=1" on the page's address shows the whole debug log in the browser's console, not only warnings.
  if (EM_ASM_INT({ return Module.velmoraLogAll ? 1 : 0; }) != 0) Debug::SetEchoLevel(LogLevel::Info);
  // 0 frames a second: the browser's animation frames pace the game, as vsync does on the desktop.
  emscripten_set_main_loop(&BrowserFrame, 0, 1);
  __builtin_unreachable();  // simulate_infinite_loop unwinds main and never comes back here
}

}  // namespace velmora

extern "C" {

// The page's read-only view (web_state.h); the text lives until the next call.
EMSCRIPTEN_KEEPALIVE const char* velmora_web_state() {
  static std::string text;
  text = velmora::running != nullptr ? velmora::WebStateJson(velmora::running->framesRun()) : "{}";
  return text.c_str();
}

// Where the active object at `path` is on the design screen (web_state.h).
EMSCRIPTEN_KEEPALIVE const char* velmora_web_locate(const char* path) {
  static std::string text;
  text = velmora::running != nullptr && path != nullptr ? velmora::WebLocateJson(path) : R"({"found":false})";
  return text.c_str();
}

// What a tap at a design-screen point would reach (web_state.h).
EMSCRIPTEN_KEEPALIVE const char* velmora_web_hits(float x, float y) {
  static std::string text;
  text = velmora::running != nullptr ? velmora::WebHitsJson(x, y) : "[]";
  return text.c_str();
}

// The page is being hidden or closed: write the stored preferences now (the write syncs to IndexedDB).
EMSCRIPTEN_KEEPALIVE void velmora_web_flush() {
  if (velmora::running == nullptr) return;  // not started: there is no store of ours yet
  if (!velmora::Preferences::Current().Save()) {
    velmora::Debug::LogError("The stored preferences could not be written when the page was hidden");
  }
}

}  // extern "C"
