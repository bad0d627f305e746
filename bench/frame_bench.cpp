// One frame of the fixture game, against the 16.67 ms frame budget of a 60 Hz screen:
//   - drawing a busy frame (room, header with a full item bar, an open message box) on the software
//     renderer into a 750 x 1334 RGBA32 surface, as a headless run draws: the draw list built, rendered and
//     presented; once with the renderer knowing the surface (its see-through fills blended in place) and once
//     without;
//   - the logic of a frame in which a tap is handled (the frame of the release), on the headless backend.
// The budget is a fixed figure, so it is reported beside the measurement rather than measured.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "fixture_game_scene.h"
#include "font_locator.h"
#include "draw_list_renderer.h"
#include "game/game_manager.h"
#include "game/popup_item.h"
#include "platform/draw_list.h"
#include "platform/file_system.h"
#include "platform/log.h"
#include "sdl_runtime.h"

namespace velmora {
namespace {

constexpr double kFrameBudgetNs = 1e9 / 60.0;
constexpr const char* kDeskPath = "Rooms/BaseRoom/bg_game01_01/bg_game01_01/EventArea/object001/Object";

SdlRuntime& Runtime() {
  static SdlRuntime runtime(false);  // as a headless run starts it: no video driver needed for a surface
  return runtime;
}

void CountCommands(benchmark::State& state, const DrawList& list) {
  double sprites = 0, texts = 0, rects = 0;
  for (const DrawCommand& command : list) {
    sprites += command.type == DrawCommandType::Sprite ? 1 : 0;
    texts += command.type == DrawCommandType::Text ? 1 : 0;
    rects += command.type == DrawCommandType::FilledRect ? 1 : 0;
  }
  state.counters["sprites"] = sprites;
  state.counters["texts"] = texts;
  state.counters["rects"] = rects;
  state.counters["budget_ns"] = kFrameBudgetNs;
}

// The first room with every fixture item in the bar and a message open over it.
bool MakeBusy(FixtureGameScene& scene) {
  GameManager& gm = scene.gm();
  for (const char* item : {"item001", "item002", "item003", "item032", "item045", "item051"})
    gm.AddKeyItem(item, true, false);
  scene.runner().StepSeconds(1.0f);  // the new-item effects play out
  gm.DisplayMessages(kPopupMessage, "me_d000001");
  scene.runner().StepSeconds(0.5f);
  return gm.MessageArea && gm.MessageArea->activeInHierarchy();
}

// The headless target: an RGBA32 surface of the design size with SDL's software renderer on it.
class SoftwareTarget {
 public:
  SoftwareTarget()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, 750, 1334, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer_(surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr) {}
  ~SoftwareTarget() {
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;
  SDL_Surface* surface() const { return surface_; }
  SDL_Renderer* renderer() const { return renderer_; }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

// True when both targets hold the same pixels.
bool SamePixels(const SoftwareTarget& a, const SoftwareTarget& b) {
  const SDL_Surface* x = a.surface();
  const SDL_Surface* y = b.surface();
  for (int row = 0; row < x->h; ++row) {
    const auto* p = static_cast<const Uint8*>(x->pixels) + static_cast<std::ptrdiff_t>(row) * x->pitch;
    const auto* q = static_cast<const Uint8*>(y->pixels) + static_cast<std::ptrdiff_t>(row) * y->pitch;
    if (!std::equal(p, p + x->w * 4, q)) return false;
  }
  return true;
}

// The busy frame drawn with the fills blended on the surface must look exactly as SDL draws it.
bool SurfaceFillsMatchSdl(const DrawList& list, const std::optional<std::filesystem::path>& font) {
  SoftwareTarget withSurface;
  SoftwareTarget withoutSurface;
  if (withSurface.renderer() == nullptr || withoutSurface.renderer() == nullptr) return false;
  DrawListRenderer fast(withSurface.renderer(), font, withSurface.surface());
  DrawListRenderer plain(withoutSurface.renderer(), font);
  fast.Render(list, 750, 1334);
  plain.Render(list, 750, 1334);
  SDL_RenderFlush(withSurface.renderer());
  SDL_RenderFlush(withoutSurface.renderer());
  return SamePixels(withSurface, withoutSurface);
}

// state.range(0): 1 when the renderer is given the surface it draws into.
void BM_DrawBusyFrame(benchmark::State& state) {
  if (!Runtime().ok()) {
    state.SkipWithError("SDL could not start");
    return;
  }
  FixtureGameScene scene;
  if (!scene.ok() || !MakeBusy(scene)) {
    state.SkipWithError("the busy fixture frame could not be set up");
    return;
  }
  SoftwareTarget target;
  if (target.renderer() == nullptr) {
    state.SkipWithError("no software surface");
    return;
  }
  const std::optional<std::filesystem::path> font =
      LocateFont(FontSearch::Default(std::nullopt, FileSystem::DataDirectory()));
  DrawListRenderer renderer(target.renderer(), font, state.range(0) != 0 ? target.surface() : nullptr);
  DrawList list;
  BuildDrawList(list);
  if (state.range(0) != 0 && !SurfaceFillsMatchSdl(list, font)) {
    state.SkipWithError("the frame drawn with the target surface differs from SDL's");
    return;
  }
  renderer.Render(list, 750, 1334);  // the first frame decodes the pictures and lays out the texts
  SDL_RenderPresent(target.renderer());
  for (auto _ : state) {
    BuildDrawList(list);
    renderer.Render(list, 750, 1334);
    SDL_RenderPresent(target.renderer());
  }
  CountCommands(state, list);
}
BENCHMARK(BM_DrawBusyFrame)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

// For comparison: only the draw list of the same busy frame, without rendering it.
void BM_BuildBusyDrawList(benchmark::State& state) {
  FixtureGameScene scene;
  if (!scene.ok() || !MakeBusy(scene)) {
    state.SkipWithError("the busy fixture frame could not be set up");
    return;
  }
  DrawList list;
  for (auto _ : state) BuildDrawList(list);
  CountCommands(state, list);
}
BENCHMARK(BM_BuildBusyDrawList)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(0.3);

// A tap is a press frame and a release frame; the game does the tap's work in them (the touch walk, the
// message box built or closed; the press frame is the heavy one). Both are timed together and count as
// the one frame, which overstates a single frame a little; the frames that let the box open or close run
// untimed in between. Taps alternate between the desk (a message opens) and the bare room (it closes).
void BM_FrameStepWithTap(benchmark::State& state) {
  FixtureGameScene scene;
  HeadlessRunner& runner = scene.runner();
  const std::optional<Vector2> desk = scene.ok() ? runner.ScreenPointOf(kDeskPath) : std::nullopt;
  if (!desk) {
    state.SkipWithError("the fixture room could not be set up");
    return;
  }
  auto timedTap = [&runner](Vector2 point) {
    const auto start = std::chrono::steady_clock::now();
    runner.PointerDown(point);
    runner.PointerUp(point);
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    runner.StepFrames(30);
    return spent.count();
  };
  bool opened = true;
  for (auto _ : state) {
    const double onDesk = timedTap(*desk);
    opened = opened && scene.gm().MessageArea && scene.gm().MessageArea->activeInHierarchy();
    const double onRoom = timedTap(FixtureGameScene::kEmptyRoomPoint);
    opened = opened && scene.gm().MessageArea && !scene.gm().MessageArea->activeInHierarchy();
    state.SetIterationTime((onDesk + onRoom) / 2.0);
  }
  if (!opened) state.SkipWithError("the taps did not open and close the desk's message");
  state.counters["budget_ns"] = kFrameBudgetNs;
}
BENCHMARK(BM_FrameStepWithTap)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.05);

// For comparison: a frame with no input at all.
void BM_FrameStepIdle(benchmark::State& state) {
  FixtureGameScene scene;
  if (!scene.ok()) {
    state.SkipWithError("the fixture room could not be set up");
    return;
  }
  for (auto _ : state) scene.runner().StepFrames(1);
  state.counters["budget_ns"] = kFrameBudgetNs;
}
BENCHMARK(BM_FrameStepIdle)->UseRealTime()->Unit(benchmark::kMicrosecond)->MinTime(0.3);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
