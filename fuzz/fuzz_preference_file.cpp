// The preference file reader: the input is the file. Whatever was read must be written back so that
// reading and writing it again changes nothing.

#include "fuzz_support.h"
#include "platform/preferences.h"

using namespace velmora;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ClearScratch();
  const std::filesystem::path file = fuzz::ScratchFolder() / Preferences::kFileName;
  fuzz::WriteFile(file, fuzz::AsText(data, size));

  Preferences store(file);
  fuzz::Check(store.Save(), "the store read from a file can be saved");
  const std::string first = fuzz::ReadFile(file);
  Preferences reread(file);
  fuzz::Check(reread.Save(), "a saved store can be saved again");
  fuzz::Check(fuzz::ReadFile(file) == first, "read(write(store)) keeps the store");
  return 0;
}
