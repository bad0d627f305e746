// GameManager: the title view and in-game buttons and the curtain transitions they request.

#include "data/game_language.h"
#include "game/game_manager.h"
#include "persistence/save_processor.h"
#include "platform/engine.h"
#include "platform/log.h"
#include "platform/scene_manager.h"
#include "platform/text.h"
#include "platform/time.h"
#include "visual/arrow_blinker.h"

namespace velmora {

// Turns button presses into dialogs, resets and curtain transitions. A handler stores its target
// through RequestTransition in selectButtonIndexForPopup. CountDownTransition, which has to be
// called repeatedly, then closes the curtain, runs down a timer and hands over to
// CompleteTransition, which swaps the views and, unless another scene is loaded, opens the curtain
// again. The pending value also acts as a lock: while it is set, further requests are dropped,
// except the ending, which takes its place.
void GameManager::SetLabel(const Ref<GameObject>& dialog, std::string_view path, const std::string& text) {
  GameObject* root = dialog.Get();
  GameObject* label = root != nullptr ? root->FindPath(path) : nullptr;
  Text* shown = label != nullptr ? label->GetComponent<Text>() : nullptr;
  if (shown == nullptr) {
    Debug::LogWarning("GameManager: no label '" + std::string(path) + "' to write");
    return;
  }
  shown->text = text;
}

// Clearing pushForButtonAction makes CountDownTransition play the closing animation and start its
// timer afresh. That matters for kPlayEnding, which may replace a request whose curtain is already
// moving.
void GameManager::RequestTransition(int transition) {
  if (transition != kPlayEnding && selectButtonIndexForPopup != kNoTransition) return;
  pushForButtonAction = false;
  readyCurtainFlag = false;
  selectButtonIndexForPopup = transition;
  Time::SetTimeScale(1.0f);
  // The ending is left out here because CompleteTransition closes the ad views itself in that
  // case.
  if (transition != kPlayEnding) Hooks().CloseAllAdView();
}

void GameManager::ButtonClickForStart() {
  // With existing save data nothing is started or deleted yet; the work waits for
  // ButtonClickForInitOk.
  if (SaveProcessor::CheckSaveDataExist(saveData ? &*saveData : nullptr)) {
    SetLabel(initDialog, "Container/ConstInitLabel",
             GameLanguage::IsJapanese() ? "セーブデータを削除して\n最初からやり直しますか？"
                                        : "Would you like to delete the save data and restart?");
    Show(initDialog, true);
    return;
  }
  PlaySoundEffect("se_button1");
  RequestTransition(kEnterGame);
  StartProcess();
  timeForStart = 0.5f;
}

void GameManager::ButtonClickForContinue() {
  PlaySoundEffect("se_button1");
  RequestTransition(kEnterGame);
  StartProcess();
  timeForStart = 0.5f;
}

// The reset has to run before LoadProcess and StartProcess, so that the game starts from the state
// after the reset. The bar's slots are blanked separately in between, since they hold their own
// pictures and counts.
void GameManager::ButtonClickForInitOk() {
  Show(initDialog, false);
  AllInitProcess();
  ResetItemListDisplay();
  PlaySoundEffect("se_button1");
  RequestTransition(kEnterGame);
  LoadProcess();
  StartProcess();
  timeForStart = 0.5f;
}

void GameManager::ButtonClickForInitCancel() { Show(initDialog, false); }

void GameManager::ButtonClickForHome() {
  PlaySoundEffect("se_button1");
  // The sound comes before this check, so a tap during a pending transition is heard but changes
  // nothing.
  if (selectButtonIndexForPopup != kNoTransition) return;
  CloseAllPopupItems();
  ResetSelectedStatusForItemList();
  RequestTransition(kBackToTitle);
  Hooks().CloseAllAdView();
}

// Unlike ButtonClickForHome, which ends at topView in the running scene, this leads to loading the
// "Home" scene. It takes the frame off the last selected slot instead of going through the slots
// of all held items.
void GameManager::ButtonClickForGameHome() {
  PlaySoundEffect("se_button1");
  if (selectButtonIndexForPopup != kNoTransition) return;
  CloseAllPopupItems();
  CancelSelectedItemInList(lastSelectedItemIndex);
  selectedItemFlag = false;
  chainSelectedItemFlag = false;
  RequestTransition(kGoHome);
  Hooks().CloseAllAdView();
}

void GameManager::ButtonClickForFinish() {
  SetLabel(finishDialog, "Container/ConstFinishLabel",
           GameLanguage::IsJapanese() ? "アプリを終了しますか？" : "Do you want to finish?");
  Show(finishDialog, true);
}

void GameManager::ButtonClickForFinishOk() { Engine::RequestQuit(); }

void GameManager::ButtonClickForFinishCancel() { Show(finishDialog, false); }

void GameManager::ButtonClickForHintClose() {
  if (IsShown(HintDialog)) {
    PlaySoundEffect("se_button1");
    Show(HintDialog, false);
    Hooks().RefreshAdView();
  }
  // Placed outside the check above, so with AutoSave on the save runs even when the dialog was
  // already hidden.
  if (AutoSave) SaveProcess(false);
}

void GameManager::ButtonClickForMenuClose() {
  if (IsShown(MenuDialog)) {
    PlaySoundEffect("se_button1");
    Show(MenuDialog, false);
    Hooks().RefreshAdView();
  }
  if (AutoSave) SaveProcess(false);
}

void GameManager::CountDownTransition() {
  // The range test relies on the transition values lying between kEnterGame and kPlayEnding; a new
  // one outside them would never be counted down.
  if (selectButtonIndexForPopup < kEnterGame || selectButtonIndexForPopup > kPlayEnding) return;
  if (!pushForButtonAction) {
    PlaySoundEffect("se_curtain");
    if (Animation* animation = curtain.Get()) animation->Play("CurtainClosure");
    pushForButtonAction = true;
    // The timer loses 0.1 per unit of deltaTime, so 0.1 lasts about one second: at 60 calls a
    // second each takes off about 0.00167, and some 60 calls use it up.
    timeForButtonAction = 0.1f;
  }
  timeForButtonAction -= 0.1f * Time::deltaTime();
  if (timeForButtonAction <= 0.0f) CompleteTransition();
}

void GameManager::CompleteTransition() {
  const int transition = selectButtonIndexForPopup;
  // Released before the switch, so that a case may lead to a new request without the lock
  // rejecting it.
  selectButtonIndexForPopup = kNoTransition;
  auto openCurtain = [this] {
    if (Animation* animation = curtain.Get()) animation->Play("CurtainOpen");
    timeForButtonAction = 1.0f;
  };
  switch (transition) {
    case kEnterGame:
      Show(topView, false);
      for (const auto* dialog : {&MenuDialog, &HintDialog, &EndingDialog}) Show(*dialog, false);
      restrictTouchFlag = false;
      for (const auto* area : {&HeaderArea, &FooterArea, &HeaderAdArea, &FooterAdArea}) Show(*area, true);
      RefreshMoveButtons();
      Hooks().RefreshAdView();
      PlayGameMusic("bgm_game01");
      openCurtain();
      ScrollItemBarToStart();
      // The arrows stand still: a blinking arrow read as something to tap, or as a page that is not there.
      for (const auto* arrow : {&arrowLeft, &arrowRight})
        if (ArrowBlinker* blinker = *arrow ? (*arrow)->GetComponent<ArrowBlinker>() : nullptr) blinker->stopBlick();
      break;
    case kBackToTitle:
      Show(topView, true);
      RefreshEndingButtonImages();
      for (const auto* dialog : {&MenuDialog, &HintDialog, &EndingDialog}) Show(*dialog, false);
      Hooks().RefreshAdView();
      PlayGameMusic("bgm_main");
      openCurtain();
      break;
    case kGoHome:
      Show(topView, true);
      for (const auto* dialog : {&MenuDialog, &HintDialog, &EndingDialog}) Show(*dialog, false);
      // No openCurtain here: the scene that holds this curtain is being left.
      SceneManager::LoadScene("Home");
      break;
    case kPlayEnding:
      Show(topView, false);
      for (const auto* dialog : {&MenuDialog, &HintDialog, &EndingDialog}) Show(*dialog, false);
      // Touch stays restricted for the ending; entering the game through kEnterGame lifts it
      // again.
      restrictTouchFlag = true;
      for (const auto* area : {&HeaderArea, &FooterArea, &HeaderAdArea, &FooterAdArea}) Show(*area, false);
      Hooks().CloseAllAdView();
      CloseAllMoveButtons();
      PlayGameMusic("bgm_game02");
      openCurtain();
      StartFadeAnimation(FadeAnimation::FADE_OUT_IM);
      ShowEnding();
      break;
    default:
      break;
  }
}

}  // namespace velmora
