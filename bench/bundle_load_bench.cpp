// Loading a bundle: opening it (the entry names checked and indexed) and reading every asset once (texts,
// templates parsed, pictures and sounds kept encoded), then unloading it. Two bundles built by the bundle
// packer from the same four kinds of asset, one with ten times as many: the load should grow linearly,
// about ten times as long.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "bundle_packer.h"
#include "platform/asset_bundle.h"
#include "scratch_folder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A short mono 16-bit sound: a header and a ramp of samples.
std::string WaveBytes(std::uint32_t samples) {
  auto u32 = [](std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xffu));
  };
  auto u16 = [](std::string& out, std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xffu));
    out.push_back(static_cast<char>((v >> 8) & 0xffu));
  };
  std::string out = "RIFF";
  u32(out, 36 + samples * 2);
  out += "WAVEfmt ";
  u32(out, 16);
  u16(out, 1);
  u16(out, 1);
  u32(out, 22050);
  u32(out, 44100);
  u16(out, 2);
  u16(out, 16);
  out += "data";
  u32(out, samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i) u16(out, (i * 37u) & 0xffffu);
  return out;
}

// Writes `count` assets, a quarter of each kind, and packs them; returns the bundle path or empty.
fs::path MakeBundle(const fs::path& folder, int count) {
  const fs::path game = fs::path(VELMORA_FIXTURES_DIR) / "game";
  const std::string kinds[4][2] = {{".tsv", ReadFile(game / "tables" / "items.tsv")},
                                   {".json", ReadFile(game / "rooms" / "bg_game01_01.json")},
                                   {".png", ReadFile(game / "pictures" / "brimvale9_gimmick001.png")},
                                   {".wav", WaveBytes(2048)}};
  const fs::path source = folder / ("assets" + std::to_string(count));
  fs::create_directories(source);
  for (int i = 0; i < count; ++i) {
    const auto& [ext, bytes] = kinds[i % 4];
    std::ofstream(source / ("asset" + std::to_string(i) + ext), std::ios::binary) << bytes;
  }
  const fs::path bundle = folder / ("ab_bench_" + std::to_string(count));
  return BundlePacker::Pack(bundle, {source}) ? bundle : fs::path();
}

void BM_BundleLoad(benchmark::State& state) {
  ScratchFolder folder("bundle");
  const int count = static_cast<int>(state.range(0));
  const fs::path bundle = folder.ok() ? MakeBundle(folder.path(), count) : fs::path();
  if (bundle.empty()) {
    state.SkipWithError("the bundle could not be built");
    return;
  }
  std::size_t loaded = 0;
  for (auto _ : state) {
    auto opened = AssetBundle::LoadFromFile(bundle);
    if (!opened) break;
    loaded = 0;
    for (const std::string& name : opened->GetAllAssetNames())
      loaded += std::holds_alternative<std::monostate>(opened->LoadAsset(name)) ? 0u : 1u;
    opened->Unload(true);
  }
  if (loaded != static_cast<std::size_t>(count)) {
    state.SkipWithError("not every asset of the bundle loaded");
    return;
  }
  state.counters["assets"] = static_cast<double>(count);
}
BENCHMARK(BM_BundleLoad)->Arg(40)->Arg(400)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);

}  // namespace
}  // namespace velmora

BENCHMARK_MAIN();
