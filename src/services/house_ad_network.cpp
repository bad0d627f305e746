/*
 * Builds the scene object that house adverts live under and makes the adverts, handing each one
 * the same shared context. The pump on the root object gets the context's own queue, so events
 * posted there are delivered from its frame step. Picture lookups also go through the context,
 * which falls back from the Japanese drawing to the English one.
 */
#include "services/house_ad_network.h"

#include <utility>

#include "assets/asset_bundle_manager.h"
#include "platform/backend.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "services/house_ad_pump.h"
#include "services/house_banner_view.h"
#include "services/house_interstitial_ad.h"
#include "services/house_rewarded_ad.h"

namespace velmora {

std::shared_ptr<const Sprite> HouseAdContext::Picture(std::string_view name) const {
  // An unset source counts as a missing picture, since calling an empty std::function would throw.
  std::shared_ptr<const Sprite> picture = sprites ? sprites(name) : nullptr;
  if (!picture) Debug::LogWarning("House advert: no picture '" + std::string(name) + "'");
  return picture;
}

std::shared_ptr<const Sprite> HouseAdContext::PictureInLanguage(std::string_view name) const {
  // With no source set this branch is skipped, so only Picture logs the miss. For kBannerPicture
  // it asks for "brimvale9_ad_banner01_ja" first, then "brimvale9_ad_banner01"; if both are
  // missing, two warnings are logged and the result is null.
  if (Backend::IsJapanese() && sprites) {
    const std::string japanese = std::string(name) + std::string(HouseAdNetwork::kJapaneseSuffix);
    if (std::shared_ptr<const Sprite> picture = sprites(japanese)) return picture;
    Debug::LogWarning("House advert: no Japanese picture '" + japanese + "'; the English one is shown");
  }
  return Picture(name);
}

HouseAdContext::SpriteSource HouseAdNetwork::BundleSprites() {
  return [](std::string_view name) { return ZB2::AssetBundleManager::GetAsset<Sprite>(kSpriteBundle, name); };
}

HouseAdNetwork::HouseAdNetwork(Ref<GameObject> canvas, int rewardedSeconds, HouseAdContext::SpriteSource sprites)
    : context_(std::make_shared<HouseAdContext>()) {
  GameObject* parent = canvas.Get();
  // ownCanvas_ is set only here, so the destructor never destroys a canvas the caller passed in.
  if (parent == nullptr) {
    GameObject* own = GameObject::Create("HouseAdCanvas");
    own->AddComponent<Canvas>()->sortOrder = kOwnCanvasSortOrder;
    ownCanvas_ = own;
    parent = own;
  }
  GameObject* root = GameObject::Create(kRootName, parent);
  root->AddComponent<HouseAdPump>()->queue = context_->queue;
  context_->root = root;
  context_->sprites = std::move(sprites);
  context_->rewardedSeconds = rewardedSeconds;
}

HouseAdNetwork::~HouseAdNetwork() {
  if (GameObject* root = context_->root.Get()) GameObject::Destroy(root);
  if (GameObject* own = ownCanvas_.Get()) GameObject::Destroy(own);
}

std::unique_ptr<BannerView> HouseAdNetwork::CreateBanner(const std::string& unitId, AdSize size,
                                                         AdPosition position) {
  return std::make_unique<HouseBannerView>(context_, unitId, size, position);
}

std::unique_ptr<InterstitialAd> HouseAdNetwork::CreateInterstitial(const std::string& frameId) {
  return std::make_unique<HouseInterstitialAd>(context_, frameId);
}

std::unique_ptr<RewardedAd> HouseAdNetwork::CreateRewarded(const std::string& unitId) {
  return std::make_unique<HouseRewardedAd>(context_, unitId);
}

}  // namespace velmora
