#pragma once
// InterstitialAdLogging: a second interstitial placement with the same event handling as
// NetworkInterstitialWithEvents but without adDisplay, writing one debug line per event.

#include "services/interstitial_placement.h"

namespace velmora {

class InterstitialAdLogging : public InterstitialPlacement {
 public:
  void OnReceived() override;
  void OnLoadFailed() override;
  void OnShown() override;
  void OnShowFailed() override;
  void OnDisplayRateCancel() override;
  void OnTapped() override;
  void OnDismissed() override;
};

}  // namespace velmora
