/*
 * Guards the save folder with a non-blocking exclusive flock, held for as long as heldFd stays
 * open. Finding the lock taken clears writesAllowed, which stays false until Release, or the next
 * Acquire, sets it again.
 */
#include "platform/save_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "platform/log.h"
#include "platform/storage_notices.h"

namespace velmora {
namespace {

int heldFd = -1;
std::atomic<bool> writesAllowed{true};

}  // namespace

bool SaveFolderLock::Acquire(const std::filesystem::path& folder) {
#ifdef __EMSCRIPTEN__
  (void)folder;
  return true;
#else
  // A flock belongs to the open file, so without this a repeated Acquire would be refused by this
  // process's own earlier lock.
  Release();
  const std::filesystem::path file = folder / kFileName;
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // flock needs no write access, so an existing lock file that is read-only still serves.
  if (fd < 0) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    Debug::LogWarning("Could not open the save folder's lock file " + file.string() + ": " + std::strerror(errno));
    return false;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Decided before close, which may change errno.
    const bool taken = errno == EWOULDBLOCK;
    ::close(fd);
    if (!taken) {
      Debug::LogWarning("Could not lock the save folder " + folder.string() + ": " + std::strerror(errno));
      return false;
    }
    Debug::LogError("Another game is running on the save folder " + folder.string() +
                    "; this one plays without saving");
    writesAllowed = false;
    StorageNotices::Post(StorageNotice::AnotherGameRunning);
    return false;
  }
  heldFd = fd;
  return true;
#endif
}

bool SaveFolderLock::WritesAllowed() { return writesAllowed.load(); }

void SaveFolderLock::Release() {
  if (heldFd >= 0) ::close(heldFd);
  heldFd = -1;
  writesAllowed = true;
}

}  // namespace velmora
