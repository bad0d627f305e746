#pragma once
// InterstitialAdLogging: a second interstitial placement with the same event handling as
// NetworkInterstitialWithEvents but without adDisplay, writing one debug line per event.

#include <functional>
#include <memory>

#include "platform/component.h"
#include "services/advert_network.h"

namespace velmora {

class InterstitialAdLogging : public Component {
 public:
  std::function<void()> refreshAdView;

  void SetInterstitial(std::unique_ptr<InterstitialAd> ad);
  InterstitialAd* interstitial() const { return ad_.get(); }

  void Start() override;
  void OnDestroy() override;

  void OnReceived();
  void OnLoadFailed();
  void OnShown();
  void OnShowFailed();
  void OnDisplayRateCancel();
  void OnTapped();
  void OnDismissed();

 private:
  void LoadNext();
  std::unique_ptr<InterstitialAd> ad_;
};

}  // namespace velmora
