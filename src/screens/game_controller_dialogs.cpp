// GameController: the message dialog, the review prompt and the one-time replay hint.

#include <string>

#include "persistence/preference_keys.h"
#include "persistence/stored_preferences.h"
#include "platform/backend.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/text.h"
#include "screens/game_controller.h"
#include "services/outside_services.h"
#include "services/settings.h"
#include "services/uri_escape.h"

namespace velmora {
namespace {

// Returns nullptr when the dialog reference is empty, the path finds no object or that object has
// no Text, so callers need just one null test before writing.
Text* LabelAt(const Ref<GameObject>& dialog, std::string_view path) {
  GameObject* root = dialog.Get();
  GameObject* label = root != nullptr ? root->FindPath(path) : nullptr;
  return label != nullptr ? label->GetComponent<Text>() : nullptr;
}

void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

// Looks the dialog up on first use if PrepareReviewDialog has not stored it yet. The text is
// written before the dialog is shown, and with no label to write to, the message goes to the log
// and nothing is opened.
void GameController::DisplayMessage(const std::string& messageText) {
  if (!messageDialog1) messageDialog1 = Found(kMessageDialogPath);
  Text* label = LabelAt(messageDialog1, "Container/MessageBlock/Message");
  if (label == nullptr) {
    Debug::LogWarning("GameController: no message dialog to show \"" + messageText + "\"");
    return;
  }
  label->text = messageText.empty() ? std::string(kEmptyText) : messageText;
  SetShown(messageDialog1, true);
}

void GameController::ButtonClickForCloseMessage() { SetShown(messageDialog1, false); }

// Stores both dialogs and starts them hidden. The review label is overwritten only when the
// language is not Japanese; otherwise the scene's own text stays.
void GameController::PrepareReviewDialog() {
  messageDialog1 = Found(kMessageDialogPath);
  SetShown(messageDialog1, false);
  reviewDialog = Found(kReviewDialogPath);
  if (!Backend::IsJapanese())
    if (Text* label = LabelAt(reviewDialog, "Container/ConstReviewLabel")) label->text = std::string(kReviewLabelEN);
  SetShown(reviewDialog, false);
}

// The count and the dialog's state are read when the 2-second delay ends, not at the call. The
// prompt opens only on a count of 0, but the watch-ending counter advances on each run, whether or
// not it opened.
void GameController::RequestReview() {
  DelayMethod(kReviewDelay, [this] {
    Preferences& store = Preferences::Current();
    const int count = store.GetInt(PreferenceKeys::KEY_FOR_REVIEW_COUNT_FOR_ANDROID, 0);
    if (count == 0 && reviewDialog && !IsShowing(reviewDialog)) SetShown(reviewDialog, true);
    StoredPreferences::AdvanceWatchEndingCount(store);
  });
}

void GameController::ButtonClickForReviewOk() {
  const Settings& settings = Settings::Current();
  DeviceService& device = Backend::Device();
  // The store app's address where there is a store app; elsewhere (a desktop refuses market://) the store's
  // web page that the menu's Review button opens.
  const std::string app = "market://details?id=" + UriEscape::EscapeDataString(settings.storePackageId);
  // The second address is tried only if the first is refused, and the warning needs both to fail.
  // The dialog closes in either case.
  if (!device.OpenURL(app) && !device.OpenURL(OutsideServices::StorePageUrl(settings, device.systemLanguage())))
    Debug::LogWarning("GameController: the store page could not be opened");
  if (IsShowing(reviewDialog)) SetShown(reviewDialog, false);
}

void GameController::ButtonClickForReviewCancel() {
  if (IsShowing(reviewDialog)) SetShown(reviewDialog, false);
}

// True means the hint was requested by this call. The stored flag is flushed at once, so later
// calls return false and ShowReplayHint goes on to RequestReview instead.
bool GameController::DisplayMessageForClearIntroduction() {
  Preferences& store = Preferences::Current();
  if (StoredPreferences::GetBool(store, PreferenceKeys::kClearIntroShown)) return false;
  DisplayMessage(std::string(Backend::IsJapanese() ? kReplayHintJP : kReplayHintEN));
  StoredPreferences::SetBoolAndFlush(store, PreferenceKeys::kClearIntroShown, true);
  return true;
}

void GameController::ShowReplayHint() {
  // After a real clear: the first one shows the hint, later ones go to the review check.
  if (!DisplayMessageForClearIntroduction()) RequestReview();
}

void GameController::ShowReviewPrompt() { RequestReview(); }

}  // namespace velmora
