#pragma once
// KeyEventHost: what the key events, the object actions and the elevator ride need from the game. The game
// manager implements it (an adapter over its own state) and hands it to KeyEvents when the play scene is
// wired; tests use a recording stand-in.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/action_item.h"
#include "platform/game_object.h"
#include "visual/fade_animation.h"

namespace velmora {

class KeyEventHost {
 public:
  virtual ~KeyEventHost() = default;

  // Inventory: the keyId of the selected item (none when nothing is selected), and the two changes.
  virtual std::optional<std::string> SelectedItemId() = 0;
  virtual bool RemoveKeyItem(const std::string& itemId) = 0;
  virtual bool AddKeyItem(const std::string& itemId, bool refreshAll, bool synthesis) = 0;

  // The save record's flag table; an absent flag reads as false (and is stored so).
  virtual bool GetGameFlag(const std::string& key) = 0;
  virtual void SetGameFlag(const std::string& key, bool value) = 0;

  // Feedback. AddDescriptionPopup: one line, new item, type 0, no records, then OpenPopupArea.
  virtual void PlaySoundEffect(std::string_view key) = 0;
  virtual void StopSoundEffect(std::string_view key) = 0;
  virtual void DisplayMessages(int type, std::string_view messageId) = 0;
  virtual void AddDescriptionPopup(const std::string& text) = 0;
  virtual void OpenPopupArea() = 0;

  // Rooms and views. CurrentRoomRect is the current main room's child of the same name (nullptr when
  // none); RefreshCurrentRoom is RefreshItemAndObjectInRoom on it.
  virtual GameObject* CurrentRoomRect() = 0;
  virtual void RefreshCurrentRoom() = 0;
  virtual void MoveMainRoom(const std::string& roomId) = 0;
  // linkedBackgroundObjectForPopup: the room object whose close-up view is open, nullptr when none.
  virtual GameObject* LinkedBackgroundObject() = 0;
  virtual bool IsCloseUpViewOpen() = 0;
  virtual void AutoClosePopupDialog2(const std::string& spareId, float delay) = 0;

  // Touch, screen fades and the header.
  virtual void RestrictTouch() = 0;
  virtual void ReleaseTouch() = 0;
  virtual void SetFadeAnimationFlag(bool running) = 0;
  virtual void StartFadeAnimation(FadeAnimation request) = 0;
  virtual void CloseAllMoveButtons() = 0;
  virtual void RefreshMoveButtons() = 0;
  // Empties RoomNameText, or shows the current room's name in the device language.
  virtual void ClearRoomName() = 0;
  virtual void ShowRoomName() = 0;
  virtual void UnloadUnusedAssets() = 0;
  // SaveProcess(false) when automatic saving is on.
  virtual void SaveIfAutoSave() = 0;

  // The way out (event 042).
  virtual void PlayGameMusic(std::string_view name) = 0;
  virtual void HideHeaderAndFooter() = 0;
  virtual void CloseAllAdView() = 0;
  virtual void HideHeaderAndFooterAdAreas() = 0;
  virtual void GoEnding() = 0;

  // Running object actions, owned by the game manager; RemoveAllActionItems is its own.
  virtual std::vector<ActionItem>& ActionItems() = 0;
  virtual void RemoveAllActionItems() = 0;

  // A timed routine on the game manager's object: runs once after waitTime seconds of game time.
  virtual void DelayMethod(float waitTime, std::function<void()> action) = 0;
};

}  // namespace velmora
