#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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

constexpr const char* kTempMark = ".tmp.";

// Built by appending: GCC 12 at -O3 reports a false -Wrestrict for "literal" + std::string.
std::string TempPrefixFor(const fs::path& file) {
  std::string prefix = ".";
  prefix += file.filename().string();
  prefix += kTempMark;
  return prefix;
}

// A name in the same folder that no other writer uses: pid plus a process-wide counter.
fs::path TempPathFor(const fs::path& file) {
  static std::atomic<unsigned> counter{0};
  std::string name = TempPrefixFor(file) + std::to_string(::getpid()) + "." + std::to_string(counter.fetch_add(1));
  return file.parent_path() / name;
}

// Whether `name` is one of our temporary names: "." + stem + ".tmp." + pid + "." + counter.
bool IsTempName(const std::string& name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.rfind(prefix, 0) != 0) return false;
  const std::string rest = name.substr(prefix.size());
  const std::size_t dot = rest.find('.');
  return dot != 0 && dot != std::string::npos && dot + 1 < rest.size() && rest.find('.', dot + 1) == std::string::npos &&
         rest.find_first_not_of("0123456789.") == std::string::npos;
}

// The prefix of a temporary name of any file: up to and including the last ".tmp." of the name.
std::optional<std::string> AnyTempPrefix(const std::string& name) {
  const std::size_t mark = name.rfind(kTempMark);
  if (name.empty() || name[0] != '.' || mark == std::string::npos || mark == 0) return std::nullopt;
  return name.substr(0, mark + std::string_view(kTempMark).size());
}

// A writer holds its temporary file locked from creation to rename. A file nobody holds is left over
// from a killed writer, whatever runs under its process id now; one being written is left alone.
void RemoveIfStale(const fs::path& temp) {
  int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  // Removed while locked: a writer cannot take it up in between.
  if (!held && ::unlink(temp.c_str()) == 0) Debug::Log("Removed a stale temporary file " + temp.string());
  ::close(fd);
}

void RemoveStaleTemps(const fs::path& file) {
  const std::string prefix = TempPrefixFor(file);
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (IsTempName(it->path().filename().string(), prefix)) RemoveIfStale(it->path());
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

// Creates a new temporary file for `file` and locks it. A sweeper may remove the file between its
// creation and the lock; a file that is no longer in the folder once locked is given up for a new one.
int CreateLockedTemp(const fs::path& file, fs::path& temp) {
  for (int attempt = 0; attempt < 3; ++attempt) {
    temp = TempPathFor(file);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    struct stat info {};
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0) return fd;
    ::close(fd);
  }
  errno = EAGAIN;
  return -1;
}

// Writes `bytes` into a new temporary file and syncs it. On failure the temporary file is gone. The
// returned descriptor keeps the file locked until the caller closes it, after the rename.
std::optional<std::pair<fs::path, int>> WriteTemp(const fs::path& file, std::string_view bytes) {
  fs::path temp;
  int fd = CreateLockedTemp(file, temp);
  if (fd < 0) {
    Debug::LogError(Describe(temp, "Could not create"));
    return std::nullopt;
  }
  bool ok = WriteAll(fd, bytes);
  if (!ok) Debug::LogError(Describe(temp, "Could not write"));
  if (ok && !(ok = SyncFile(fd))) Debug::LogError(Describe(temp, "Could not sync"));
  if (!ok) {
    ::unlink(temp.c_str());
    ::close(fd);
    return std::nullopt;
  }
  return std::pair(temp, fd);
}

// What the failed open of a file for reading means for its owner.
FileSystem::ReadFailure FailureOfErrno() {
  if (errno == ENOENT || errno == ENOTDIR) return FileSystem::ReadFailure::Missing;
  if (errno == EACCES || errno == EPERM) return FileSystem::ReadFailure::Denied;
  return FileSystem::ReadFailure::Unreadable;
}

}  // namespace

void FileSystem::SetDataDirectory(const fs::path& dir) { Dirs().data = dir; }
void FileSystem::SetPersistentDirectory(const fs::path& dir) { Dirs().persistent = dir; }
const fs::path& FileSystem::DataDirectory() { return Dirs().data; }
const fs::path& FileSystem::PersistentDirectory() { return Dirs().persistent; }

std::optional<std::string> FileSystem::ReadText(const fs::path& file) {
  ReadFailure ignored = ReadFailure::None;
  return ReadText(file, ignored);
}

std::optional<std::string> FileSystem::ReadText(const fs::path& file, ReadFailure& why) {
  why = ReadFailure::None;
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    why = FailureOfErrno();
    if (why == ReadFailure::Missing) Debug::Log("File not found: " + file.string());
    else Debug::LogError(Describe(file, "Could not open"));
    return std::nullopt;
  }
  struct stat info {};
  std::string text;
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  const auto size = static_cast<std::uintmax_t>(info.st_size);
  if (!regular || size > kMaxReadBytes) {
    Debug::LogError("Refusing to read " + file.string() + ": " +
                    (!regular ? std::string("not a regular file")
                              : "larger than " + std::to_string(kMaxReadBytes) + " bytes"));
    ::close(fd);
    why = ReadFailure::Unreadable;
    return std::nullopt;
  }
  text.resize(static_cast<std::size_t>(size));
  std::size_t got = 0;
  // Read to the end, not to the size seen: a file growing meanwhile is read whole up to the limit.
  for (;;) {
    if (got == text.size()) {
      if (text.size() >= kMaxReadBytes) break;
      text.resize(std::min<std::size_t>(kMaxReadBytes, text.size() + 4096));
    }
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Debug::LogError(Describe(file, "Could not read"));
      ::close(fd);
      why = errno == EACCES || errno == EPERM ? ReadFailure::Denied : ReadFailure::Unreadable;
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  text.resize(got);
  return text;
}

bool FileSystem::WriteAtomic(const fs::path& file, std::string_view bytes) {
  if (file.filename().empty()) {
    Debug::LogError("WriteAtomic: no file name in '" + file.string() + "'");
    return false;
  }
  if (!EnsureFolder(file.parent_path())) return false;
  std::optional<std::pair<fs::path, int>> temp = WriteTemp(file, bytes);
  if (!temp) return false;
  const auto& [tempPath, fd] = *temp;
  const bool renamed = RenameOver(tempPath, file);
  if (!renamed) {
    Debug::LogError(Describe(file, "Could not replace"));
    ::unlink(tempPath.c_str());
  }
  if (::close(fd) != 0 && renamed) Debug::LogWarning(Describe(file, "Could not close the temporary file of"));
  if (!renamed) return false;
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

std::optional<fs::path> FileSystem::KeepCopyAside(const fs::path& file, std::string_view bytes) {
  std::error_code ec;
  fs::path aside = file.string() + ".corrupt";
  for (int n = 1; fs::exists(aside, ec) || ec; ++n) {
    if (ec || n > 1000) {
      Debug::LogError("Could not find a free name to keep a copy of " + file.string());
      return std::nullopt;
    }
    if (fs::file_size(aside, ec) == bytes.size() && !ec && ReadText(aside) == bytes) return aside;
    aside = file.string() + ".corrupt." + std::to_string(n);
  }
  if (!WriteAtomic(aside, bytes)) {
    Debug::LogError("Could not keep a copy of " + file.string() + "; it is left as it was");
    return std::nullopt;
  }
  Debug::LogWarning("Kept a copy of " + file.string() + " as " + aside.string());
  return aside;
}

bool FileSystem::Exists(const fs::path& file) {
  std::error_code ec;
  return fs::exists(file, ec);
}

void FileSystem::SweepStaleTemporaryFiles(const fs::path& folder) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    std::optional<std::string> prefix = AnyTempPrefix(name);
    if (prefix && IsTempName(name, *prefix)) RemoveIfStale(it->path());
  }
}

void FileSystem::InjectWriteFault(WriteFault fault) { injectedFault.store(fault); }

}  // namespace velmora
