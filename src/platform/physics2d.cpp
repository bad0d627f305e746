/*
 * Answers point queries by walking the objects in draw order, collecting each matching collider
 * and reversing the list at the end. The single-hit query is the same search with a limit of one.
 */
#include "platform/physics2d.h"

#include <algorithm>

#include "platform/box_collider2d.h"
#include "platform/draw_list.h"
#include "platform/game_object.h"

namespace velmora {

namespace {

class OverlapCollector final : public DrawOrderVisitor {
 public:
  OverlapCollector(Vector2 point, int mask, std::vector<BoxCollider2D*>& hits)
      : point_(point), mask_(mask), hits_(hits) {}

  void Enter(GameObject& object, const Rect* clip) override {
    if (!Layers::InMask(object.layer(), mask_)) return;
    if (clip != nullptr && !clip->Contains(point_)) return;
    for (const auto& component : object.components()) {
      auto* collider = dynamic_cast<BoxCollider2D*>(component.get());
      // A collider marked for destruction can still be in the component list, so it is filtered
      // out here.
      if (collider != nullptr && collider->enabled() && !collider->isDestroying() && collider->OverlapPoint(point_))
        hits_.push_back(collider);
    }
  }

 private:
  Vector2 point_;
  int mask_;
  // Refers to the caller's vector, which has to outlive the collector.
  std::vector<BoxCollider2D*>& hits_;
};

}  // namespace

std::vector<BoxCollider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask, int maxResults) {
  std::vector<BoxCollider2D*> hits;
  if (maxResults == 0) return hits;
  OverlapCollector collector(point, layerMask, hits);
  VisitInDrawOrder(collector);
  // Back to front becomes front to back (several colliders on one object: the last added first).
  std::reverse(hits.begin(), hits.end());
  // Cut only after the reversal, so the limit keeps the front-most hits; stopping the walk early
  // would keep the ones furthest back. A negative limit skips this.
  if (maxResults > 0 && hits.size() > static_cast<size_t>(maxResults)) hits.resize(static_cast<size_t>(maxResults));
  return hits;
}

BoxCollider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  // The limit of 1 trims the result, not the work: the whole walk still runs.
  std::vector<BoxCollider2D*> hits = OverlapPointAll(point, layerMask, 1);
  return hits.empty() ? nullptr : hits.front();
}

}  // namespace velmora
