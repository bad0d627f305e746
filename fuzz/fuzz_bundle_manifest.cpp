// The bundle manifest parser. A checksum that was read must read back from the manifest written for it.

#include "fuzz_support.h"
#include "platform/bundle_manifest.h"

using namespace velmora;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::optional<std::uint32_t> crc = BundleManifest::ParseCrc(fuzz::AsText(data, size));
  if (crc) fuzz::Check(BundleManifest::ParseCrc(BundleManifest::Write(*crc)) == crc, "parse(write(crc)) == crc");
  return 0;
}
