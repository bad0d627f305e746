#include "platform/file_system.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace velmora {
namespace fs = std::filesystem;

namespace {

// Nothing the game reads whole (save file, preferences, manifests, settings) comes near this;
// a larger file is damaged or not ours, and reading it would only exhaust memory.
constexpr std::uintmax_t kMaxReadBytes = 64u * 1024u * 1024u;

struct Directories {
  fs::path data = ".";
  fs::path persistent = ".";
};

Directories& Dirs() {
  static Directories dirs;
  return dirs;
}

std::atomic<FileSystem::WriteFault> injectedFault{FileSystem::WriteFault::None};

bool Injected(FileSystem::WriteFault fault) {
  if (injectedFault.load() != fault) return false;
  errno = EIO;
  return true;
}

std::string Describe(const fs::path& file, const char* what) {
  return std::string(what) + " " + file.string() + ": " + std::strerror(errno);
}

// Built by appending: GCC 12 at -O3 reports a false -Wrestrict for "literal" + std::string.
std::string TempPrefixFor(const fs::path& file) {
  std::string prefix = ".";
  prefix += file.filename().string();
  prefix += ".tmp.";
  return prefix;
}

// A name in the same folder that no other writer uses: pid plus a process-wide counter.
fs::path TempPathFor(const fs::path& file) {
  static std::atomic<unsigned> counter{0};
  std::string name = TempPrefixFor(file) + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1));
  return file.parent_path() / name;
}

// The pid in a temporary file's name, when the rest of the name is ours.
std::optional<pid_t> WriterOf(const std::string& name, const std::string& prefix) {
  if (name.rfind(prefix, 0) != 0) return std::nullopt;
  const std::string rest = name.substr(prefix.size());
  const std::size_t dot = rest.find('.');
  if (dot == 0 || dot == std::string::npos || rest.find_first_not_of("0123456789.") != std::string::npos) {
    return std::nullopt;
  }
  const std::string digits = rest.substr(0, dot);
  return digits.size() > 9 ? std::nullopt : std::optional<pid_t>(static_cast<pid_t>(std::stol(digits)));
}

// A process killed in the middle of a write leaves its temporary file behind, and every such crash
// would add one more. Those of writers that are gone are removed; a live writer's file is left alone.
void RemoveStaleTemps(const fs::path& file) {
  const std::string prefix = TempPrefixFor(file);
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::optional<pid_t> writer = WriterOf(it->path().filename().string(), prefix);
    if (!writer || *writer == ::getpid() || ::kill(*writer, 0) == 0 || errno != ESRCH) continue;
    std::error_code ignored;
    if (fs::remove(it->path(), ignored)) Debug::Log("Removed a stale temporary file " + it->path().string());
  }
}

bool WriteAll(int fd, std::string_view bytes) {
  if (Injected(FileSystem::WriteFault::Write)) return false;
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

bool SyncFile(int fd) {
  if (Injected(FileSystem::WriteFault::Sync)) return false;
  return ::fsync(fd) == 0;
}

bool RenameOver(const fs::path& from, const fs::path& to) {
  if (Injected(FileSystem::WriteFault::Rename)) return false;
  return std::rename(from.c_str(), to.c_str()) == 0;
}

// Makes the rename itself durable. Some file systems cannot sync a folder; the file is in place by
// then, so a failure here is worth a warning but not a failed write.
void SyncFolder(const fs::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) Debug::LogWarning(Describe(folder, "Could not sync folder"));
  if (fd >= 0) ::close(fd);
}

bool EnsureFolder(const fs::path& folder) {
  if (folder.empty()) return true;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    Debug::LogError("Could not create folder " + folder.string() + ": " + ec.message());
    return false;
  }
  return true;
}

// Writes `bytes` into a new temporary file and syncs it. On failure the temporary file is gone.
std::optional<fs::path> WriteTemp(const fs::path& file, std::string_view bytes) {
  fs::path temp = TempPathFor(file);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    Debug::LogError(Describe(temp, "Could not create"));
    return std::nullopt;
  }
  bool ok = WriteAll(fd, bytes);
  if (!ok) Debug::LogError(Describe(temp, "Could not write"));
  if (ok && !(ok = SyncFile(fd))) Debug::LogError(Describe(temp, "Could not sync"));
  if (::close(fd) != 0 && ok) {
    ok = false;
    Debug::LogError(Describe(temp, "Could not close"));
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return std::nullopt;
  }
  return temp;
}

}  // namespace

void FileSystem::SetDataDirectory(const fs::path& dir) { Dirs().data = dir; }
void FileSystem::SetPersistentDirectory(const fs::path& dir) { Dirs().persistent = dir; }
const fs::path& FileSystem::DataDirectory() { return Dirs().data; }
const fs::path& FileSystem::PersistentDirectory() { return Dirs().persistent; }

std::optional<std::string> FileSystem::ReadText(const fs::path& file) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    Debug::Log("File not found: " + file.string());
    return std::nullopt;
  }
  std::uintmax_t size = fs::file_size(file, ec);
  if (ec || size > kMaxReadBytes) {
    Debug::LogError("Refusing to read " + file.string() + ": " +
                    (ec ? ec.message() : "larger than " + std::to_string(kMaxReadBytes) + " bytes"));
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  if (in) text << in.rdbuf();
  if (!in || in.bad()) {
    Debug::LogError("Could not read " + file.string());
    return std::nullopt;
  }
  return std::move(text).str();
}

bool FileSystem::WriteAtomic(const fs::path& file, std::string_view bytes) {
  if (file.filename().empty()) {
    Debug::LogError("WriteAtomic: no file name in '" + file.string() + "'");
    return false;
  }
  if (!EnsureFolder(file.parent_path())) return false;
  std::optional<fs::path> temp = WriteTemp(file, bytes);
  if (!temp) return false;
  if (!RenameOver(*temp, file)) {
    Debug::LogError(Describe(file, "Could not replace"));
    ::unlink(temp->c_str());
    return false;
  }
  SyncFolder(file.parent_path());
  RemoveStaleTemps(file);
#ifdef __EMSCRIPTEN__
  // In the browser the persistent folder is a copy of IndexedDB in memory: have the page write it back.
  EM_ASM({ if (Module.velmoraPersist) Module.velmoraPersist(); });
#endif
  return true;
}

std::optional<fs::path> FileSystem::KeepAside(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return std::nullopt;
  fs::path aside = file.string() + ".corrupt";
  for (int n = 1; fs::exists(aside, ec) || ec; ++n) {
    if (ec || n > 1000) {
      Debug::LogError("Could not find a free name to keep " + file.string() + " aside");
      return std::nullopt;
    }
    aside = file.string() + ".corrupt." + std::to_string(n);
  }
  fs::rename(file, aside, ec);
  if (ec) {
    Debug::LogError("Could not keep " + file.string() + " aside: " + ec.message());
    return std::nullopt;
  }
  Debug::LogWarning("Kept unreadable file " + file.string() + " aside as " + aside.string());
#ifdef __EMSCRIPTEN__
  EM_ASM({ if (Module.velmoraPersist) Module.velmoraPersist(); });
#endif
  return aside;
}

bool FileSystem::Exists(const fs::path& file) {
  std::error_code ec;
  return fs::exists(file, ec);
}

void FileSystem::InjectWriteFault(WriteFault fault) { injectedFault.store(fault); }

}  // namespace velmora
