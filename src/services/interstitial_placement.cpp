/*
 * Routes the advert's events into this component's virtual handlers, so a subclass reacts by
 * overriding them. The closures hold `this`: the component must keep its address while the advert
 * lives.
 */
#include "services/interstitial_placement.h"

#include <utility>

namespace velmora {

void InterstitialPlacement::SetInterstitial(std::unique_ptr<InterstitialAd> ad) {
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

void InterstitialPlacement::Start() { LoadNext(); }

void InterstitialPlacement::OnDestroy() {
  if (ad_) ad_->Hide();
  ad_.reset();
}

void InterstitialPlacement::LoadNext() {
  // Needs both an advert and an enabled component; otherwise the request is dropped, not queued.
  if (ad_ && enabled()) ad_->Load();
}

}  // namespace velmora
