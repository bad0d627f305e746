#pragma once
// ScrollRect: a scroll view. Dragging moves `content` (usually "Viewport/Content") inside the `viewport`
// rectangle (the scroll view's own rectangle when none is set) along the enabled axes; with Clamped movement
// the content never leaves a gap at either end, and content that fits the viewport along an axis stays at
// its resting place on that axis. After a drag the content glides on (inertia) unless snapping is set, in
// which case it comes to rest at the nearest multiple of snapStep (halves to the even multiple).
//
// Positions are content offsets: the content's displacement from where it rested when the scroll view first
// saw it, in its parent's units; x is negative once the content has moved left, y positive once it has
// moved up. Normalised positions run 0..1: horizontal 0 = left end shown, vertical 0 = bottom end shown.
// The content's extent is its layout group's area, else the union of the rectangles below it.

#include <functional>
#include <vector>

#include "platform/event_system.h"
#include "platform/ref.h"

namespace velmora {

class ScrollRect : public PointerEventHandler {
 public:
  enum class MovementType { Unrestricted, Clamped };
  static constexpr float kDefaultDecelerationRate = 0.135f;

  Ref<GameObject> content;
  Ref<GameObject> viewport;
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Clamped;
  bool inertia = true;
  float decelerationRate = kDefaultDecelerationRate;  // fraction of speed kept per second
  Vector2 snapStep;                                   // 0: no snapping on that axis
  bool clipContent = true;                            // draw and hit only inside the viewport
  Vector2 velocity;                                   // content units per second

  Vector2 contentOffset() const;
  // Moves the content (clamped when the movement type says so) and tells the listeners.
  void SetContentOffset(Vector2 offset);
  Vector2 normalizedPosition() const;
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetNormalizedPosition(Vector2 position);
  void SetHorizontalNormalizedPosition(float value);
  void SetVerticalNormalizedPosition(float value);
  void StopMovement() { velocity = Vector2::Zero(); }
  bool isDragging() const { return dragging_; }

  // Called with the normalised position whenever the content moves.
  void AddValueChangedListener(std::function<void(Vector2)> listener);

  // The viewport and the content's extent in world units.
  Rect ViewportWorldRect() const;
  Rect ContentWorldRect() const;

  bool HandlesPointerEvent(PointerEventType type) const override;
  bool RaycastContains(Vector2 worldPoint) const override;
  void OnBeginDrag(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;
  void Update() override;

 protected:
  // Clamps an offset to the content's range on each axis (Clamped movement only).
  Vector2 ClampOffset(Vector2 offset) const;

 private:
  struct Range {
    float min = 0.0f;
    float max = 0.0f;
    bool scrollable = false;
  };
  void RememberRest() const;
  Range AxisRange(bool xAxis) const;
  // Viewport and content extent in the content's parent's units, content extent taken at offset 0.
  bool LocalRects(Rect& view, Rect& contentAtRest) const;
  void ApplyOffset(Vector2 offset);
  void NotifyChanged();

  mutable Ref<GameObject> restOf_;
  mutable Vector2 rest_;
  bool dragging_ = false;
  Vector2 dragStartOffset_;
  Vector2 dragStartLocal_;
  Vector2 lastDragOffset_;
  std::vector<std::function<void(Vector2)>> valueChanged_;
};

}  // namespace velmora
