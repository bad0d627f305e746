#pragma once
// A scratch folder for benchmarks that write files: under $VELMORA_BENCH_DIR when set (to measure a
// particular disk), else under the working directory, which is a real disk rather than a memory file system.
// Removed again when the object goes.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace velmora {

class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& purpose) {
    const char* base = std::getenv("VELMORA_BENCH_DIR");
    std::error_code ec;
    const std::filesystem::path parent = base != nullptr && *base != '\0' ? std::filesystem::path(base)
                                                                           : std::filesystem::current_path(ec);
    path_ = parent / ("velmora-bench-" + purpose + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(path_, ec);
    std::filesystem::create_directories(path_, ec);
    ok_ = !ec;
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  bool ok() const { return ok_; }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  bool ok_ = false;
};

}  // namespace velmora
