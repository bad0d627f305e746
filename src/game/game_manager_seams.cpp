// GameManager: the gesture entry and the hand-offs to the parts of game play that sit beside this one
// (touch handling in rooms, the inventory bar, item close-ups, story and endings). Until those parts are
// in, each hand-off logs that it was asked and does nothing.

#include "game/game_manager.h"
#include "game/room_manager.h"
#include "platform/camera.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/particle_emitter.h"
#include "platform/physics2d.h"

namespace velmora {

namespace {

void NotYet(std::string_view what) { Debug::Log("GameManager: " + std::string(what) + " is not handled in this build"); }

}  // namespace

void GameManager::OnGestureDown(const GestureInfo& info) {
  Debug::Log("OnGestureDown");
  const Vector3 screen{info.ScreenPosition.x, info.ScreenPosition.y, 10.0f};
  const Vector3 world = Camera::Main().ScreenToWorldPoint(screen);
  if (GameObject* effect = tapEffect.Get())
    if (auto* emitter = effect->GetComponent<ParticleEmitter>()) emitter->EmitAt(Camera::Effect().ScreenToWorldPoint(screen));
  if (restrictTouchFlag || IsShown(StoryDialog) || IsShown(EndingDialog) || IsShown(topView) ||
      IsShown(MenuDialog) || IsShown(HintDialog))
    return;
  if (!Physics2D::OverlapPointAll({world.x, world.y}, Layers::GetMask({"UI"}), 5).empty()) return;
  const bool onlyMessageBox =
      IsShown(MessageArea) && !IsShown(popupDialog1) && !IsShown(popupDialog2) && !IsShown(popupDialog3);
  gestureDownAndRemoveMessagePopupFlag = RemoveMessageOnlyItemInForegroundPopup(false);
  if ((onlyMessageBox && gestureDownAndRemoveMessagePopupFlag) || RemoveMessageOnlyItemInForegroundPopup(true)) return;
  if (onlyMessageBox) return;
  TouchRoom(info);
}

void GameManager::OnGestureUp(const GestureInfo& /*info*/) { gestureDownAndRemoveMessagePopupFlag = false; }
void GameManager::OnGestureDrag(const GestureInfo& /*info*/) {}
void GameManager::OnGestureFlick(const GestureInfo& /*info*/) {}

void GameManager::TouchRoom(const GestureInfo& /*info*/) { NotYet("a touch in the room"); }
void GameManager::RefreshItemAndObjectInRoom(GameObject* roomRect) {
  if (roomRect != nullptr) NotYet("refreshing '" + roomRect->name() + "'");
}
void GameManager::CancelSelectedItem(int /*index*/) { NotYet("cancelling the item selection"); }
void GameManager::RedrawItemBar() { NotYet("redrawing the item bar"); }
void GameManager::ClearItemBar() { NotYet("clearing the item bar"); }
void GameManager::ScrollItemBarToStart() { NotYet("scrolling the item bar"); }
void GameManager::RefreshEndingButtons() { NotYet("refreshing the ending buttons"); }
void GameManager::ShowStory(const std::string& storyId, const std::string& backgroundId) {
  Hooks().StartStory(storyId, backgroundId);
}
void GameManager::ShowEnding() { NotYet("showing the ending"); }
void GameManager::ShowItemPictureInPopup(const KeyItem& item) { NotYet("the picture of '" + item.keyId + "'"); }

}  // namespace velmora
