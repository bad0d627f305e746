#pragma once
// The player's side of StorageNotices: the message each notice shows, in Japanese and English, and the
// queue of those not shown yet. Built into the program rather than read from the text tables: a notice
// may be about the data itself, and it must read the same whatever the bundles hold.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage_notices.h"

namespace velmora {

class StorageNoticeBoard {
 public:
  static std::string_view Text(StorageNotice notice, bool japanese);

  // Takes the new notices; whether any wait to be shown (cheap: the game asks once a frame).
  static bool AnyWaiting();
  // Takes the new notices; when `dialogFree` (no message is showing), the waiting ones as one message,
  // one paragraph each. Empty when there is nothing to show now.
  static std::optional<std::string> NextMessage(bool japanese, bool dialogFree);

  static void ResetForTesting();
};

}  // namespace velmora
