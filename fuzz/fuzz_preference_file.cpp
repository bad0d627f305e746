// The preference file reader: the input is the file. Whatever was read must be written back so that
// reading and writing it again changes nothing, and saving a store whose file already holds its text
// leaves that file alone (not even replaced by an equal copy: the quit-time save costs no fsync then).

#include <sys/stat.h>

#include "fuzz_support.h"
#include "platform/preferences.h"

using namespace velmora;

namespace {

ino_t Inode(const std::filesystem::path& file) {
  struct stat info {};
  return ::stat(file.c_str(), &info) == 0 ? info.st_ino : 0;
}

}  // namespace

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
  const ino_t written = Inode(file);
  Preferences reread(file);
  fuzz::Check(reread.Save(), "a saved store can be saved again");
  fuzz::Check(fuzz::ReadFile(file) == first, "read(write(store)) keeps the store");
  fuzz::Check(Inode(file) == written, "an unchanged store does not replace its file");
  return 0;
}
