/*
 * Runs a full-screen panel with a countdown and queues what comes of it. Load must succeed before
 * each Show, which uses up the loaded state; the countdown's end queues the reward and Close
 * queues the closed event. The reward callback does not touch the panel, so closing stays a
 * separate step. Panel and countdown callbacks hold a weak copy of alive_ and do nothing once this
 * object is gone.
 */
#include "services/house_rewarded_ad.h"

#include <utility>

#include "platform/log.h"
#include "platform/math.h"
#include "services/house_ad_network.h"
#include "services/house_ad_panel.h"
#include "services/house_rewarded_countdown.h"

namespace velmora {

HouseRewardedAd::HouseRewardedAd(std::shared_ptr<const HouseAdContext> context, std::string unitId)
    : context_(std::move(context)), unitId_(std::move(unitId)) {}

HouseRewardedAd::~HouseRewardedAd() {
  // Removes the panel without going through Close, which would queue a callback that captures this
  // object.
  if (GameObject* panel = panel_.Get()) GameObject::Destroy(panel);
}

void HouseRewardedAd::Post(std::function<void()> event) { context_->queue->Post(alive_, std::move(event)); }

void HouseRewardedAd::Load() {
  if (panel_) return;  // the shown advert is still on screen
  // Success queues no event and shows only in IsLoaded; a failed check also clears an earlier
  // success.
  loaded_ = context_->root && context_->PictureInLanguage(HouseAdNetwork::kInterstitialPicture) != nullptr;
  if (loaded_) return;
  Debug::LogWarning("House rewarded advert " + unitId_ + " could not load");
  Post([this] {
    if (events.onFailedToLoad) events.onFailedToLoad();
  });
}

void HouseRewardedAd::Show() {
  GameObject* root = context_->root.Get();
  std::shared_ptr<const Sprite> picture = context_->PictureInLanguage(HouseAdNetwork::kInterstitialPicture);
  if (!loaded_ || panel_ || root == nullptr || !picture) {
    Debug::LogWarning("House rewarded advert " + unitId_ + " is not loaded; nothing shown");
    return;
  }
  loaded_ = false;
  std::weak_ptr<int> alive = alive_;
  GameObject* panel = HouseAdPanel::Build(
      *root, kPanelName, std::move(picture),
      [this, alive] {
        if (!alive.expired()) Close();
      },
      [] {});
  GameObject* labelObject = GameObject::Create("Countdown", panel);
  labelObject->transform().localPosition = Vector3(0.0f, Design::PixelsToUnits(-560.0f), 0.0f);
  labelObject->transform().size = Vector2(Design::PixelsToUnits(600.0f), Design::PixelsToUnits(60.0f));
  Text* label = labelObject->AddComponent<Text>();
  label->fontSize = 36.0f;
  label->alignment = TextAnchor::MiddleCenter;

  auto* countdown = panel->AddComponent<HouseRewardedCountdown>();
  countdown->secondsLeft = static_cast<float>(context_->rewardedSeconds);
  countdown->label = label;
  // The check comes before Post because Post itself reads members of this object; the reward
  // handler is looked up later, when the queued callback runs.
  countdown->onFinished = [this, alive] {
    if (alive.expired()) return;
    Post([this] {
      if (events.onRewardEarned) events.onRewardEarned(AdReward{"reward", 1.0});
    });
  };
  panel_ = panel;
}

void HouseRewardedAd::Close() {
  GameObject* panel = panel_.Get();
  // With no panel left there is nothing to report, so a repeated close queues onClosed only once.
  if (panel == nullptr) return;
  GameObject::Destroy(panel);
  panel_.Reset();
  Post([this] {
    if (events.onClosed) events.onClosed();
  });
}

}  // namespace velmora
