// GameManager: the popup stack (messages and the text under the three close-up dialogs), the message log
// and the running object actions that end with the stack.

#include <algorithm>

#include "data/define.h"
#include "data/game_language.h"
#include "data/message_items.h"
#include "game/game_manager.h"
#include "platform/log.h"
#include "platform/text.h"

namespace velmora {

namespace {

// The table stores page breaks as the two characters backslash and "n"; empty pages stay.
std::vector<std::string> SplitPages(const std::string& text) {
  // A text with n breaks gives n + 1 pages, so the result has at least one: "A\\nB" becomes "A"
  // and "B", and a break at the end adds an empty last page. The search resumes two characters on,
  // past the backslash and the "n".
  std::vector<std::string> pages;
  std::size_t start = 0;
  for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", start)) {
    pages.push_back(text.substr(start, at - start));
    start = at + 2;
  }
  pages.push_back(text.substr(start));
  return pages;
}

std::string OrPlaceholder(const std::string& text) { return text.empty() ? std::string(kEmptyShownText) : text; }

// An ended action: its part put back where it slid from, its looping sound stopped.
void EndAction(GameManager& gm, const ActionItem& action) {
  if (action.actionNeedPosition) {
    if (GameObject* object = action.actionObject.Get())
      object->transform().SetPosition(action.actionDefaultObjectPosition);
    if (GameObject* collider = action.actionCollider.Get())
      collider->transform().SetPosition(action.actionDefaultColliderPosition);
  }
  if (!action.actionSoundCode.empty()) gm.StopSoundEffect(action.actionSoundCode);
}

bool InCloseUp(const GameManager& gm, const ActionItem& action) {
  const GameObject* object = action.actionObject.Get();
  if (object == nullptr) return true;  // gone with the view that held it
  for (const Ref<GameObject>* dialog : {&gm.popupDialog1, &gm.popupDialog2, &gm.popupDialog3})
    for (const GameObject* up = object; up != nullptr; up = up->parent())
      if (up == dialog->Get()) return true;
  return false;
}

// When the close-ups close, only their own actions end: a close-up is built anew when it opens again. A room
// part an action opened (a drawer, a lid) stays open, and the item it uncovered takeable, until the room is
// left; ending it too would leave the item in plain view but locked.
void EndCloseUpActions(GameManager& gm) {
  std::vector<ActionItem> kept;
  for (const ActionItem& action : gm.actionItems) {
    if (InCloseUp(gm, action)) EndAction(gm, action);
    else kept.push_back(action);
  }
  gm.actionItems = std::move(kept);
}

}  // namespace

void GameManager::DisplayMessages(int type, std::string_view messageId) {
  const MessageItem* message = MessageItems::GetMessageItemFromId(messageId);
  if (message == nullptr) {
    Debug::LogWarning("GameManager: no message '" + std::string(messageId) + "' in the messages table");
    return;
  }
  lastDisplayedMessageId = message->messageId;
  std::vector<std::string> pages = SplitPages(
      std::string(GameLanguage::IsJapanese() ? message->messageTextJP : message->messageTextEN));
  // Pages are shown from the back of the list and popped there, so the first page to read has to
  // be stored last: 1, 2, 3 becomes 3, 2, 1.
  std::reverse(pages.begin(), pages.end());
  CreateAndOpenMessages(type, pages);
}

void GameManager::CreateAndOpenMessages(int type, const std::vector<std::string>& pages) {
  if (pages.empty()) return;
  for (std::size_t i = 0; i < pages.size(); ++i)
    CreatePopupItem(true, i == 0, type, pages[i], false, false, nullptr, nullptr, nullptr, "");
  OpenPopupArea();
  // Showing the same pages twice in a row opens them again but logs them once. The log loop runs
  // backwards to bring the reversed pages into reading order.
  const bool same = !lastMessages.empty() && lastMessages == pages;
  lastMessages = pages;
  if (same) return;
  for (auto page = pages.rbegin(); page != pages.rend(); ++page) CreateNewLog(type, *page);
}

void GameManager::CreatePopupItem(bool multiLines, bool createNew, int type, const std::string& message,
                                  bool getNewItem, bool synthFlag, const KeyItem* keyItem,
                                  const SpareItem* spareItem, const GimmickItem* gimmickItem,
                                  const std::string& stateCode) {
  if (!MessageArea) return;
  ++createdPopupPages;
  if (createNew || popupItems.empty()) {
    if (!createNew) Debug::LogWarning("GameManager: a page was added with no popup open; a new popup holds it");
    PopupItem popup;
    popup.popupNumber = static_cast<int>(popupItems.size()) + 1;
    popup.popupType = type;
    popup.getNewItemFlag = getNewItem;
    popup.synthItemFlag = synthFlag;
    popup.soundFlag = true;
    popup.popupImageStateCode = stateCode;
    popupItems.push_back(std::move(popup));
  }
  PopupItem& top = popupItems.back();
  const bool japanese = GameLanguage::IsJapanese();
  switch (type) {
    case kPopupItem:
      if (keyItem != nullptr) {
        top.popupCustomTextList.push_back(
            !message.empty() ? message
                             : OrPlaceholder(japanese ? keyItem->keyDescriptionJP : keyItem->keyDescriptionEN));
        top.popupKeyItem = *keyItem;
      }
      break;
    case kPopupSpare:
      if (spareItem != nullptr) {
        top.popupCustomTextList.push_back(
            OrPlaceholder(japanese ? spareItem->spareDescriptionJP : spareItem->spareDescriptionEN));
        top.popupSpareItem = *spareItem;
      }
      break;
    case kPopupGimmick:
      if (gimmickItem != nullptr) {
        top.popupCustomTextList.push_back(
            OrPlaceholder(japanese ? gimmickItem->gimmickDescriptionJP : gimmickItem->gimmickDescriptionEN));
        top.popupGimmickItem = *gimmickItem;
      }
      break;
    case kPopupMessage:
    case kPopupNarration:
      top.popupCustomTextList.push_back(OrPlaceholder(message));
      break;
    default:
      top.popupCustomTextList.push_back(std::string(kEmptyShownText));
      break;
  }
  SetMessageText("");
  if (!multiLines && (type == kPopupMessage || type == kPopupItem || type == kPopupNarration) && !message.empty())
    CreateNewLog(type, message);
}

void GameManager::SetMessageText(const std::string& text) {
  GameObject* area = MessageArea.Get();
  GameObject* label = area != nullptr ? area->FindChild("Text") : nullptr;
  if (Text* shown = label != nullptr ? label->GetComponent<Text>() : nullptr) shown->text = text;
}

// The popup has to be on the stack beforehand, since RefreshForPopupContents returns at once when
// the stack is empty.
void GameManager::OpenPopupArea() {
  if (!MessageArea) return;
  CloseAllMoveButtons();
  Show(MessageArea, true);
  Show(CloseButton, true);
  RefreshForPopupContents(false);
}

// Redraws the top of the stack, after taking one page off if removeFlag is set. With a message of
// two pages below an item popup of one page, the first removal uncovers the message's first page,
// the second shows its other page, and the third empties the stack and hides the area.
void GameManager::RefreshForPopupContents(bool removeFlag) {
  if (popupItems.empty()) return;
  CloseAllMoveButtons();
  Show(popupBackground, true);
  if (removeFlag) {
    // A popup with no page at all (an item popup given no item) goes as a whole.
    if (!popupItems.back().popupCustomTextList.empty()) popupItems.back().popupCustomTextList.pop_back();
    if (popupItems.back().popupCustomTextList.empty()) popupItems.pop_back();
  }
  if (popupItems.empty()) {
    HidePopupArea();
    return;
  }
  PopupItem& top = popupItems.back();
  SetMessageText(top.popupCustomTextList.empty() ? std::string(kEmptyShownText) : top.popupCustomTextList.back());
  ChangeMessageBackgroundImage(top.popupType);
  ShowTopPopupDialogs(top);
}

// Message and narration popups fall to the default and leave the dialogs as they are, so their
// text can appear while a close-up stays open below.
void GameManager::ShowTopPopupDialogs(PopupItem& top) {
  switch (top.popupType) {
    case kPopupItem: {
      Show(popupDialog1, true);
      Show(popupDialog2, false);
      Show(popupDialog3, false);
      GameObject* dialog = popupDialog1.Get();
      GameObject* frame1 = dialog != nullptr ? dialog->FindPath("Container/Background/Frame01") : nullptr;
      GameObject* frame2 = dialog != nullptr ? dialog->FindPath("Container/Background/Frame02") : nullptr;
      if (frame1 != nullptr) frame1->SetActive(!top.getNewItemFlag);
      if (frame2 != nullptr) frame2->SetActive(top.getNewItemFlag);
      if (!top.getNewItemFlag) break;
      gettingItemFlag = true;
      // A popup is redrawn whenever it comes back to the top, so the flag is cleared to keep the
      // sound and the picture setup to the first showing.
      if (top.soundFlag) {
        PlaySoundEffect(top.synthItemFlag ? "se_synthitem" : "se_getitem");
        top.soundFlag = false;
        ShowItemPictureInPopup(top.popupKeyItem);
      }
      break;
    }
    case kPopupSpare:
      Show(popupDialog1, false);
      Show(popupDialog2, true);
      Show(popupDialog3, false);
      break;
    case kPopupGimmick:
      Show(popupDialog1, false);
      Show(popupDialog2, false);
      Show(popupDialog3, true);
      break;
    default:
      break;
  }
}

void GameManager::HidePopupArea() {
  restrictTouchFlag = true;
  spaceTime = 0.0f;
  spaceFlag = true;
  for (const auto* object : {&popupBackground, &popupDialog1, &popupDialog2, &popupDialog3, &MessageArea,
                             &CloseButton})
    Show(*object, false);
  RefreshMoveButtons();
  EndCloseUpActions(*this);
}

// True means that a message popup is on top. With checkOnly nothing changes; otherwise one page is
// taken off, which may uncover another page or popup.
bool GameManager::RemoveMessageOnlyItemInForegroundPopup(bool checkOnly) {
  if (popupItems.empty() || !IsMessageOnlyPopup(popupItems.back().popupType)) return false;
  if (checkOnly) return true;
  PlaySoundEffect("se_button1");
  RefreshForPopupContents(true);
  return true;
}

// An empty stack gives the same answer as a plain message, so this cannot tell whether a popup is
// open.
int GameManager::GetItemTypeInForegroundPopup() const {
  return popupItems.empty() ? kPopupMessage : popupItems.back().popupType;
}

// Takes item popups out wherever they stand in the stack, not just at the top; the others keep
// their order and their popupNumber.
void GameManager::RemovePopupItem1InForeground() {
  std::erase_if(popupItems, [](const PopupItem& popup) { return popup.popupType == kPopupItem; });
}

bool GameManager::FinishPendingPuzzleSolve() {
  if (!IsShown(popupDialog3) || !finishPendingPuzzleSolve) return false;
  return finishPendingPuzzleSolve();
}

void GameManager::CloseAllPopupItems() {
  // A puzzle solved within the last second counts before everything closes.
  FinishPendingPuzzleSolve();
  // Every page of every popup goes, so that nothing is left open behind the title view.
  std::size_t pages = 0;
  for (const PopupItem& popup : popupItems) pages += std::max<std::size_t>(1, popup.popupCustomTextList.size());
  for (std::size_t i = 0; i < pages && !popupItems.empty(); ++i) RefreshForPopupContents(true);
}

void GameManager::ChangeMessageBackgroundImage(int /*type*/) {
  // Every page, room-entry narration too, is drawn on the one cream message box ("Image2"); the tinted
  // narration box ("Image1") read as greyed out under the dimmed room and is kept hidden where a screen has it.
  GameObject* area = MessageArea.Get();
  if (area == nullptr) return;
  if (GameObject* narration = area->FindChild("Image1")) narration->SetActive(false);
  if (GameObject* plain = area->FindChild("Image2")) plain->SetActive(true);
}

void GameManager::AutoClosePopupDialog2(const std::string& spareId, float delay) {
  DelayMethod(delay, [this, spareId] {
    GameObject* dialog = popupDialog2.Get();
    if (dialog == nullptr || !dialog->activeInHierarchy() || spareId.empty()) return;
    GameObject* spare = dialog->FindPath("Container/Spares/" + spareId);
    if (spare == nullptr || !spare->activeInHierarchy() || spare->name() != spareId) return;
    popupItems.clear();
    for (const auto* object : {&popupBackground, &popupDialog2, &MessageArea, &CloseButton}) Show(*object, false);
    RefreshMoveButtons();
    EndCloseUpActions(*this);
  });
}

void GameManager::CreateNewLog(int type, const std::string& text) {
  if (type != kPopupMessage && type != kPopupItem && type != kPopupNarration && type != kPopupLogOnly) return;
  if (!saveData) return;
  std::vector<LogItem>& log = saveData->logDatas;
  LogItem entry{type, text};
  if (log.empty()) {
    log.push_back(entry);
    Hooks().AddLogEntry(entry);
    return;
  }
  if (log.back().logText == text) return;
  // Makes room for the new entry: with a limit of 50 and 50 entries, the newest 49 stay and the
  // new one brings the log back to 50. A longer list is cut to the same size.
  if (log.size() >= static_cast<std::size_t>(Define::MAX_COUNT_FOR_LOGS)) {
    // The menu rebuilds its list from the log when it opens.
    log.erase(log.begin(), log.end() - (Define::MAX_COUNT_FOR_LOGS - 1));
    log.push_back(entry);
    return;
  }
  log.push_back(entry);
  Hooks().AddLogEntry(entry);
}

void GameManager::ButtonClickForClose() {
  chainSelectedItemFlag = false;
  gettingItemFlag = false;
  if (gestureDownAndRemoveMessagePopupFlag) return;
  PlaySoundEffect("se_button1");
  // Closing a puzzle in the second after its solving input unlocks it now: the unlock itself closes the
  // close-up and shows the unlock message.
  if (GetItemTypeInForegroundPopup() == kPopupGimmick && FinishPendingPuzzleSolve()) return;
  RefreshForPopupContents(true);
}

void GameManager::RemoveAllActionItems() {
  for (const ActionItem& action : actionItems) EndAction(*this, action);
  actionItems.clear();
}


}  // namespace velmora
