// GameController: the ending replay gate and its two rewarded adverts. The replay counter "WED_CNT" is shared
// with the review prompt: it runs 0, 1, 2, 0, ... and the replay asks for an advert only when it reads 0.

#include <string>
#include <utility>

#include "persistence/preference_keys.h"
#include "persistence/stored_preferences.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "screens/game_controller.h"
#include "services/house_ad_network.h"
#include "services/settings.h"

namespace velmora {

void GameController::CreateAdverts() {
  const Ref<GameObject> canvas = Found(kAdCanvasPath);
  if (Factory()) network_ = Factory()(canvas);
  else network_ = std::make_unique<HouseAdNetwork>(canvas, Settings::Current().houseRewardedSeconds);
  if (!network_) {
    Debug::LogWarning("GameController: no advert network; endings are replayed without an advert");
    return;
  }
  RequestRewardVideo();
  CreateAndLoadRewardedAd();
}

void GameController::RequestRewardVideo() {
  if (!network_) return;
  if (!rewardVideo_) {
    rewardVideo_ = network_->CreateRewarded(Settings::Current().adRewardedUnitId);
    if (!rewardVideo_) return;
    rewardVideo_->events.onRewardEarned = [this](const AdReward& reward) { HandleRewardEarned(reward, true); };
    rewardVideo_->events.onClosed = [this] { HandleRewardClosed(false); };
    rewardVideo_->events.onFailedToLoad = [] {};
  }
  rewardVideo_->Load();
}

void GameController::CreateAndLoadRewardedAd() {
  if (!network_) return;
  rewardedAd_ = network_->CreateRewarded(Settings::Current().adRewardedUnitId);
  if (!rewardedAd_) return;
  rewardedAd_->events.onRewardEarned = [this](const AdReward& reward) { HandleRewardEarned(reward, false); };
  rewardedAd_->events.onClosed = [this] { HandleRewardClosed(true); };
  rewardedAd_->events.onFailedToLoad = [] {};
  rewardedAd_->Load();
}

void GameController::HandleRewardEarned(const AdReward& reward, bool logCurrency) {
  if (logCurrency) {
    Debug::Log("CurrencyName = " + reward.type);
    Debug::Log("CurrencyAmount = " + std::to_string(reward.amount));
  }
  movieAdRewarded = true;
}

void GameController::HandleRewardClosed(bool thirdNetwork) {
  if (movieAdRewarded) UnlockEnding();
  if (!thirdNetwork) {
    RequestRewardVideo();
    return;
  }
  // The advert whose event this is must not be replaced inside its own call.
  DelayMethod(0.0f, [this] { CreateAndLoadRewardedAd(); });
}

void GameController::RequestEndingReplay(int /*selectedEnding*/, std::function<void()> granted) {
  pendingReplay_ = std::move(granted);
  CheckMovieAdCountForWatchEnding();
}

void GameController::CheckMovieAdCountForWatchEnding() {
  Preferences& store = Preferences::Current();
  const int count = store.GetInt(PreferenceKeys::KEY_FOR_AD_COUNT_FOR_WATCH_ENDING, 0);
  if (count != 0) UnlockEnding();
  else OnShowAd();
  StoredPreferences::AdvanceWatchEndingCount(store);
}

void GameController::OnShowAd() {
  movieAdRewarded = false;
  if (rewardVideo_ && rewardVideo_->IsLoaded()) {
    rewardVideo_->Show();
  } else if (rewardedAd_ && rewardedAd_->IsLoaded()) {
    rewardedAd_->Show();
  } else {
    // A missing advert never blocks the player.
    UnlockEnding();
  }
}

void GameController::UnlockEnding() {
  movieAdRewarded = false;
  // Only a replay the player asked for: a rewarded advert watched for a hint must not start an ending.
  if (!pendingReplay_) {
    Debug::Log("GameController: no ending replay is waiting");
    return;
  }
  std::function<void()> replay = std::move(pendingReplay_);
  pendingReplay_ = nullptr;
  replay();
}

}  // namespace velmora
