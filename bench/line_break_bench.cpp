// Breaking a long text into the message box's lines with the real font, at 10^4 and 10^6 characters: the time
// per character must stay the same (the work grows with the text, not with its square), and the heap the long
// run holds at its peak (the paragraph's characters and the lines) stays a few times the text. scripts/bench.sh prints the long run's time per character over the short
// run's.

#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "font_locator.h"
#include "line_breaker.h"
#include "platform/file_system.h"

namespace velmora {
namespace {

constexpr int kPixelSize = 26;  // the message box's text
constexpr int kBoxWidth = 660;

// Japanese and English sentences as the tables hold them, repeated to `characters` code points.
std::string Prose(std::size_t characters) {
  static constexpr std::string_view kUnits[] = {"古い机と、壁の高いところにある棚。", "An old desk, and a shelf high up. "};
  std::string text;
  std::size_t count = 0;
  for (std::size_t i = 0; count < characters; ++i) {
    const std::string_view unit = kUnits[i % 2];
    for (std::size_t at = 0; at < unit.size() && count < characters; ++count) {
      std::size_t next = at + 1;
      while (next < unit.size() && (static_cast<unsigned char>(unit[next]) & 0xC0) == 0x80) ++next;
      text.append(unit.substr(at, next - at));
      at = next;
    }
  }
  return text;
}

void BM_BreakLongText(benchmark::State& state) {
  const std::optional<std::filesystem::path> file =
      LocateFont(FontSearch::Default(std::nullopt, FileSystem::DataDirectory()));
  if (!file || TTF_Init() != 0) {
    state.SkipWithError("no font");
    return;
  }
  TTF_Font* font = TTF_OpenFont(file->string().c_str(), kPixelSize);
  if (font == nullptr) {
    state.SkipWithError("the font does not open");
    return;
  }
  const MeasureText measure = [font](std::string_view line) {
    int w = 0;
    int h = 0;
    const std::string copy(line);
    return TTF_SizeUTF8(font, copy.c_str(), &w, &h) == 0 ? w : 0;
  };
  const std::size_t characters = static_cast<std::size_t>(state.range(0));
  const std::string text = Prose(characters);
  std::size_t lines = 0;
  for (auto _ : state) {
    const std::vector<std::string> broken = BreakLines(text, kBoxWidth, measure);
    lines = broken.size();
    benchmark::DoNotOptimize(broken.data());
  }
  // One more breaking, untimed, that reads the heap in use at every measure: its highest reading less the heap
  // before is the memory the breaking holds at its peak (the paragraph's characters and the lines so far).
  const std::size_t before = mallinfo2().uordblks;
  std::size_t highest = before;
  const MeasureText sampling = [&](std::string_view line) {
    highest = std::max(highest, mallinfo2().uordblks);
    return measure(line);
  };
  const std::vector<std::string> sampled = BreakLines(text, kBoxWidth, sampling);
  highest = std::max(highest, mallinfo2().uordblks);
  const std::size_t peakBytes = highest - before;
  state.counters["characters"] = static_cast<double>(characters);
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["text_kb"] = static_cast<double>(text.size()) / 1024.0;
  state.counters["peak_heap_kb"] = static_cast<double>(peakBytes) / 1024.0;
  TTF_CloseFont(font);
  TTF_Quit();
}
BENCHMARK(BM_BreakLongText)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(0.2);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
