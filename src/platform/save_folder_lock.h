#pragma once
// One game at a time on a save folder. The first game process takes an advisory lock on a small file
// in the folder (".velmora.lock") and holds it until it ends; a second one finds it taken, plays on
// without writing the save file or the preferences (the first one's progress would be overwritten,
// last writer wins) and posts StorageNotice::AnotherGameRunning so the player learns why.
//
// The lock is the system's: a killed process releases it, so there is nothing stale to clean up.
// In the browser there is one game per page and no such lock.

#include <filesystem>

namespace velmora {

class SaveFolderLock {
 public:
  // Takes the folder's lock for the life of the process. False when another process holds it (the
  // notice is posted) or the lock file cannot be made (logged; saving goes on unguarded then, as a
  // folder that refuses the lock file refuses the saves too, and that is reported when they fail).
  static bool Acquire(const std::filesystem::path& folder);
  // Whether this process may write the save folder: false only after Acquire found another game.
  static bool WritesAllowed();
  // Lets go of the lock (tests, and the program when it ends).
  static void Release();

  static constexpr const char* kFileName = ".velmora.lock";
};

}  // namespace velmora
