#include "screens/page_scroll_rect.h"

#include <cmath>

#include "platform/game_object.h"
#include "platform/grid_layout_group.h"
#include "platform/log.h"
#include "screens/dialog_host.h"

namespace velmora {

void PageScrollRect::Awake() {
  GameObject* grid = content.Get();
  const GridLayoutGroup* layout = grid != nullptr ? grid->GetComponent<GridLayoutGroup>() : nullptr;
  if (layout == nullptr) {
    Debug::LogWarning("PageScrollRect: the content of " + gameObject()->path() + " has no grid; it does not snap");
    return;
  }
  pageWidth = layout->cellSize.x + layout->spacing.x;
}

int PageScrollRect::NearestPage(float position, float width) {
  // nearbyint rounds halves to the even integer in the default rounding mode.
  return static_cast<int>(std::nearbyint(static_cast<double>(position) / static_cast<double>(width)));
}

void PageScrollRect::OnDrag(const PointerEventData& event) {
  ScrollRect::OnDrag(event);
  const int lastPage = DialogHost::Current().ItemBarLastPage();
  if (lastPage < 0 || !(pageWidth > 0.0f) || !std::isfinite(pageWidth)) return;
  const Vector2 offset = contentOffset();
  const float furthest = -pageWidth * static_cast<float>(lastPage);  // the content moves left: negative
  if (offset.x < furthest) SetContentOffset({furthest, offset.y});
}

void PageScrollRect::OnEndDrag(const PointerEventData& event) {
  const bool wasDragging = isDragging();
  ScrollRect::OnEndDrag(event);
  if (wasDragging) SnapToNearestPage();
}

void PageScrollRect::SnapToNearestPage() {
  StopMovement();
  // A grid without width has no pages; dividing by it would send the content to infinity.
  if (!(pageWidth > 0.0f) || !std::isfinite(pageWidth)) return;
  const Vector2 offset = contentOffset();
  pageIndex = NearestPage(offset.x, pageWidth);
  SetContentOffset({pageWidth * static_cast<float>(pageIndex), offset.y});
  DialogHost::Current().OnChangedScrollByScroll(static_cast<float>(pageIndex));
  prevPageIndex = pageIndex;
}

}  // namespace velmora
