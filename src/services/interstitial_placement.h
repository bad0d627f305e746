#pragma once
// InterstitialPlacement: a component holding one interstitial advert. It wires the advert's events to its
// virtual handlers, loads the first advert when it starts and the next one whenever a subclass asks, and
// hides the advert when it goes away. Switched off (disabled) it loads nothing.

#include <functional>
#include <memory>

#include "platform/component.h"
#include "services/advert_network.h"

namespace velmora {

class InterstitialPlacement : public Component {
 public:
  // Sets the banners from what is on screen; plugged in by AdPlacements.
  std::function<void()> refreshAdView;

  // The advert it shows; its events are wired to this component's handlers.
  void SetInterstitial(std::unique_ptr<InterstitialAd> ad);
  InterstitialAd* interstitial() const { return ad_.get(); }

  void Start() override;
  void OnDestroy() override;

  // Event handlers.
  virtual void OnReceived() {}
  virtual void OnLoadFailed() {}
  virtual void OnShown() {}
  virtual void OnShowFailed() {}
  virtual void OnDisplayRateCancel() {}
  virtual void OnTapped() {}
  virtual void OnDismissed() {}

 protected:
  void LoadNext();

 private:
  std::unique_ptr<InterstitialAd> ad_;
};

}  // namespace velmora
