#pragma once
// One entry of the popup stack: its pages (the last element is the page shown) and what it shows.

#include <string>
#include <vector>

#include "data/gimmick_item.h"
#include "data/key_item.h"
#include "data/spare_item.h"

namespace velmora {

// Popup types. 0 and 4 carry a message only; 5 is never pushed, it only names log entries.
enum PopupType : int {
  kPopupMessage = 0,
  kPopupItem = 1,
  kPopupSpare = 2,
  kPopupGimmick = 3,
  kPopupNarration = 4,
  kPopupLogOnly = 5,
};

struct PopupItem {
  int popupNumber = 0;
  int popupType = kPopupMessage;
  std::vector<std::string> popupCustomTextList;
  bool getNewItemFlag = false;
  bool synthItemFlag = false;
  bool soundFlag = true;
  KeyItem popupKeyItem;
  SpareItem popupSpareItem;
  GimmickItem popupGimmickItem;
  std::string popupImageStateCode;
};

inline bool IsMessageOnlyPopup(int type) { return type == kPopupMessage || type == kPopupNarration; }

}  // namespace velmora
