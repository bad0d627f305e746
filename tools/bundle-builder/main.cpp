// velmora-bundle-builder: packs asset files into one bundle file with its manifest.
//
//   velmora-bundle-builder --out DIR/NAME SOURCE...
//
// Writes DIR/NAME (a zip of the sources, sorted, fixed time stamps) and DIR/NAME.manifest
// ("CRC: <crc32 of DIR/NAME>"). A SOURCE folder contributes every file below it, named by its path
// relative to the folder; a SOURCE file contributes itself under its file name.
// Exit status: 0 written, 1 failed (the reason is printed), 2 bad command line.

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string_view>
#include <vector>

#include "bundle_packer.h"
#include "platform/log.h"

namespace {

int Usage(const char* why) {
  if (why) std::fprintf(stderr, "velmora-bundle-builder: %s\n", why);
  std::fprintf(stderr, "usage: velmora-bundle-builder --out DIR/NAME SOURCE...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path out;
  std::vector<std::filesystem::path> sources;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      Usage(nullptr);
      return 0;
    }
    if (arg == "--out") {
      if (++i >= argc) return Usage("--out needs a path");
      out = argv[i];
    } else if (arg.starts_with("--")) {
      return Usage("unknown option");
    } else {
      sources.emplace_back(arg);
    }
  }
  if (out.empty() || out.filename().empty()) return Usage("--out DIR/NAME is required");
  if (sources.empty()) return Usage("no SOURCE given");
  // Zip time stamps are local times; fix the zone so the bytes are the same on every machine.
  setenv("TZ", "UTC", 1);
  tzset();
  velmora::Debug::SetEchoLevel(velmora::LogLevel::Warning);
  std::optional<std::uint32_t> crc = velmora::BundlePacker::Pack(out, sources);
  if (!crc) return 1;
  std::printf("%s CRC: %u\n", out.c_str(), *crc);
  return 0;
}
