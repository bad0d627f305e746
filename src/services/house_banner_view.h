#pragma once
// HouseBannerView: a banner of the house network: the banner picture from the sprite bundle (a standard
// banner across the top or bottom of the screen, or a medium rectangle in the centre), made as a scene
// object when it loads and shown while the game asks for it.

#include <memory>
#include <string>

#include "services/advert_network.h"
#include "services/house_ad_context.h"

namespace velmora {

class HouseBannerView final : public BannerView {
 public:
  HouseBannerView(std::shared_ptr<const HouseAdContext> context, std::string unitId, AdSize size,
                  AdPosition position);
  ~HouseBannerView() override;
  HouseBannerView(const HouseBannerView&) = delete;
  HouseBannerView& operator=(const HouseBannerView&) = delete;

  void LoadAd(const AdRequest& request) override;
  void Show() override;
  void Hide() override;
  void Destroy() override;
  bool IsShowing() const override;

  // The banner's scene object once loaded (empty before, and after Destroy).
  const Ref<GameObject>& object() const { return object_; }

 private:
  void Apply();

  std::shared_ptr<const HouseAdContext> context_;
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  Ref<GameObject> object_;
  bool visible_ = true;  // a new banner shows itself once loaded, as network banners do
  bool destroyed_ = false;
};

}  // namespace velmora
