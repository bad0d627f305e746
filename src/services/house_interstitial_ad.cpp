/*
 * Shows one full-screen picture at a time and reports outcomes through the shared queue instead of
 * calling the handlers on the spot. Load checks that the scene root and picture exist; Show uses
 * up that result and builds a panel whose callbacks check alive_ before touching this object. The
 * close callback goes through Close to Hide, which removes the panel.
 */
#include "services/house_interstitial_ad.h"

#include <utility>

#include "platform/log.h"
#include "services/house_ad_network.h"
#include "services/house_ad_panel.h"

namespace velmora {

HouseInterstitialAd::HouseInterstitialAd(std::shared_ptr<const HouseAdContext> context, std::string frameId)
    : context_(std::move(context)), frameId_(std::move(frameId)) {}

HouseInterstitialAd::~HouseInterstitialAd() { Hide(); }

void HouseInterstitialAd::Post(std::function<void()> InterstitialEvents::*event) {
  // The handler is looked up when the callback runs, so one assigned after this call still counts
  // and an empty one is skipped.
  context_->queue->Post(alive_, [this, event] {
    if (events.*event) (events.*event)();
  });
}

void HouseInterstitialAd::Load() {
  loaded_ = context_->root && context_->PictureInLanguage(HouseAdNetwork::kInterstitialPicture) != nullptr;
  if (!loaded_) Debug::LogWarning("House interstitial " + frameId_ + " could not load");
  Post(loaded_ ? &InterstitialEvents::onReceived : &InterstitialEvents::onLoadFailed);
}

void HouseInterstitialAd::Show() {
  GameObject* root = context_->root.Get();
  std::shared_ptr<const Sprite> picture = context_->PictureInLanguage(HouseAdNetwork::kInterstitialPicture);
  if (!loaded_ || panel_ || root == nullptr || !picture) {
    Post(&InterstitialEvents::onShowFailed);
    return;
  }
  loaded_ = false;
  std::weak_ptr<int> alive = alive_;
  panel_ = HouseAdPanel::Build(
      *root, kPanelName, std::move(picture),
      [this, alive] {
        if (!alive.expired()) Close();
      },
      [this, alive] {
        if (!alive.expired()) Post(&InterstitialEvents::onTapped);
      });
  Post(&InterstitialEvents::onShown);
}

void HouseInterstitialAd::Hide() {
  if (GameObject* panel = panel_.Get()) GameObject::Destroy(panel);
  panel_.Reset();
}

// Unlike a direct Hide, this reports the dismissal; the panel_ check keeps a second close from
// reporting it again.
void HouseInterstitialAd::Close() {
  if (!panel_) return;
  Hide();
  Post(&InterstitialEvents::onDismissed);
}

}  // namespace velmora
