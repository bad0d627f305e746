// The bundle archive reader: the input is written as a bundle file, opened and checked, and every
// asset in it is read and decoded once.

#include "fuzz_support.h"
#include "platform/asset_bundle.h"

using namespace velmora;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = fuzz::ScratchFolder() / "ab_fuzz";
  fuzz::WriteFile(file, fuzz::AsText(data, size));
  std::shared_ptr<AssetBundle> bundle = AssetBundle::Open(file);
  if (!bundle) return 0;
  for (const std::string& name : bundle->GetAllAssetNames()) {
    fuzz::Check(bundle->Contains(name), "a listed asset is in its bundle");
    Asset first = bundle->LoadAsset(name);
    Asset second = bundle->LoadAsset(name);
    fuzz::Check(first == second, "an asset asked for twice is the same object");
  }
  bundle->Unload(true);
  return 0;
}
