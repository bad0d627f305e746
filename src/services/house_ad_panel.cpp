/*
 * Builds the panel shared by the interstitial and the rewarded advert as a small tree of scene
 * objects: shade, picture, close button with its label. It keeps no state; the caller holds the
 * returned object, destroys it, and supplies what the two buttons do.
 */
#include "services/house_ad_panel.h"

#include <string>
#include <utility>

#include "platform/button.h"
#include "platform/image.h"
#include "platform/math.h"
#include "platform/text.h"

namespace velmora {
namespace {

// Positions are offsets from the parent in design pixels, converted to units here, so callers work
// in pixels throughout.
GameObject* Box(std::string_view name, GameObject& parent, float xPx, float yPx, float widthPx, float heightPx) {
  GameObject* object = GameObject::Create(name, &parent);
  object->transform().localPosition = Vector3(Design::PixelsToUnits(xPx), Design::PixelsToUnits(yPx), 0.0f);
  object->transform().size = Vector2(Design::PixelsToUnits(widthPx), Design::PixelsToUnits(heightPx));
  return object;
}

}  // namespace

GameObject* HouseAdPanel::Build(GameObject& root, std::string_view name, std::shared_ptr<const Sprite> picture,
                                std::function<void()> onClose, std::function<void()> onTap) {
  GameObject* panel = GameObject::Create(name, &root);
  panel->SetAsLastSibling();

  Image* shade = Box("Shade", *panel, 0.0f, 0.0f, Design::kWidth, Design::kHeight)->AddComponent<Image>();
  // An alpha of 0.85 lets 15% of the screen behind show through.
  shade->color = Color{0.0f, 0.0f, 0.0f, 0.85f};

  GameObject* pictureObject = Box("Picture", *panel, 0.0f, -20.0f, kPictureWidthPx, kPictureHeightPx);
  pictureObject->AddComponent<Image>()->sprite = std::move(picture);
  pictureObject->AddComponent<Button>()->onClick.AddListener(std::move(onTap));

  // The button covers y 460 to 540, while the picture, 900 high and centred at -20, ends at 430.
  // That leaves 30 pixels between them, so the two press areas do not overlap.
  GameObject* close = Box(kCloseButton, *panel, 300.0f, 500.0f, 80.0f, 80.0f);
  close->AddComponent<Image>()->color = Color{0.1f, 0.1f, 0.12f, 0.9f};
  close->AddComponent<Button>()->onClick.AddListener(std::move(onClose));
  Text* cross = Box("Label", *close, 0.0f, 0.0f, 80.0f, 80.0f)->AddComponent<Text>();
  cross->text = "×";
  cross->fontSize = 48.0f;
  cross->alignment = TextAnchor::MiddleCenter;
  return panel;
}

}  // namespace velmora
