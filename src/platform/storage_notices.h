#pragma once
// What the player must learn about their saved progress: part or all of the save could not be read, the
// save could not be opened (no permission), progress cannot be saved, or another game holds the save folder. Whoever
// finds out posts a notice here (the save file, the preference store, the save folder lock; in the browser
// the page's storage layer tells of a failed IndexedDB copy itself); the game takes the notices once a frame
// and shows each kind once per session, in the player's language.
//
// "Saving failed" is one notion for every writer: the first failed write of the session posts it, later
// ones only log; the game keeps playing and keeps trying at every save.

#include <optional>
#include <string_view>
#include <vector>

namespace velmora {

enum class StorageNotice {
  SavePartlyUnreadable,  // the save was read in part; the original is kept (copied aside, or left in place)
  SaveUnreadable,        // the save could not be read at all; a new game begins, the file is kept aside
  SaveNotReadable,       // the save could not be opened (no permission); it is left as it is
  SavingFailed,          // progress could not be written
  AnotherGameRunning,    // another game process holds the save folder; this one does not save
};

class StorageNotices {
 public:
  // Queues the notice unless this kind was posted before in this session.
  static void Post(StorageNotice notice);
  // The notices posted since the last call, oldest first.
  static std::vector<StorageNotice> Take();

  // A failed write of the player's progress: logged with `what`, and the first of the session posts
  // SavingFailed.
  static void ReportSavingFailed(std::string_view what);
  static bool SavingHasFailed();

  static void ResetForTesting();
};

}  // namespace velmora
