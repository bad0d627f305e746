#pragma once
// Outlines of the hotspots of the view in front, drawn over everything while it lives: the playthrough command
// screenshot-hotspots takes its picture with one, so a content maintainer sees where a tap answers against
// what is drawn. The outlines take no taps and are gone once it is destroyed.

namespace velmora {

class GameObject;

class HotspotOverlay {
 public:
  HotspotOverlay();
  ~HotspotOverlay();
  HotspotOverlay(const HotspotOverlay&) = delete;
  HotspotOverlay& operator=(const HotspotOverlay&) = delete;

  // How many hotspots are outlined.
  int outlined() const { return outlined_; }

 private:
  GameObject* root_ = nullptr;
  int outlined_ = 0;
};

}  // namespace velmora
