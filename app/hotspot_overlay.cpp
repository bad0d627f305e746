/*
 * Draws a box of four thin images around each hotspot that HotspotCheck reports. The constructor
 * builds them all under one root canvas, and the destructor hides and destroys that root. The
 * boxes are a snapshot: they do not follow hotspots that move or appear later.
 */
#include "hotspot_overlay.h"

#include <algorithm>

#include "hotspot_check.h"
#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/image.h"

namespace velmora {

namespace {

constexpr int kAboveEverything = 30000;             // canvas sort order over every dialog and curtain
constexpr float kLine = 3.0f / Design::kPixelsPerUnit;  // 3 design pixels
const Color kOutline(1.0f, 0.0f, 1.0f);               // magenta: no picture of the game uses it

void Edge(GameObject* root, Vector2 centre, Vector2 size) {
  GameObject* edge = GameObject::Create("Edge", root);
  edge->transform().localPosition = Vector3(centre.x, centre.y, 0.0f);
  edge->transform().size = size;
  auto* image = edge->AddComponent<Image>();
  image->color = kOutline;
  // Keeps the outline from catching taps meant for what lies under it.
  image->raycastTarget = false;
}

}  // namespace

HotspotOverlay::HotspotOverlay() {
  root_ = GameObject::Create("HotspotOverlay", nullptr);
  root_->AddComponent<Canvas>()->sortOrder = kAboveEverything;
  for (const Quad& quad : HotspotCheck::FrontHotspots()) {
    // Takes the upright box around the four corners, so a rotated hotspot is outlined by its
    // bounds. Corners from (0, 0) to (2, 1) give width 2, height 1 and centre (1, 0.5).
    float left = quad[0].x, right = quad[0].x, bottom = quad[0].y, top = quad[0].y;
    for (const Vector2& corner : quad) {
      left = std::min(left, corner.x);
      right = std::max(right, corner.x);
      bottom = std::min(bottom, corner.y);
      top = std::max(top, corner.y);
    }
    const float width = right - left, height = top - bottom;
    const Vector2 centre{(left + right) * 0.5f, (bottom + top) * 0.5f};
    Edge(root_, {centre.x, top}, {width, kLine});
    Edge(root_, {centre.x, bottom}, {width, kLine});
    Edge(root_, {left, centre.y}, {kLine, height});
    Edge(root_, {right, centre.y}, {kLine, height});
    ++outlined_;
  }
}

HotspotOverlay::~HotspotOverlay() {
  if (root_ == nullptr) return;
  root_->SetActive(false);  // gone from a picture taken before the end of this frame too
  GameObject::Destroy(root_);
}

}  // namespace velmora
