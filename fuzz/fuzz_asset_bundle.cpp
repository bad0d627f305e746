// The bundle archive reader: the input is written as a bundle file, opened and checked, and every
// asset in it is read and decoded once. An input that starts like a zip file is taken as the archive
// itself (the archive's own structure is fuzzed); any other input is a list of entries, name and
// content separated by zero bytes, packed into a well-formed archive first, so that the entry-name
// checks and the asset decoders get inputs that reach them.

#include <zip.h>

#include <vector>

#include "fuzz_support.h"
#include "platform/asset_bundle.h"

using namespace velmora;

namespace {

std::vector<std::string_view> SplitOnZero(std::string_view input) {
  std::vector<std::string_view> parts;
  for (std::size_t at = 0; at <= input.size();) {
    const std::size_t end = std::min(input.find('\0', at), input.size());
    parts.push_back(input.substr(at, end - at));
    at = end + 1;
  }
  return parts;
}

// False when libzip itself refuses the entries (an empty or duplicate name): nothing to open then.
bool PackEntries(const std::filesystem::path& file, std::string_view input) {
  int error = 0;
  zip_t* archive = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  if (!archive) return false;
  const std::vector<std::string_view> parts = SplitOnZero(input);
  std::vector<std::string> names;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    names.emplace_back(parts[i]);
    zip_source_t* source = zip_source_buffer(archive, parts[i + 1].data(), parts[i + 1].size(), 0);
    if (!source || zip_file_add(archive, names.back().c_str(), source, ZIP_FL_ENC_GUESS) < 0) {
      zip_source_free(source);
      zip_discard(archive);
      return false;
    }
  }
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::AsText(data, size);
  const std::filesystem::path file = fuzz::ScratchFolder() / "ab_fuzz";
  if (input.starts_with("PK")) {
    fuzz::WriteFile(file, input);
  } else if (!PackEntries(file, input)) {
    return 0;
  }
  std::shared_ptr<AssetBundle> bundle = AssetBundle::Open(file);
  if (!bundle) return 0;
  static_cast<void>(bundle->VerifyContents());  // the read-through every download must pass
  for (const std::string& name : bundle->GetAllAssetNames()) {
    fuzz::Check(bundle->Contains(name), "a listed asset is in its bundle");
    Asset first = bundle->LoadAsset(name);
    Asset second = bundle->LoadAsset(name);
    fuzz::Check(first == second, "an asset asked for twice is the same object");
  }
  bundle->Unload(true);
  return 0;
}
