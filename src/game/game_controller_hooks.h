#pragma once
// What the game manager asks of the screens above it (the game controller, its dialogs and the advert
// placements). The screens implement this and plug it into the game manager; every call has a quiet
// default, so a scene without some screen still plays.

#include <functional>
#include <string>

#include "persistence/log_item.h"

namespace velmora {

class GameControllerHooks {
 public:
  virtual ~GameControllerHooks() = default;
  // The full-screen message dialog.
  virtual void DisplayMessage(const std::string& /*text*/) {}
  // The story viewer: pages of `storyId` over the background picture `backgroundId`.
  virtual void StartStory(const std::string& /*storyId*/, const std::string& /*backgroundId*/) {}
  // The advert gate before an ending replay; `granted` runs when the replay may start.
  virtual void RequestEndingReplay(int /*selectedEnding*/, std::function<void()> granted) {
    if (granted) granted();
  }
  virtual void ShowReviewPrompt() {}
  virtual void ShowReplayHint() {}
  // The hint list of the hint dialog: back to the list page, scrolled to the top, unlock state refreshed.
  virtual void ResetHintList() {}
  virtual void BuildHintList() {}
  // The menu's log list: rebuilt from the save's log, or one entry added at its end.
  virtual void RebuildLogList() {}
  virtual void AddLogEntry(const LogItem& /*entry*/) {}
  // Advert placements. DisableInterstitial: debug and advert-test builds show none; HideMenuBanner: the menu's
  // banner stays hidden and disabled until the menu shows it.
  virtual void DisableInterstitial() {}
  virtual void HideMenuBanner() {}
  virtual void RefreshAdView() {}
  virtual void CloseAllAdView() {}
  virtual void ShowInterstitial() {}
  virtual void CreateBannerViews() {}
  virtual void DestroyBannerViews() {}
};

}  // namespace velmora
