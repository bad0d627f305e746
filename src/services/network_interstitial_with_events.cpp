#include "services/network_interstitial_with_events.h"

#include <utility>

#include "platform/log.h"

namespace velmora {

void NetworkInterstitialWithEvents::SetInterstitial(std::unique_ptr<InterstitialAd> ad) {
  ad_ = std::move(ad);
  if (!ad_) return;
  InterstitialEvents& events = ad_->events;
  events.onReceived = [this] { OnReceived(); };
  events.onLoadFailed = [this] { OnLoadFailed(); };
  events.onShown = [this] { OnShown(); };
  events.onShowFailed = [this] { OnShowFailed(); };
  events.onDisplayRateCancel = [this] { OnDisplayRateCancel(); };
  events.onTapped = [this] { OnTapped(); };
  events.onDismissed = [this] { OnDismissed(); };
}

void NetworkInterstitialWithEvents::Start() { LoadNext(); }

void NetworkInterstitialWithEvents::OnDestroy() {
  if (ad_) ad_->Hide();
  ad_.reset();
}

void NetworkInterstitialWithEvents::LoadNext() {
  if (ad_ && enabled()) ad_->Load();
}

void NetworkInterstitialWithEvents::ShowAndRefreshAdView() {
  if (!enabled() || !ad_) {
    Debug::Log("NetworkInterstitialWithEvents: switched off or without an advert; nothing shown");
    return;
  }
  ad_->Show();
  adDisplay = true;
  RefreshAdViewForInterstitial();
}

void NetworkInterstitialWithEvents::RefreshAdViewForInterstitial() {
  if (refreshAdView) refreshAdView();
}

void NetworkInterstitialWithEvents::OnShown() { adDisplay = true; }

// Nothing is on screen after a failed show, so the banners come back instead of staying hidden until a
// later dismissal that will never come.
void NetworkInterstitialWithEvents::OnShowFailed() {
  LoadNext();
  if (!adDisplay) return;
  adDisplay = false;
  RefreshAdViewForInterstitial();
}

void NetworkInterstitialWithEvents::OnDismissed() {
  LoadNext();
  adDisplay = false;
  RefreshAdViewForInterstitial();
}

}  // namespace velmora
