#pragma once
// HouseAdNetwork: the game's own advert network, used where no outside network can be reached. Its
// banners and interstitials show pictures from the sprite bundle and its rewarded advert is a countdown
// panel with a close button; all are scene objects under "HouseAds", a child of the canvas it is given
// (or, with none, of a canvas of its own), and all their events are raised from that object's frame step.

#include <memory>
#include <string>
#include <string_view>

#include "platform/game_object.h"
#include "platform/ref.h"
#include "services/advert_network.h"
#include "services/house_ad_context.h"

namespace velmora {

class HouseAdNetwork final : public AdNetwork {
 public:
  static constexpr std::string_view kSpriteBundle = "ab_brimvale9_sprite";
  // The English drawings, and the Japanese ones with kJapaneseSuffix that HouseAdContext::PictureInLanguage
  // picks on a Japanese device (named in full so that the content check asks for their drawings).
  static constexpr std::string_view kBannerPicture = "brimvale9_ad_banner01";
  static constexpr std::string_view kInterstitialPicture = "brimvale9_ad_interstitial01";
  static constexpr std::string_view kJapaneseSuffix = "_ja";
  static constexpr std::string_view kBannerPictureJP = "brimvale9_ad_banner01_ja";
  static constexpr std::string_view kInterstitialPictureJP = "brimvale9_ad_interstitial01_ja";
  static constexpr std::string_view kRootName = "HouseAds";
  // The sort order of the canvas made when none is given: above every screen of the game.
  static constexpr int kOwnCanvasSortOrder = 100;

  // Pictures from the loaded sprite bundle.
  static HouseAdContext::SpriteSource BundleSprites();

  explicit HouseAdNetwork(Ref<GameObject> canvas, int rewardedSeconds = 5,
                          HouseAdContext::SpriteSource sprites = BundleSprites());
  ~HouseAdNetwork() override;
  HouseAdNetwork(const HouseAdNetwork&) = delete;
  HouseAdNetwork& operator=(const HouseAdNetwork&) = delete;

  std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size, AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& frameId) override;
  std::unique_ptr<RewardedAd> CreateRewarded(const std::string& unitId) override;

  const Ref<GameObject>& root() const { return context_->root; }

 private:
  std::shared_ptr<HouseAdContext> context_;
  Ref<GameObject> ownCanvas_;
};

}  // namespace velmora
