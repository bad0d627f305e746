/*
 * Stacks child objects in a column and measures the area they need. SetLayout writes widths and
 * positions while LayoutRect only reads; both start at the corner from Origin, go downwards with
 * falling y, and skip inactive or dying children, which therefore take neither height nor spacing.
 */
#include "platform/vertical_layout_group.h"

#include <algorithm>

#include "platform/game_object.h"

namespace velmora {

namespace {
Vector2 ScaledSize(const Transform& t) { return {t.size.x * t.localScale.x, t.size.y * t.localScale.y}; }
}  // namespace

// Top-left corner measured from the object's centre: a size of 200 by 100 gives (-100, 50).
Vector2 VerticalLayoutGroup::Origin() const {
  const Vector2 size = transform().size;
  if (size.x > 0.0f && size.y > 0.0f) return {-size.x * 0.5f, size.y * 0.5f};
  return Vector2::Zero();
}

void VerticalLayoutGroup::SetLayout() {
  const Vector2 origin = Origin();
  const float width = transform().size.x;
  const float available = width - padding.left - padding.right;
  float cursor = padding.top;
  for (const auto& child : gameObject()->children()) {
    if (!child->activeSelf() || child->isDestroying()) continue;
    Transform& t = child->transform();
    // Dividing by the scale makes the scaled width equal the available one: 180 at scale 2 stores
    // 90. This must precede ScaledSize, which reads the new width.
    if (childControlWidth && available > 0.0f && t.localScale.x != 0.0f) t.size.x = available / t.localScale.x;
    const Vector2 size = ScaledSize(t);
    float x = origin.x + padding.left + size.x * 0.5f;
    // Without a width there is nothing to align against, so the left-hand x stands.
    if (width > 0.0f && childAlignment == Alignment::Center) x = origin.x + padding.left + available * 0.5f;
    if (width > 0.0f && childAlignment == Alignment::Right) x = origin.x + width - padding.right - size.x * 0.5f;
    t.localPosition.x = x;
    t.localPosition.y = origin.y - cursor - size.y * 0.5f;
    cursor += size.y + spacing;
  }
}

Rect VerticalLayoutGroup::LayoutRect() const {
  float height = padding.top + padding.bottom;
  float widest = 0.0f;
  int count = 0;
  for (const auto& child : gameObject()->children()) {
    if (!child->activeSelf() || child->isDestroying()) continue;
    const Vector2 size = ScaledSize(child->transform());
    height += size.y;
    widest = std::max(widest, size.x);
    ++count;
  }
  // Spacing lies between children only: three children at spacing 10 add 20.
  if (count > 1) height += spacing * static_cast<float>(count - 1);
  const float width = std::max(transform().size.x, widest + padding.left + padding.right);
  const Vector2 origin = Origin();
  return {origin.x, origin.y - height, width, height};
}

}  // namespace velmora
