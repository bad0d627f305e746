#pragma once
// GameKeyEventHost: the key events' view of the game, carried out by the game manager. Most operations keep
// the game manager's own names and pass straight through; the few the events name differently are mapped
// here. The game manager must outlive the host (the wiring keeps both on the same scene object).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "events/key_event_host.h"

namespace velmora {

class GameManager;

class GameKeyEventHost final : public KeyEventHost {
 public:
  explicit GameKeyEventHost(GameManager& gameManager) : gm_(gameManager) {}

  std::optional<std::string> SelectedItemId() override;
  bool RemoveKeyItem(const std::string& itemId) override;
  bool AddKeyItem(const std::string& itemId, bool refreshAll, bool synthesis) override;

  bool GetGameFlag(const std::string& key) override;
  void SetGameFlag(const std::string& key, bool value) override;

  void PlaySoundEffect(std::string_view key) override;
  void StopSoundEffect(std::string_view key) override;
  void DisplayMessages(int type, std::string_view messageId) override;
  void AddDescriptionPopup(const std::string& text) override;
  void OpenPopupArea() override;

  GameObject* CurrentRoomRect() override;
  void RefreshCurrentRoom() override;
  void MoveMainRoom(const std::string& roomId) override;
  GameObject* LinkedBackgroundObject() override;
  bool IsCloseUpViewOpen() override;
  void AutoClosePopupDialog2(const std::string& spareId, float delay) override;

  void RestrictTouch() override;
  void ReleaseTouch() override;
  void SetFadeAnimationFlag(bool running) override;
  void StartFadeAnimation(FadeAnimation request) override;
  void CloseAllMoveButtons() override;
  void RefreshMoveButtons() override;
  void ClearRoomName() override;
  void ShowRoomName() override;
  void UnloadUnusedAssets() override;
  void SaveIfAutoSave() override;

  void PlayGameMusic(std::string_view name) override;
  void HideHeaderAndFooter() override;
  void CloseAllAdView() override;
  void HideHeaderAndFooterAdAreas() override;
  void GoEnding() override;

  std::vector<ActionItem>& ActionItems() override;
  void RemoveAllActionItems() override;

  void DelayMethod(float waitTime, std::function<void()> action) override;

 private:
  GameManager& gm_;
};

}  // namespace velmora
