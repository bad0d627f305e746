/*
 * Keeps one process-wide, mutex-guarded record of storage notices: Post queues a kind the first
 * time, Take empties the queue, and a failed write sets a flag and posts its own notice.
 */
#include "platform/storage_notices.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <utility>

#include "platform/log.h"

namespace velmora {
namespace {

struct NoticeState {
  std::mutex mutex;
  std::vector<StorageNotice> posted;   // every kind posted this session
  std::vector<StorageNotice> pending;  // not taken by the game yet
  bool savingFailed = false;
};

NoticeState& State() {
  static NoticeState state;
  return state;
}

}  // namespace

void StorageNotices::Post(StorageNotice notice) {
  NoticeState& state = State();
  std::lock_guard lock(state.mutex);
  // Take does not touch `posted`, so a kind already handed to the game is still refused here.
  if (std::find(state.posted.begin(), state.posted.end(), notice) != state.posted.end()) return;
  state.posted.push_back(notice);
  state.pending.push_back(notice);
}

std::vector<StorageNotice> StorageNotices::Take() {
  NoticeState& state = State();
  std::lock_guard lock(state.mutex);
  return std::exchange(state.pending, {});
}

void StorageNotices::ReportSavingFailed(std::string_view what) {
  {
    // This block releases the mutex before Post locks it again; std::mutex is not recursive, so
    // calling Post inside would deadlock.
    NoticeState& state = State();
    std::lock_guard lock(state.mutex);
    if (!state.savingFailed) Debug::LogError("Saving failed (" + std::string(what) + "); the player is told");
    else Debug::LogWarning("Saving failed again (" + std::string(what) + ")");
    // Stays set even if a later write succeeds; only ResetForTesting clears it.
    state.savingFailed = true;
  }
  Post(StorageNotice::SavingFailed);
}

bool StorageNotices::SavingHasFailed() {
  NoticeState& state = State();
  std::lock_guard lock(state.mutex);
  return state.savingFailed;
}

void StorageNotices::ResetForTesting() {
  NoticeState& state = State();
  std::lock_guard lock(state.mutex);
  state.posted.clear();
  state.pending.clear();
  state.savingFailed = false;
}

}  // namespace velmora
