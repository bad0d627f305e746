#pragma once
// The hotspot check of the scripted runs: in the view in front (the open close-up or puzzle, else the room), each
// tappable thing that is drawn must answer a tap over most of its drawing. A tappable thing is an object with a
// touch event list (its drawing: the pictures under it; its hotspots: the colliders that reach its list) or a
// puzzle control with a collider of its own. The drawing counts where its picture is opaque, so a round lid
// is measured by the lid and not by the clear corners of its picture. Things still fading are left for later.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "picture_alpha.h"
#include "platform/draw_list.h"

namespace velmora {

class HotspotCheck {
 public:
  // Below this share of its opaque drawing a thing counts as answering on too little of itself.
  static constexpr float kMinCoverage = 0.6f;

  // Checks the view in front when it differs from the one checked last; nothing when every thing there
  // answers over most of its drawing, else the first that does not, with its share.
  std::optional<std::string> CheckIfChanged();
  // Checks the view in front now.
  std::optional<std::string> Check();
  // World corners of every hotspot of the view in front (the colliders of its touch lists), for an overlay.
  static std::vector<Quad> FrontHotspots();

 private:
  const PictureAlpha* AlphaOf(const Sprite& sprite);

  DrawList drawList_;
  std::string lastView_;
  std::map<std::uint64_t, std::unique_ptr<PictureAlpha>> alphas_;  // by texture id; empty when undecodable
};

}  // namespace velmora
