#pragma once
// HouseBannerView: a banner of the house network: the banner picture from the sprite bundle, made as a scene
// object when it loads and shown while the game asks for it. A standard banner sits around the play screen,
// never on it: in the band a screen taller than the design shape leaves above (Top) or below (Bottom) the
// 750 x 1334 design area, and only while that band is tall enough to hold it. A medium rectangle sits in
// the centre (inside the menu dialog).

#include <memory>
#include <string>

#include "services/advert_network.h"
#include "services/house_ad_context.h"

namespace velmora {

class HouseBannerBand;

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
  // Asked to show and loaded; a Top or Bottom banner may still be left undrawn for want of a band.
  bool IsShowing() const override;
  // Really on screen: showing, under an active parent, and (Top/Bottom) placed in a band that holds it.
  bool IsDrawn() const;

  // The banner's scene object once loaded (empty before, and after Destroy).
  const Ref<GameObject>& object() const { return object_; }

 private:
  void Apply();

  std::shared_ptr<const HouseAdContext> context_;
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  Ref<GameObject> object_;
  Ref<HouseBannerBand> band_;  // Top/Bottom banners only: keeps the banner in its band as the screen changes
  bool visible_ = true;  // a new banner shows itself once loaded, as network banners do
  bool destroyed_ = false;
};

}  // namespace velmora
