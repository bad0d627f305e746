#pragma once
// PageScrollRect: the item bar's scroll view, which comes to rest on whole pages. A page is one cell of the
// content's grid plus its spacing; at the end of a drag the content is placed on the nearest page (halves
// to the even page) and the game is told the page index (negative once the content has moved left). A drag
// goes no further than the page that ends with the last held item.

#include "platform/scroll_rect.h"

namespace velmora {

class PageScrollRect : public ScrollRect {
 public:
  float pageWidth = 0.0f;
  int pageIndex = 0;
  int prevPageIndex = 0;

  void Awake() override;
  // A drag stops where the last item sits in the last visible slot: no dragging on into empty slots.
  void OnDrag(const PointerEventData& event) override;
  void OnEndDrag(const PointerEventData& event) override;

  int GetCurrentPageIndex() const { return pageIndex; }
  int GetPageIndex() const { return prevPageIndex; }
  void SetPageIndex(int index) { prevPageIndex = index; }

  // Puts the content on the page nearest to where it is and reports it.
  void SnapToNearestPage();
  // The page for a content position: position ÷ page width, rounded with halves to the even page.
  static int NearestPage(float position, float width);
};

}  // namespace velmora
