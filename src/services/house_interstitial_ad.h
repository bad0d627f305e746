#pragma once
// HouseInterstitialAd: the full-screen advert of the house network: the interstitial picture from the
// sprite bundle with a close button. Loading succeeds when the picture is there; showing consumes the
// loaded advert; closing it reports "dismissed". Events come through the house network's frame step.

#include <memory>
#include <string>

#include "services/advert_network.h"
#include "services/house_ad_context.h"

namespace velmora {

class HouseInterstitialAd final : public InterstitialAd {
 public:
  static constexpr std::string_view kPanelName = "HouseInterstitial";

  HouseInterstitialAd(std::shared_ptr<const HouseAdContext> context, std::string frameId);
  ~HouseInterstitialAd() override;
  HouseInterstitialAd(const HouseInterstitialAd&) = delete;
  HouseInterstitialAd& operator=(const HouseInterstitialAd&) = delete;

  void Load() override;
  void Show() override;
  void Hide() override;

  bool IsLoaded() const { return loaded_; }
  // The panel while the advert is on screen.
  const Ref<GameObject>& panel() const { return panel_; }

 private:
  void Post(std::function<void()> InterstitialEvents::*event);
  void Close();

  std::shared_ptr<const HouseAdContext> context_;
  std::string frameId_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  Ref<GameObject> panel_;
  bool loaded_ = false;
};

}  // namespace velmora
