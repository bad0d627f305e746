#pragma once
// HouseRewardedAd: the rewarded "video" of the house network: a full-screen panel that counts down the
// rewarded length, with a close button that works at any time. When the count reaches zero the reward is
// earned; closing reports "closed". So a player who waits gets reward earned, then closed; one who closes
// early gets only closed, as with a real network. Events come through the house network's frame step.

#include <memory>
#include <string>

#include "services/advert_network.h"
#include "services/house_ad_context.h"

namespace velmora {

class HouseRewardedAd final : public RewardedAd {
 public:
  static constexpr std::string_view kPanelName = "HouseRewarded";

  HouseRewardedAd(std::shared_ptr<const HouseAdContext> context, std::string unitId);
  ~HouseRewardedAd() override;
  HouseRewardedAd(const HouseRewardedAd&) = delete;
  HouseRewardedAd& operator=(const HouseRewardedAd&) = delete;

  void Load() override;
  bool IsLoaded() const override { return loaded_; }
  void Show() override;

  // The panel while the advert is on screen.
  const Ref<GameObject>& panel() const { return panel_; }

 private:
  void Post(std::function<void()> event);
  void Close();

  std::shared_ptr<const HouseAdContext> context_;
  std::string unitId_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  Ref<GameObject> panel_;
  bool loaded_ = false;
};

}  // namespace velmora
