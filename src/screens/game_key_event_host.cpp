/*
 * Carries out the requests of key events on the game manager, mostly by direct forwarding. The
 * host keeps no state of its own: selection, flags, popups and action items are read from and
 * written to the manager at each call. Room requests first go through the room manager's current
 * room to find the object to work on. Adverts are reached through the manager's hooks, and asset
 * unloading goes straight to the platform.
 */
#include "screens/game_key_event_host.h"

#include "game/game_manager.h"
#include "game/room_manager.h"
#include "platform/log.h"
#include "platform/resources.h"
#include "platform/text.h"

namespace velmora {

namespace {

void Hide(const Ref<GameObject>& object) {
  if (GameObject* o = object.Get()) o->SetActive(false);
}

}  // namespace

// An empty result means that nothing is selected, which differs from a selected item with an empty
// id.
std::optional<std::string> GameKeyEventHost::SelectedItemId() {
  if (!gm_.currentSelectedItem) return std::nullopt;
  return gm_.currentSelectedItem->keyId;
}

bool GameKeyEventHost::RemoveKeyItem(const std::string& itemId) { return gm_.RemoveKeyItem(itemId); }

bool GameKeyEventHost::AddKeyItem(const std::string& itemId, bool refreshAll, bool synthesis) {
  return gm_.AddKeyItem(itemId, refreshAll, synthesis);
}

bool GameKeyEventHost::GetGameFlag(const std::string& key) { return gm_.GetGameFlag(key); }

void GameKeyEventHost::SetGameFlag(const std::string& key, bool value) { gm_.SetGameFlag(key, value); }

void GameKeyEventHost::PlaySoundEffect(std::string_view key) { gm_.PlaySoundEffect(key); }

void GameKeyEventHost::StopSoundEffect(std::string_view key) { gm_.StopSoundEffect(key); }

void GameKeyEventHost::DisplayMessages(int type, std::string_view messageId) { gm_.DisplayMessages(type, messageId); }

// The popup item is created first and the area opened after it, so the area already has its
// content when it appears.
void GameKeyEventHost::AddDescriptionPopup(const std::string& text) {
  gm_.CreatePopupItem(false, true, 0, text, false, false, nullptr, nullptr, nullptr, "");
  gm_.OpenPopupArea();
}

void GameKeyEventHost::OpenPopupArea() { gm_.OpenPopupArea(); }

// The rect is the child that carries the same name as the current parent room: for a room named
// "A" it is the child "A" inside it. The result is null without a room manager, a current room or
// such a child.
GameObject* GameKeyEventHost::CurrentRoomRect() {
  RoomManager* rooms = RoomManager::HasInstance() ? RoomManager::Instance() : nullptr;
  GameObject* room = rooms != nullptr ? rooms->CurrentParentRoom.Get() : nullptr;
  return room != nullptr ? room->FindChild(room->name()) : nullptr;
}

// The refresh is given the inner rect, not the parent room, and is skipped with a warning when
// there is none.
void GameKeyEventHost::RefreshCurrentRoom() {
  GameObject* rect = CurrentRoomRect();
  if (rect == nullptr) {
    Debug::LogWarning("Key event: no current room to refresh");
    return;
  }
  gm_.RefreshItemAndObjectInRoom(rect);
}

void GameKeyEventHost::MoveMainRoom(const std::string& roomId) { gm_.MoveMainRoom(roomId); }

GameObject* GameKeyEventHost::LinkedBackgroundObject() { return gm_.linkedBackgroundObjectForPopup.Get(); }

// Asks for activity in the hierarchy, so a view that is active itself but sits under a hidden
// parent counts as closed.
bool GameKeyEventHost::IsCloseUpViewOpen() {
  GameObject* view = gm_.popupDialog2.Get();
  return view != nullptr && view->activeInHierarchy();
}

void GameKeyEventHost::AutoClosePopupDialog2(const std::string& spareId, float delay) {
  gm_.AutoClosePopupDialog2(spareId, delay);
}

void GameKeyEventHost::RestrictTouch() { gm_.RestrictTouch(); }

void GameKeyEventHost::ReleaseTouch() { gm_.ReleaseTouch(); }

// Sets only the manager's flag; no animation starts or stops here.
void GameKeyEventHost::SetFadeAnimationFlag(bool running) { gm_.fadeAnimation = running; }

void GameKeyEventHost::StartFadeAnimation(FadeAnimation request) { gm_.StartFadeAnimation(request); }

void GameKeyEventHost::CloseAllMoveButtons() { gm_.CloseAllMoveButtons(); }

void GameKeyEventHost::RefreshMoveButtons() { gm_.RefreshMoveButtons(); }

// Empties the text but leaves the label object active, so ShowRoomName can fill it again.
void GameKeyEventHost::ClearRoomName() {
  GameObject* label = gm_.RoomNameText.Get();
  if (Text* text = label != nullptr ? label->GetComponent<Text>() : nullptr) text->text.clear();
}

void GameKeyEventHost::ShowRoomName() { gm_.ShowRoomName(); }

void GameKeyEventHost::UnloadUnusedAssets() { Resources::UnloadUnusedAssets(); }

void GameKeyEventHost::SaveIfAutoSave() {
  if (gm_.AutoSave) gm_.SaveProcess(false);
}

void GameKeyEventHost::PlayGameMusic(std::string_view name) { gm_.PlayGameMusic(name); }

void GameKeyEventHost::HideHeaderAndFooter() {
  Hide(gm_.HeaderArea);
  Hide(gm_.FooterArea);
}

// The hooks are asked for at each call. Nothing happens when no provider is set or it returns
// null.
void GameKeyEventHost::CloseAllAdView() {
  if (GameControllerHooks* hooks = gm_.controllerHooks ? gm_.controllerHooks() : nullptr) hooks->CloseAllAdView();
}

void GameKeyEventHost::HideHeaderAndFooterAdAreas() {
  Hide(gm_.HeaderAdArea);
  Hide(gm_.FooterAdArea);
}

void GameKeyEventHost::GoEnding() { gm_.GoEnding(); }

// This is the manager's own list, not a copy, so changes made through the reference take effect
// there. References to single elements do not survive their removal.
std::vector<ActionItem>& GameKeyEventHost::ActionItems() { return gm_.actionItems; }

void GameKeyEventHost::RemoveAllActionItems() { gm_.RemoveAllActionItems(); }

void GameKeyEventHost::DelayMethod(float waitTime, std::function<void()> action) {
  gm_.DelayMethod(waitTime, std::move(action));
}

}  // namespace velmora
