/*
 * Shows one picture as a banner object under the house root. LoadAd creates the object, Show and
 * Hide record the wish in visible_, and Apply copies it to the object if there is one. Calls may
 * therefore come in either order: a banner hidden before it loads stays hidden afterwards.
 */
#include "services/house_banner_view.h"

#include <utility>

#include "platform/image.h"
#include "platform/log.h"
#include "platform/math.h"
#include "services/house_ad_network.h"

namespace velmora {
namespace {

// Design pixels: a standard banner spans the screen width; a medium rectangle holds the tall picture.
Vector2 SizePx(AdSize size) {
  // The banner keeps a 640 by 100 shape at the design width. The rectangle is 500 high and 500 *
  // 600 / 900, about 333, wide, the same 2 to 3 shape as the full-screen panel's picture.
  return size == AdSize::Banner ? Vector2(Design::kWidth, Design::kWidth * 100.0f / 640.0f)
                                : Vector2(500.0f * 600.0f / 900.0f, 500.0f);
}

float CentreYPx(AdPosition position, Vector2 sizePx) {
  // Distance from the screen centre to the banner's centre when its outer side touches the screen
  // edge: half the screen height less half the banner's.
  const float edge = Design::kHeight * 0.5f - sizePx.y * 0.5f;
  switch (position) {
    case AdPosition::Top: return edge;
    case AdPosition::Bottom: return -edge;
    case AdPosition::Center: return 0.0f;
  }
  return 0.0f;
}

}  // namespace

HouseBannerView::HouseBannerView(std::shared_ptr<const HouseAdContext> context, std::string unitId, AdSize size,
                                 AdPosition position)
    : context_(std::move(context)), unitId_(std::move(unitId)), size_(size), position_(position) {}

HouseBannerView::~HouseBannerView() { Destroy(); }

void HouseBannerView::LoadAd(const AdRequest& /*request*/) {
  // Loading again while the object exists does nothing. After a failed load there is no object, so
  // a later call can try again.
  if (destroyed_ || object_) return;
  GameObject* root = context_->root.Get();
  const std::string_view pictureName =
      size_ == AdSize::Banner ? HouseAdNetwork::kBannerPicture : HouseAdNetwork::kInterstitialPicture;
  std::shared_ptr<const Sprite> picture = context_->Picture(pictureName);
  if (root == nullptr || !picture) {
    Debug::LogWarning("House banner " + unitId_ + " could not load");
    return;
  }
  const Vector2 sizePx = SizePx(size_);
  GameObject* object = GameObject::Create(size_ == AdSize::Banner ? "HouseBanner" : "HouseRectangle", root);
  object->transform().localPosition = Vector3(0.0f, Design::PixelsToUnits(CentreYPx(position_, sizePx)), 0.0f);
  object->transform().size = Vector2(Design::PixelsToUnits(sizePx.x), Design::PixelsToUnits(sizePx.y));
  object->AddComponent<Image>()->sprite = std::move(picture);
  object_ = object;
  Apply();
}

void HouseBannerView::Show() {
  visible_ = true;
  Apply();
}

void HouseBannerView::Hide() {
  visible_ = false;
  Apply();
}

void HouseBannerView::Destroy() {
  destroyed_ = true;
  if (GameObject* object = object_.Get()) GameObject::Destroy(object);
  // Clearing the handle lets the destructor call Destroy again without harm after an explicit one.
  object_.Reset();
}

bool HouseBannerView::IsShowing() const {
  const GameObject* object = object_.Get();
  // activeSelf looks at this object's own switch, not at its parents.
  return object != nullptr && !object->isDestroying() && object->activeSelf();
}

void HouseBannerView::Apply() {
  if (GameObject* object = object_.Get()) object->SetActive(visible_);
}

}  // namespace velmora
