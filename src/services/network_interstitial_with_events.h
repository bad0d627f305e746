#pragma once
// NetworkInterstitialWithEvents: the interstitial placement on "DialogCanvas/InterAdArea". It loads its
// first advert when it starts and the next one after each dismissal or failed show; adDisplay is true while
// an advert is on screen, which hides every banner (RefreshAdView). Switched off (disabled) it neither
// loads nor shows.

#include <functional>
#include <memory>

#include "platform/component.h"
#include "services/advert_network.h"

namespace velmora {

class NetworkInterstitialWithEvents : public Component {
 public:
  bool adDisplay = false;
  // Sets the banners from what is on screen; plugged in by AdPlacements.
  std::function<void()> refreshAdView;

  // The advert it shows; its events are wired to this component's handlers.
  void SetInterstitial(std::unique_ptr<InterstitialAd> ad);
  InterstitialAd* interstitial() const { return ad_.get(); }

  void Start() override;
  void OnDestroy() override;

  void ShowAndRefreshAdView();
  void RefreshAdViewForInterstitial();

  // Event handlers.
  void OnReceived() {}
  void OnLoadFailed() {}
  void OnShown();
  void OnShowFailed();
  void OnDisplayRateCancel() {}
  void OnTapped() {}
  void OnDismissed();

 private:
  void LoadNext();
  std::unique_ptr<InterstitialAd> ad_;
};

}  // namespace velmora
