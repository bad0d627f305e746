// GameManager: story pages over the game, the three endings chosen by the key items held, the stored
// clear marks and the title view's ending buttons that replay a reached ending.

#include <array>

#include "assets/asset_bundle_manager.h"
#include "data/game_language.h"
#include "game/game_manager.h"
#include "game/object_picture.h"
#include "persistence/preference_keys.h"
#include "persistence/stored_preferences.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/resources.h"
#include "platform/sprite.h"
#include "platform/time.h"

namespace velmora {

namespace {

struct Ending {
  // Both the story to play and the key by which ClearMarksOf recognises an ending when the story
  // closes.
  const char* storyId;
  const char* pictureId;
  // The mark that must be stored before this ending's button will replay it.
  std::string_view clearKey;
  const char* lockedJP;
  const char* lockedEN;
};

// 1 true, 2 normal, 3 bad.
const std::array<Ending, 3> kEndings{{
    {"story002", "bg_ending02", PreferenceKeys::kCleared1, "「解放条件」\nTrue Endでクリア",
     "If you get True Ending this will be unlocked."},
    {"story003", "bg_ending03", PreferenceKeys::kCleared2, "「解放条件」\nNormal End以上でクリア",
     "If you get Normal Ending this will be unlocked."},
    {"story004", "bg_ending04", PreferenceKeys::kCleared3, "「解放条件」\nBad End以上でクリア",
     "If you get Bad Ending this will be unlocked."},
}};

// Any number other than 1 or 2 gives the bad ending, so the index stays within the array even for
// 0.
const Ending& EndingFor(int selected) { return kEndings[selected == 1 ? 0 : selected == 2 ? 1 : 2]; }

// Shown behind the story pages of all three endings; the ending's own picture goes to
// EndingDialog.
constexpr const char* kEndingBackground = "bg_ending01";

// Which clear marks an ending story sets; none for any other story.
std::vector<std::string_view> ClearMarksOf(const std::string& storyId) {
  // A better ending also unlocks the lesser ones: story002 sets three marks, story003 two and
  // story004 one.
  if (storyId == "story002") return {PreferenceKeys::kCleared1, PreferenceKeys::kCleared2, PreferenceKeys::kCleared3};
  if (storyId == "story003") return {PreferenceKeys::kCleared2, PreferenceKeys::kCleared3};
  if (storyId == "story004") return {PreferenceKeys::kCleared3};
  return {};
}

// A missing button or image is skipped, and a picture that cannot be loaded leaves the old one in
// place. The name comparison avoids loading and copying again on repeated refreshes.
void SetButtonPicture(GameObject* button, const std::string& name) {
  Image* image = button != nullptr ? button->GetComponent<Image>() : nullptr;
  if (image == nullptr || image->spriteName() == name) return;
  if (auto picture = Resources::LoadSprite("Sprites/" + name)) image->sprite = CopySprite(*picture, name, picture->pivot, 0.0f);
}

}  // namespace

// Does nothing unless the dialog, the path inside it and an Image there all exist. The caller
// passes the id without the title prefix, which is added here.
void GameManager::SetDialogPicture(const Ref<GameObject>& dialog, std::string_view path, const std::string& pictureId) {
  GameObject* root = dialog.Get();
  GameObject* object = root != nullptr ? root->FindPath(path) : nullptr;
  Image* image = object != nullptr ? object->GetComponent<Image>() : nullptr;
  if (image == nullptr) return;
  const std::string name = std::string(TITLE_PREFIX) + pictureId;
  auto texture = ZB2::AssetBundleManager::GetAsset<Sprite>(ObjectPicture::kSpriteBundle, name);
  if (!texture) Debug::LogWarning("GameManager: no picture '" + name + "' for " + root->name());
  // A missing asset clears the image, so the picture of an earlier story or ending does not stay
  // on show.
  image->sprite = texture ? CopySprite(*texture, name, {0.0f, 0.0f}, 0.0f) : nullptr;
}

// Without a story dialog nothing is hidden or faded. Otherwise the header, footer and ad areas
// stay hidden until ClosePopupDialogStory shows them again, which it does only for stories that
// are not endings.
void GameManager::DisplayStory(const std::string& storyId, const std::string& backgroundId) {
  if (!StoryDialog) return;
  for (const auto* area : {&HeaderArea, &FooterArea}) Show(*area, false);
  Hooks().CloseAllAdView();
  for (const auto* area : {&HeaderAdArea, &FooterAdArea}) Show(*area, false);
  CloseAllMoveButtons();
  StartFadeAnimation(FadeAnimation::FADE_OUT_IM);
  SetDialogPicture(StoryDialog, "Container/Background/Image", backgroundId);
  // The story viewer takes the pages of the story in the device language and pages through them.
  Hooks().StartStory(storyId, backgroundId);
  // From here OnGestureDown returns early, so taps no longer reach the room.
  Show(StoryDialog, true);
}

// The story id alone decides the way out: an ending story stores its marks and leads to
// EndingDialog, any other returns to play with the areas shown.
void GameManager::ClosePopupDialogStory(const std::string& storyId) {
  const std::vector<std::string_view> marks = ClearMarksOf(storyId);
  if (!marks.empty()) {
    Preferences& store = Preferences::Current();
    // Marks are only ever set to true here, so reaching a lesser ending later takes nothing away.
    for (std::string_view mark : marks) StoredPreferences::SetBool(store, mark, true);
    // This general mark is what RefreshEndingButtonImages tests before it looks at the single
    // endings.
    if (!StoredPreferences::GetBool(store, PreferenceKeys::kCleared))
      StoredPreferences::SetBool(store, PreferenceKeys::kCleared, true);
    store.Save();
    Show(EndingDialog, true);
    // Zero means the ending was reached in play, as GoEnding sets it; 1 to 3 mean a replay from
    // the buttons, which brings up neither prompt.
    if (selectedEnding == 0) {
      // The introduction to replaying comes once; after it, a clear asks for a review instead.
      if (!StoredPreferences::GetBool(store, PreferenceKeys::kClearIntroShown))
        Hooks().ShowReplayHint();
      else
        Hooks().ShowReviewPrompt();
    }
  } else {
    for (const auto* area : {&HeaderArea, &FooterArea, &HeaderAdArea, &FooterAdArea}) Show(*area, true);
  }
  Show(StoryDialog, false);
  // The tap that closed the story must not also turn a page of the message waiting under it (the cell's
  // first message): the short lock that follows a closed popup.
  restrictTouchFlag = true;
  spaceTime = 0.0f;
  spaceFlag = true;
  StartFadeAnimation(FadeAnimation::FADE_IN_SL);
  Hooks().RefreshAdView();
}

// The ending depends on how many of the three key items are in the inventory at this moment.
void GameManager::GoEnding() {
  selectedEnding = 0;
  if (GetGameFlag("keed1")) return;
  int held = 0;
  for (const char* keyItem : {"item032", "item045", "item051"})
    if (InventoryIndexOf(keyItem) >= 0) ++held;
  // Three held gives ending 1 (story002), one or two give ending 2 (story003), and none gives
  // ending 3 (story004).
  const Ending& ending = EndingFor(held == 3 ? 1 : held > 0 ? 2 : 3);
  DisplayStory(ending.storyId, kEndingBackground);
  // Set while EndingDialog is still to come, so the right picture is in place when
  // ClosePopupDialogStory shows it.
  SetDialogPicture(EndingDialog, "Container/Background/Image", ending.pictureId);
}

// Only asks for the transition; the story itself starts in ShowEnding, which reads selectedEnding,
// so that value must not change in between.
void GameManager::WatchEnding() {
  RequestTransition(kPlayEnding);
  timeForStart = 0.5f;
}

// The ending transition has closed and reopened the curtain: the story of the replayed ending.
void GameManager::ShowEnding() {
  const Ending& ending = EndingFor(selectedEnding);
  DisplayStory(ending.storyId, kEndingBackground);
  SetDialogPicture(EndingDialog, "Container/Background/Image", ending.pictureId);
}

// A locked ending gets its unlock condition as a message and leaves selectedEnding as it was.
void GameManager::ButtonClickForEnding(int ending) {
  PlaySoundEffect("se_button1");
  const Ending& chosen = EndingFor(ending);
  if (!StoredPreferences::GetBool(Preferences::Current(), chosen.clearKey)) {
    Hooks().DisplayMessage(GameLanguage::IsJapanese() ? chosen.lockedJP : chosen.lockedEN);
    return;
  }
  selectedEnding = ending;
  // The choice is stored before the request because the callback leads to ShowEnding, which reads
  // it. The callback holds a plain this pointer, so it must not run after the manager is
  // destroyed.
  Hooks().RequestEndingReplay(selectedEnding, [this] { WatchEnding(); });
}

void GameManager::ButtonClickForTrueEnd() { ButtonClickForEnding(1); }
void GameManager::ButtonClickForNormalEnd() { ButtonClickForEnding(2); }
void GameManager::ButtonClickForBadEnd() { ButtonClickForEnding(3); }

// Only puts unlocked pictures on the buttons and never restores a locked one. Before the first
// clear it changes nothing.
void GameManager::RefreshEndingButtonImages() {
  const Preferences& store = Preferences::Current();
  if (!StoredPreferences::GetBool(store, PreferenceKeys::kCleared)) return;
  GameObject* view = topView.Get();
  if (view == nullptr) return;
  const bool trueEnd = StoredPreferences::GetBool(store, PreferenceKeys::kCleared1);
  // Each ending counts as reached when a better one was. With only the normal mark stored, trueEnd
  // is false while normalEnd and badEnd are true, so two buttons change.
  const bool normalEnd = trueEnd || StoredPreferences::GetBool(store, PreferenceKeys::kCleared2);
  const bool badEnd = normalEnd || StoredPreferences::GetBool(store, PreferenceKeys::kCleared3);
  const std::array<std::pair<const char*, const char*>, 3> buttons{{{"TrueButton", "bt_end_true"},
                                                                    {"NormalButton", "bt_end_normal"},
                                                                    {"BadButton", "bt_end_bad"}}};
  // Must keep the order of the button list above, since one index reads both.
  const std::array<bool, 3> unlocked{trueEnd, normalEnd, badEnd};
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (unlocked[i]) SetButtonPicture(view->FindPath(std::string("Canvas/EndingButtons/") + buttons[i].first), buttons[i].second);
}

}  // namespace velmora
