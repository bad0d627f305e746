/*
 * Turns drags, glides and position requests into an offset from the content's remembered resting
 * place, then writes it to the content's transform. Drags and outside callers go through
 * SetContentOffset, which clamps; Update clamps for itself because it must learn which axis hit an
 * end. Both paths finish in ApplyOffset, where listeners are told. Ranges are measured afresh from
 * the hierarchy on each request, so content that grows or shrinks needs no notice here. OnDrag and
 * OnEndDrag do nothing until OnBeginDrag has found content.
 */
#include "platform/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/canvas.h"
#include "platform/game_object.h"
#include "platform/grid_layout_group.h"
#include "platform/time.h"
#include "platform/vertical_layout_group.h"

namespace velmora {

namespace {

constexpr float kStopSpeed = 0.01f;  // content units per second below which inertia ends

// A world point in the units of the content's parent (where content offsets live).
Vector2 ToParentLocal(const GameObject& content, Vector2 world) {
  const GameObject* parent = content.parent();
  if (parent == nullptr) return world;
  return parent->transform().InverseTransformPoint(Vector3(world.x, world.y, 0.0f)).xy();
}

Rect Union(const std::optional<Rect>& a, Rect b) {
  if (!a) return b;
  const float x = std::min(a->x, b.x);
  const float y = std::min(a->y, b.y);
  return {x, y, std::max(a->xMax(), b.xMax()) - x, std::max(a->yMax(), b.yMax()) - y};
}

void UnionOfRects(const GameObject& object, std::optional<Rect>& out) {
  // An inactive or dying object hides its whole subtree, while an object without area is only left
  // out itself: its children still count.
  if (!object.activeSelf() || object.isDestroying()) return;
  const Transform& t = object.transform();
  if (t.size.x > 0.0f && t.size.y > 0.0f) out = Union(out, InterfaceRect::Bounds(InterfaceRect::WorldCorners(t)));
  for (const auto& child : object.children()) UnionOfRects(*child, out);
}

// The content's extent in world units.
std::optional<Rect> ContentExtentWorld(const GameObject& content) {
  std::optional<Rect> local;
  // A grid takes precedence over a vertical list. Without a layout rectangle the visible
  // rectangles are measured, and the result is empty when none has an area.
  if (const auto* grid = content.GetComponent<GridLayoutGroup>()) local = grid->LayoutRect();
  else if (const auto* list = content.GetComponent<VerticalLayoutGroup>()) local = list->LayoutRect();
  if (local) return InterfaceRect::Bounds(InterfaceRect::WorldCorners(content.transform(), *local));
  std::optional<Rect> world;
  UnionOfRects(content, world);
  return world;
}

Rect WorldRectToParentLocal(const GameObject& content, Rect world) {
  // All four corners are needed under a rotated parent: turned by 45 degrees, opposite corners
  // (0,0) and (1,1) land on one vertical line and would give a width of 0.
  const Vector2 a = ToParentLocal(content, {world.x, world.y});
  const Vector2 b = ToParentLocal(content, {world.xMax(), world.yMax()});
  const Vector2 c = ToParentLocal(content, {world.x, world.yMax()});
  const Vector2 d = ToParentLocal(content, {world.xMax(), world.y});
  return InterfaceRect::Bounds({a, b, c, d});
}

}  // namespace

void ScrollRect::RememberRest() const {
  GameObject* target = content.Get();
  // The resting place is taken once per content object, so a later move by other code counts as
  // offset. Pointing content at another object takes a new one.
  if (target == nullptr || restOf_ == target) return;
  restOf_ = target;
  rest_ = target->transform().localPosition.xy();
}

Vector2 ScrollRect::contentOffset() const {
  RememberRest();
  const GameObject* target = content.Get();
  return target == nullptr ? Vector2::Zero() : target->transform().localPosition.xy() - rest_;
}

Rect ScrollRect::ViewportWorldRect() const {
  const GameObject* view = viewport.Get();
  const Transform& t = view != nullptr ? view->transform() : transform();
  // These are axis-aligned bounds, so a rotated viewport measures larger here than the shape
  // RaycastContains tests.
  return InterfaceRect::Bounds(InterfaceRect::WorldCorners(t));
}

Rect ScrollRect::ContentWorldRect() const {
  const GameObject* target = content.Get();
  if (target == nullptr) return {};
  return ContentExtentWorld(*target).value_or(Rect{});
}

bool ScrollRect::LocalRects(Rect& view, Rect& contentAtRest) const {
  const GameObject* target = content.Get();
  if (target == nullptr) return false;
  const std::optional<Rect> extent = ContentExtentWorld(*target);
  if (!extent) return false;
  view = WorldRectToParentLocal(*target, ViewportWorldRect());
  contentAtRest = WorldRectToParentLocal(*target, *extent);
  const Vector2 offset = contentOffset();
  // The extent was measured where the content is now; taking the offset away puts it back at rest.
  // A left edge now at -50 with offset -50 rests at 0.
  contentAtRest.x -= offset.x;
  contentAtRest.y -= offset.y;
  return true;
}

ScrollRect::Range ScrollRect::AxisRange(bool xAxis) const {
  Rect view;
  Rect rest;
  Range range;
  if (!LocalRects(view, rest)) return range;
  if (xAxis) {
    // Left end of the content at or left of the viewport's, right end at or right of it.
    range.scrollable = rest.width > view.width;
    // With a viewport from 0 to 100 and content resting at 0 to 300, min is 100 - 300 = -200 and
    // max is 0 - 0 = 0. At -200 the right ends meet, at 0 the left ends.
    range.min = view.xMax() - rest.xMax();
    range.max = view.x - rest.x;
  } else {
    range.scrollable = rest.height > view.height;
    range.min = view.yMax() - rest.yMax();
    range.max = view.y - rest.y;
  }
  // Content that fits gets the range 0..0, so clamping returns it to its resting place.
  if (!range.scrollable) range.min = range.max = 0.0f;
  return range;
}

Vector2 ScrollRect::ClampOffset(Vector2 offset) const {
  if (movementType != MovementType::Clamped) return offset;
  const Range rx = AxisRange(true);
  const Range ry = AxisRange(false);
  return {Mathf::Clamp(offset.x, rx.min, rx.max), Mathf::Clamp(offset.y, ry.min, ry.max)};
}

void ScrollRect::ApplyOffset(Vector2 offset) {
  GameObject* target = content.Get();
  if (target == nullptr) return;
  RememberRest();
  const Vector2 before = contentOffset();
  Transform& t = target->transform();
  t.localPosition.x = rest_.x + offset.x;
  t.localPosition.y = rest_.y + offset.y;
  // Setting the offset it already has tells nobody. The transform is written first, so listeners
  // read the new position.
  if (!(before == offset)) NotifyChanged();
}

void ScrollRect::SetContentOffset(Vector2 offset) { ApplyOffset(ClampOffset(offset)); }

Vector2 ScrollRect::normalizedPosition() const {
  const Vector2 offset = contentOffset();
  auto axis = [](const Range& r, float value) {
    // An axis that cannot scroll reports 0, which also avoids dividing by an empty range.
    if (!r.scrollable || r.max <= r.min) return 0.0f;
    // Offset max shows the left (or bottom) end: that is 0.
    return Mathf::Clamp01((r.max - value) / (r.max - r.min));
  };
  return {axis(AxisRange(true), offset.x), axis(AxisRange(false), offset.y)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  const Range rx = AxisRange(true);
  const Range ry = AxisRange(false);
  Vector2 offset = contentOffset();
  // Inverse of normalizedPosition: with the range -200..0, position 0.25 gives 0 - 0.25 * 200 =
  // -50. An axis that cannot scroll ignores the request.
  if (rx.scrollable) offset.x = rx.max - Mathf::Clamp01(position.x) * (rx.max - rx.min);
  if (ry.scrollable) offset.y = ry.max - Mathf::Clamp01(position.y) * (ry.max - ry.min);
  // Stopped before the move, so an old glide cannot carry the content away from the requested
  // place and listeners see zero velocity.
  StopMovement();
  SetContentOffset(offset);
}

void ScrollRect::SetHorizontalNormalizedPosition(float value) {
  SetNormalizedPosition({value, normalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float value) {
  SetNormalizedPosition({normalizedPosition().x, value});
}

void ScrollRect::AddValueChangedListener(std::function<void(Vector2)> listener) {
  if (listener) valueChanged_.push_back(std::move(listener));
}

void ScrollRect::NotifyChanged() {
  if (valueChanged_.empty()) return;
  const Vector2 position = normalizedPosition();
  // Iterates over a copy because a listener may add another, which could reallocate the vector.
  // The new one is first called on the next change.
  const auto current = valueChanged_;
  for (const auto& listener : current) listener(position);
}

bool ScrollRect::HandlesPointerEvent(PointerEventType type) const {
  return type == PointerEventType::BeginDrag || type == PointerEventType::Drag ||
         type == PointerEventType::EndDrag;
}

bool ScrollRect::RaycastContains(Vector2 worldPoint) const {
  const GameObject* view = viewport.Get();
  return InterfaceRect::Contains(view != nullptr ? view->transform() : transform(), worldPoint);
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
  const GameObject* target = content.Get();
  if (target == nullptr) return;
  dragging_ = true;
  StopMovement();
  dragStartOffset_ = contentOffset();
  lastDragOffset_ = dragStartOffset_;
  // Measured from the press point, so travel made before the drag was recognised is included in
  // the first OnDrag. The parent's space is used because it stays put while the content moves.
  dragStartLocal_ = ToParentLocal(*target, event.pressWorldPosition.xy());
}

void ScrollRect::OnDrag(const PointerEventData& event) {
  const GameObject* target = content.Get();
  if (!dragging_ || target == nullptr) return;
  const Vector2 moved = ToParentLocal(*target, event.worldPosition.xy()) - dragStartLocal_;
  // Each move is computed from the start of the drag, not added to the last one, so rounding and
  // clamping do not build up. After overshooting an end, the content stays there until the pointer
  // comes back into range.
  Vector2 offset = dragStartOffset_;
  if (horizontal) offset.x += moved.x;
  if (vertical) offset.y += moved.y;
  SetContentOffset(offset);
  // Follow the speed of the last moves for the glide after release.
  const float dt = Time::unscaledDeltaTime();
  const Vector2 now = contentOffset();
  if (dt > 0.0f) {
    const Vector2 speed = (now - lastDragOffset_) / dt;
    // Averages half old and half new speed: from rest, two moves at 100 give 50, then 75. The
    // speed comes from the clamped offset, so pushing against an end lets it fade.
    velocity = {Mathf::Lerp(velocity.x, speed.x, 0.5f), Mathf::Lerp(velocity.y, speed.y, 0.5f)};
  }
  lastDragOffset_ = now;
}

void ScrollRect::OnEndDrag(const PointerEventData& /*event*/) {
  if (!dragging_) return;
  dragging_ = false;
  const bool snapX = horizontal && snapStep.x > 0.0f;
  const bool snapY = vertical && snapStep.y > 0.0f;
  if (!snapX && !snapY) {
    // With inertia on, the velocity is left for Update to use, now that dragging_ is false.
    if (!inertia) StopMovement();
    return;
  }
  // Snapping on either axis ends the glide on both, otherwise Update would move the content off
  // its step.
  StopMovement();
  Vector2 offset = contentOffset();
  // nearbyint rounds halves to the even multiple in the default rounding mode.
  if (snapX) offset.x = std::nearbyint(offset.x / snapStep.x) * snapStep.x;
  if (snapY) offset.y = std::nearbyint(offset.y / snapStep.y) * snapStep.y;
  // With a step of 2, offset 5 gives 2.5, rounds to 2 and lands on 4. Clamping comes last, so a
  // multiple beyond the range ends at the range's edge instead.
  SetContentOffset(offset);
}

void ScrollRect::Update() {
  if (dragging_ || !inertia || (velocity.x == 0.0f && velocity.y == 0.0f)) return;
  const float dt = Time::unscaledDeltaTime();
  if (dt <= 0.0f) return;
  // Raising the rate to the frame time makes the decay independent of frame rate: at 0.135, two
  // frames of 0.5 s keep 0.367 each, together 0.135.
  const float keep = std::pow(Mathf::Clamp01(decelerationRate), dt);
  velocity = velocity * keep;
  if (!horizontal) velocity.x = 0.0f;
  if (!vertical) velocity.y = 0.0f;
  // Decay alone only approaches zero, and the early return above needs exactly zero to end the
  // glide.
  if (std::fabs(velocity.x) < kStopSpeed) velocity.x = 0.0f;
  if (std::fabs(velocity.y) < kStopSpeed) velocity.y = 0.0f;
  const Vector2 wanted = contentOffset() + velocity * dt;
  const Vector2 clamped = ClampOffset(wanted);
  // Hitting an end stops the glide along that axis.
  if (clamped.x != wanted.x) velocity.x = 0.0f;
  if (clamped.y != wanted.y) velocity.y = 0.0f;
  // Already clamped, so this bypasses SetContentOffset.
  ApplyOffset(clamped);
}

}  // namespace velmora
