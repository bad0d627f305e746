#include "services/network_interstitial_with_events.h"

#include "platform/log.h"

namespace velmora {

void NetworkInterstitialWithEvents::ShowAndRefreshAdView() {
  if (!enabled() || interstitial() == nullptr) {
    Debug::Log("NetworkInterstitialWithEvents: switched off or without an advert; nothing shown");
    return;
  }
  interstitial()->Show();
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
