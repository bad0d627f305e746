#include "services/house_banner_view.h"

#include <string>
#include <utility>

#include "platform/camera.h"
#include "platform/component.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/math.h"
#include "platform/transform.h"
#include "services/house_ad_network.h"

namespace velmora {
namespace {

// Design pixels: a standard banner spans the design width; a medium rectangle holds the tall picture at the
// height the menu leaves free between its top and bottom rows of buttons.
constexpr float kRectangleHeightPx = 320.0f;

Vector2 SizePx(AdSize size) {
  return size == AdSize::Banner ? Vector2(Design::kWidth, Design::kWidth * 100.0f / 640.0f)
                                : Vector2(kRectangleHeightPx * 600.0f / 900.0f, kRectangleHeightPx);
}

// A band that misses the banner's height by less than this (float rounding of the camera) still holds it.
constexpr float kFitSlackUnits = 1e-4f;

}  // namespace

// Keeps a Top or Bottom banner in the band between the design area and the screen edge, and draws its
// picture only while that band holds it. Worked out afresh each frame from the main camera, which shows the
// design area at half-height 5 around its centre and more above and below on a taller screen.
class HouseBannerBand final : public Component {
 public:
  std::string unitId;
  AdPosition position = AdPosition::Top;

  void Update() override { Fit(); }

  void Fit() {
    GameObject* object = gameObject();
    Image* picture = object != nullptr ? object->GetComponent<Image>() : nullptr;
    if (picture == nullptr) return;
    const Camera& camera = Camera::Main();
    const Rect visible = camera.VisibleWorldRect();
    Transform& placement = object->transform();
    const float height = placement.size.y;
    const float band = visible.height * 0.5f - Design::kOrthographicSize;
    const bool fits = band + kFitSlackUnits >= height;
    const float centreY = position == AdPosition::Top ? visible.yMax() - height * 0.5f : visible.y + height * 0.5f;
    placement.SetPosition(Vector3(camera.position.x, centreY, placement.position().z));
    picture->SetEnabled(fits);
    if (!fits && object->activeSelf()) SayNoRoomOnce(band, height);
  }

 private:
  void SayNoRoomOnce(float bandUnits, float heightUnits) {
    if (warned_) return;
    warned_ = true;
    Debug::Log("House banner " + unitId + ": no room " + (position == AdPosition::Top ? "above" : "below") +
               " the play screen (band " + std::to_string(Design::UnitsToPixels(bandUnits)) + " px, banner " +
               std::to_string(Design::UnitsToPixels(heightUnits)) + " px); not drawn");
  }

  bool warned_ = false;  // one line per banner shown, however long the screen stays too short
};

HouseBannerView::HouseBannerView(std::shared_ptr<const HouseAdContext> context, std::string unitId, AdSize size,
                                 AdPosition position)
    : context_(std::move(context)), unitId_(std::move(unitId)), size_(size), position_(position) {}

HouseBannerView::~HouseBannerView() { Destroy(); }

void HouseBannerView::LoadAd(const AdRequest& /*request*/) {
  if (destroyed_ || object_) return;
  GameObject* root = context_->root.Get();
  const std::string_view pictureName =
      size_ == AdSize::Banner ? HouseAdNetwork::kBannerPicture : HouseAdNetwork::kInterstitialPicture;
  std::shared_ptr<const Sprite> picture = context_->PictureInLanguage(pictureName);
  if (root == nullptr || !picture) {
    Debug::LogWarning("House banner " + unitId_ + " could not load");
    return;
  }
  const Vector2 sizePx = SizePx(size_);
  GameObject* object = GameObject::Create(size_ == AdSize::Banner ? "HouseBanner" : "HouseRectangle", root);
  object->transform().size = Vector2(Design::PixelsToUnits(sizePx.x), Design::PixelsToUnits(sizePx.y));
  object->AddComponent<Image>()->sprite = std::move(picture);
  if (position_ != AdPosition::Center) {
    HouseBannerBand* band = object->AddComponent<HouseBannerBand>();
    band->unitId = unitId_;
    band->position = position_;
    band_ = band;
  }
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
  object_.Reset();
  band_.Reset();
}

bool HouseBannerView::IsShowing() const {
  const GameObject* object = object_.Get();
  // activeSelf looks at this object's own switch, not at its parents.
  return object != nullptr && !object->isDestroying() && object->activeSelf();
}

bool HouseBannerView::IsDrawn() const {
  const GameObject* object = object_.Get();
  if (object == nullptr || !IsShowing() || !object->activeInHierarchy()) return false;
  const Image* picture = object->GetComponent<Image>();
  return picture != nullptr && picture->enabled();
}

void HouseBannerView::Apply() {
  GameObject* object = object_.Get();
  if (object == nullptr) return;
  object->SetActive(visible_);
  // Placed at once, not only from the next frame, so a banner never shows a frame over the play screen.
  if (HouseBannerBand* band = band_.Get()) band->Fit();
}

}  // namespace velmora
