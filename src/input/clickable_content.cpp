/*
 * Converts a pointer click into a column number on the slot grid and passes it to whichever item
 * list the plugged-in resolver returns at that moment. Awake settles the column pitch before
 * clicks can be measured. Only the horizontal position counts, so the grid is treated as a single
 * row.
 */
#include "input/clickable_content.h"

#include <cmath>
#include <utility>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/grid_layout_group.h"
#include "platform/log.h"

namespace velmora {

namespace {
ItemListResolver& Resolver() {
  static ItemListResolver resolver;
  return resolver;
}
}  // namespace

void ClickableContent::SetItemListReceiver(ItemListResolver resolver) { Resolver() = std::move(resolver); }

GameObject* ClickableContent::Content() const {
  GameObject* grid = content.Get();
  return grid != nullptr ? grid : gameObject();
}

void ClickableContent::Awake() {
  if (pageWidth > 0.0f) return;
  if (const auto* grid = Content()->GetComponent<GridLayoutGroup>()) {
    pageWidth = grid->cellSize.x + grid->spacing.x;
  }
}

int ClickableContent::SlotIndexAt(Vector2 screenPosition) const {
  if (!(pageWidth > 0.0f)) return -1;
  const GameObject* grid = Content();
  const Vector3 world = Camera::Main().ScreenToWorldPoint(Vector3(screenPosition));
  const Vector3 local = grid->transform().InverseTransformPoint(world);
  // Cells start at the rectangle's left edge (its origin when it has no size), after the grid's padding.
  float firstCell = -grid->transform().size.x * 0.5f;
  if (const auto* layout = grid->GetComponent<GridLayoutGroup>()) firstCell += layout->padding.left;
  // The pitch includes the spacing, so a click in a gap counts for the slot on its left. With size
  // 6, no padding and pitch 1.5, local x 0.2 gives 3.2 / 1.5 = 2.13, slot 2.
  const float index = std::floor((local.x - firstCell) / pageWidth);
  // The negated test also rejects NaN, and the upper bound keeps the conversion to int within
  // range.
  if (!(index >= 0.0f) || index > 1e6f) return -1;
  return static_cast<int>(index);
}

void ClickableContent::OnPointerClick(const PointerEventData& event) {
  const int index = SlotIndexAt(event.position);
  ItemListReceiver* receiver = Resolver() ? Resolver()() : nullptr;
  if (receiver == nullptr) {
    Debug::LogWarning("ClickableContent: no item list to hand the click to");
    return;
  }
  if (index < 0 || index >= receiver->ItemSlotCount()) return;
  receiver->TouchItemInList(index);
}

}  // namespace velmora
