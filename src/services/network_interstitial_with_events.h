#pragma once
// NetworkInterstitialWithEvents: the interstitial placement on "DialogCanvas/InterAdArea". It loads its
// first advert when it starts and the next one after each dismissal or failed show; adDisplay is true while
// an advert is on screen, which hides every banner (RefreshAdView). Switched off (disabled) it neither
// loads nor shows.

#include "services/interstitial_placement.h"

namespace velmora {

class NetworkInterstitialWithEvents : public InterstitialPlacement {
 public:
  bool adDisplay = false;

  void ShowAndRefreshAdView();
  void RefreshAdViewForInterstitial();

  void OnShown() override;
  void OnShowFailed() override;
  void OnDismissed() override;
};

}  // namespace velmora
