/*
 * Turns storage notices into text for the player and holds them until they can be shown.
 * AnyWaiting moves newly posted notices into one static queue, and NextMessage joins that whole
 * queue into a single message and empties it, so a queued notice is handed out once. The queue has
 * no lock of its own, so calls must not overlap.
 */
#include "persistence/storage_notice_board.h"

#include <array>

namespace velmora {
namespace {

struct NoticeText {
  StorageNotice notice;
  std::string_view japanese;
  std::string_view english;
};

// Text falls back on index 3, the SavingFailed row, so that row must stay fourth when rows are
// added or moved.
constexpr std::array kTexts = {
    NoticeText{StorageNotice::SavePartlyUnreadable,
               "セーブデータの一部を\n読み込めませんでした。\n元のファイルは保管してあります。",
               "Part of the saved game\ncould not be read.\nThe original file has been kept."},
    NoticeText{StorageNotice::SaveUnreadable,
               "セーブデータを\n読み込めなかったため、\n最初から始めます。\n元のファイルは保管してあります。",
               "The saved game could not be read,\nso the game starts anew.\nThe original file has been kept."},
    NoticeText{StorageNotice::SaveNotReadable,
               "セーブデータを開く\n権限がありません。\nファイルはそのまま残し、\nこのプレイは保存されません。",
               "The saved game cannot be opened\n(no permission). It is left as it is,\nand this session is not saved."},
    NoticeText{StorageNotice::SavingFailed,
               "進行状況を保存できません。\nこのまま遊べますが、\n保存は引き続き試みます。",
               "Your progress cannot be saved.\nYou can keep playing;\nthe game keeps trying to save."},
    NoticeText{StorageNotice::AnotherGameRunning,
               "別のゲームが起動しているため、\nこのゲームでは進行状況を\n保存しません。",
               "Another copy of the game is running,\nso this one does not save\nyour progress."},
};

std::vector<StorageNotice>& Waiting() {
  static std::vector<StorageNotice> waiting;
  return waiting;
}

}  // namespace

std::string_view StorageNoticeBoard::Text(StorageNotice notice, bool japanese) {
  for (const NoticeText& row : kTexts) {
    if (row.notice == notice) return japanese ? row.japanese : row.english;
  }
  return japanese ? kTexts[3].japanese : kTexts[3].english;  // every kind has its row; never reached
}

bool StorageNoticeBoard::AnyWaiting() {
  std::vector<StorageNotice>& waiting = Waiting();
  // Notices are appended in the order Take gives them, and nothing here drops repeats.
  for (StorageNotice notice : StorageNotices::Take()) waiting.push_back(notice);
  return !waiting.empty();
}

std::optional<std::string> StorageNoticeBoard::NextMessage(bool japanese, bool dialogFree) {
  // AnyWaiting runs first, so new notices are collected even while a dialog is open; they then
  // stay queued for a later call.
  if (!AnyWaiting() || !dialogFree) return std::nullopt;
  std::vector<StorageNotice>& waiting = Waiting();
  std::string message;
  for (StorageNotice notice : waiting) {
    if (!message.empty()) message += "\n\n";
    message += Text(notice, japanese);
  }
  waiting.clear();
  return message;
}

void StorageNoticeBoard::ResetForTesting() {
  Waiting().clear();
  // Clearing the queue alone would let the next AnyWaiting pull in notices posted earlier.
  StorageNotices::ResetForTesting();
}

}  // namespace velmora
