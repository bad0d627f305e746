// GameManager: the item bar. The inventory is the save's itemDatas in the order first obtained; slot i of
// the bar's grid shows entry i. Obtaining, using up, selecting, scrolling to a new item, the arrows.

#include <algorithm>
#include <cmath>

#include "assets/asset_bundle_manager.h"
#include "data/game_language.h"
#include "data/key_items.h"
#include "game/game_manager.h"
#include "game/object_picture.h"
#include "platform/grid_layout_group.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/particle_emitter.h"
#include "platform/resources.h"
#include "platform/scroll_rect.h"
#include "platform/sprite.h"
#include "platform/text.h"

namespace velmora {

namespace {

// Keeps the inventory list and the bar that displays it in step. Changes are made to the save's
// itemDatas first and then drawn by RefreshItemListDisplay, whose result tells AddKeyItem whether
// a slot took the item or the change must be undone. A slot counts as occupied while its "Image"
// child is active, and its sprite name serves as the key for finding an item's slot. Selection is
// kept as a slot index plus flags, so it has to be cancelled when entries shift. Scrolling works
// in whole slots, with offsets growing negative to the right.
constexpr int kVisibleSlots = 5;

GameObject* SlotPart(GameObject* slot, std::string_view part) { return slot != nullptr ? slot->FindChild(part) : nullptr; }

// This is the test for an occupied slot throughout the bar; a picture that failed to load still
// counts, because ShowSlot activates the child regardless of its sprite.
bool PictureShown(GameObject* slot) {
  GameObject* picture = SlotPart(slot, "Image");
  return picture != nullptr && picture->activeSelf();
}

std::string PictureName(GameObject* slot) {
  GameObject* picture = SlotPart(slot, "Image");
  Image* image = picture != nullptr ? picture->GetComponent<Image>() : nullptr;
  return image != nullptr ? image->spriteName() : std::string();
}

void SetCountText(GameObject* slot, int count) {
  GameObject* label = SlotPart(slot, "Text");
  // A single item shows no number: a count of 1 gives an empty label, a count of 2 gives "2".
  if (Text* text = label != nullptr ? label->GetComponent<Text>() : nullptr) text->text = count > 1 ? std::to_string(count) : "";
}

void SetSlotPicture(GameObject* slot, const KeyItem& item) {
  GameObject* picture = SlotPart(slot, "Image");
  Image* image = picture != nullptr ? picture->GetComponent<Image>() : nullptr;
  if (image == nullptr) return;
  // The copied sprite gets the prefixed name, which must be built the same way as in ItemSlotOf
  // and RefreshItemListDisplay, since they find the slot by comparing it.
  const std::string name = std::string(GameManager::TITLE_PREFIX) + item.keyIconFileName;
  auto texture = ZB2::AssetBundleManager::GetAsset<Sprite>(ObjectPicture::kSpriteBundle, name);
  if (!texture) Debug::LogWarning("GameManager: no item picture '" + name + "'");
  image->sprite = texture ? CopySprite(*texture, name, {0.0f, 0.0f}, 0.0f) : nullptr;
}

void ShowSlot(GameObject* slot, bool shown) {
  for (std::string_view part : {"Image", "Text"})
    if (GameObject* child = SlotPart(slot, part)) child->SetActive(shown);
}

std::string Chopped(const std::string& text) { return text.empty() ? text : text.substr(0, text.size() - 1); }

// Hides the arrow through its alpha, so the object itself stays active.
void SetArrow(const Ref<GameObject>& arrow, bool shown) {
  GameObject* object = arrow.Get();
  if (Image* image = object != nullptr ? object->GetComponent<Image>() : nullptr) image->color.a = shown ? 1.0f : 0.0f;
}

// The item bar's scroll view and the width of one slot in it; `step` is 0 when either part is missing.
struct BarScroll {
  ScrollRect* scroll = nullptr;
  GridLayoutGroup* layout = nullptr;
  float step = 0.0f;
};

// A step above 0 proves that both the scroll view and the layout were found, so callers that test
// the step may use the pointers without another check. Negative spacing larger than the cell is
// held at 0.
BarScroll BarScrollOf(GameObject* bar, GameObject* grid) {
  BarScroll out;
  out.scroll = bar != nullptr ? bar->GetComponent<ScrollRect>() : nullptr;
  out.layout = grid != nullptr ? grid->GetComponent<GridLayoutGroup>() : nullptr;
  if (out.scroll != nullptr && out.layout != nullptr)
    out.step = std::max(0.0f, out.layout->cellSize.x + out.layout->spacing.x);
  return out;
}

}  // namespace

// Read from the grid at each call, in child order, so the slot index matches the inventory index.
// Without a grid the list is empty, the slot count is 0 and no new item fits.
std::vector<GameObject*> GameManager::ItemSlots() const {
  std::vector<GameObject*> slots;
  if (GameObject* grid = content.Get())
    for (const auto& child : grid->children()) slots.push_back(child.get());
  return slots;
}

int GameManager::ItemSlotCount() const { return static_cast<int>(ItemSlots().size()); }

GameObject* GameManager::ItemSlotOf(std::string_view itemId) const {
  const int index = InventoryIndexOf(itemId);
  if (index < 0) return nullptr;
  const std::string name =
      std::string(TITLE_PREFIX) + saveData->itemDatas[static_cast<std::size_t>(index)].keyIconFileName;
  // Looks for the slot by its picture instead of trusting the index, so an entry that is not drawn
  // yields null.
  for (GameObject* slot : ItemSlots())
    if (PictureShown(slot) && PictureName(slot) == name) return slot;
  return nullptr;
}

// The pointer leads into the itemDatas vector and becomes invalid when an entry is added or
// erased; copy what is needed before such a change.
KeyItem* GameManager::FindInventoryEntry(std::string_view itemId) {
  if (!saveData) return nullptr;
  for (KeyItem& entry : saveData->itemDatas)
    if (entry.keyId == itemId) return &entry;
  return nullptr;
}

int GameManager::InventoryIndexOf(std::string_view itemId) const {
  if (!saveData) return -1;
  const auto& items = saveData->itemDatas;
  const auto found = std::find_if(items.begin(), items.end(), [itemId](const KeyItem& e) { return e.keyId == itemId; });
  return found == items.end() ? -1 : static_cast<int>(found - items.begin());
}

// Tells whether the new ids fit once freedSlots entries have gone, without changing anything. One
// unknown id refuses the whole set.
bool GameManager::CanReceiveItems(const std::vector<std::string>& newIds, int freedSlots) const {
  if (!saveData) return false;
  std::vector<std::string> added;
  for (const std::string& id : newIds) {
    if (KeyItems::GetKeyItemFromId(id) == nullptr) return false;
    // Items already held only raise their count, and a repeated id takes one slot. With 10 slots,
    // 10 entries, one freed and an unheld x listed twice, the sum is 9 + 1 = 10, which fits.
    if (InventoryIndexOf(id) < 0 && std::find(added.begin(), added.end(), id) == added.end()) added.push_back(id);
  }
  const int used = static_cast<int>(saveData->itemDatas.size()) - freedSlots;
  return used + static_cast<int>(added.size()) <= ItemSlotCount();
}

// Raises the count of a held item or appends a new entry, then queues the popup that announces it.
// Both branches change the data before drawing and take the change back if no slot shows the item.
// The caller opens the popup with OpenPopupArea.
bool GameManager::AddKeyItem(const std::string& itemId, bool allRefresh, bool synthFlag) {
  if (!saveData) return false;
  const KeyItem* record = KeyItems::GetKeyItemFromId(itemId);
  int index = InventoryIndexOf(itemId);
  if (index >= 0) {
    KeyItem& held = saveData->itemDatas[static_cast<std::size_t>(index)];
    held.keyCount += 1;
    if (RefreshItemListDisplay(allRefresh, true, &held) == nullptr) {
      // The item stays where it was: a failed pick-up must not raise the count.
      held.keyCount -= 1;
      Debug::LogWarning("GameManager: no slot shows '" + itemId + "'; not obtained");
      return false;
    }
  } else {
    if (record == nullptr || record->keyId != itemId) {
      Debug::LogWarning("GameManager: no item '" + itemId + "' in the items table; not obtained");
      return false;
    }
    KeyItem entry = *record;
    // The copy from the table starts at one, whatever count the table record carries.
    entry.keyCount = 1;
    saveData->itemDatas.push_back(entry);
    index = static_cast<int>(saveData->itemDatas.size()) - 1;
    // The entry must be in the list already, because a full refresh draws from itemDatas and not
    // from the pointer it is given.
    if (RefreshItemListDisplay(allRefresh, false, &saveData->itemDatas.back()) == nullptr) {
      saveData->itemDatas.pop_back();
      // A full refresh has already redrawn the bar with the rejected entry in the list, so it is
      // drawn again without it.
      if (allRefresh) RefreshItemListDisplay(true, false, nullptr);
      Debug::Log("GameManager: the item bar is full; '" + itemId + "' not obtained");
      return false;
    }
  }
  const KeyItem entry = saveData->itemDatas[static_cast<std::size_t>(index)];
  ChangeItemInPopupDialog1(entry.keyId);
  PrepareOpenItemInPopupDialog1(&entry, true, synthFlag);
  return true;
}

// Touches nothing but the data: the caller redraws the bar and looks after the selection. Using
// the last one erases the entry, which moves the later entries one index to the left and keeps
// zero counts out of the list.
bool GameManager::TakeOneFromInventory(const std::string& itemId) {
  const int index = InventoryIndexOf(itemId);
  if (index < 0) return false;
  KeyItem& entry = saveData->itemDatas[static_cast<std::size_t>(index)];
  if (entry.keyCount <= 0) return false;
  if (entry.keyCount > 1) {
    entry.keyCount -= 1;
  } else {
    saveData->itemDatas.erase(saveData->itemDatas.begin() + index);
  }
  return true;
}

void GameManager::LogItemUsedUp(const KeyItem& item) {
  CreateNewLog(kPopupLogOnly, GameLanguage::IsJapanese() ? "『" + item.keyNameJP + "』を消費" : item.keyNameEN + " removed.");
}

bool GameManager::RemoveKeyItem(const std::string& itemId) {
  KeyItem* entry = itemId.empty() ? nullptr : FindInventoryEntry(itemId);
  if (entry == nullptr || entry->keyCount <= 0) return false;
  // Copied for the log line, since TakeOneFromInventory may erase the entry that the pointer leads
  // to.
  const KeyItem used = *entry;
  const bool last = entry->keyCount == 1;
  TakeOneFromInventory(itemId);
  RefreshItemListDisplay(true, false, nullptr);
  // While some are left the selection stays. Once the entry is gone, the indices after it have
  // moved, so the remembered one may point to a different item.
  if (last) CancelSelectedItemInList(lastSelectedItemIndex);
  // An item used up in the same step that gives a new one (a pick-up that takes the tool along) shifts the
  // items after it one slot left: the new item's sparkle goes with it.
  if (last) FollowNewItemSparkle();
  LogItemUsedUp(used);
  return true;
}

// Draws in one of three ways: a full refresh rebuilds the bar from the inventory, alreadyExist
// updates the count in the slot showing the item, and otherwise the item goes into the first free
// slot. Returns the "Image" child that shows the item, or null, which AddKeyItem takes as a
// failure. A full refresh without an item returns null as well.
GameObject* GameManager::RefreshItemListDisplay(bool allRefresh, bool alreadyExist, const KeyItem* item) {
  const std::vector<GameObject*> slots = ItemSlots();
  GameObject* result = nullptr;
  if (allRefresh) {
    for (GameObject* slot : slots) {
      // Slots already hidden have nothing to clear.
      if (GameObject* picture = SlotPart(slot, "Image"); picture == nullptr || !picture->activeSelf()) continue;
      if (Image* image = SlotPart(slot, "Image")->GetComponent<Image>()) image->sprite = nullptr;
      SetCountText(slot, 0);
      ShowSlot(slot, false);
    }
    // The conditional yields a temporary vector in both cases, so this is a copy of the inventory,
    // kept alive by the const reference; without save data it is empty and the bar stays blank.
    const std::vector<KeyItem>& items = saveData ? saveData->itemDatas : std::vector<KeyItem>{};
    // Entries beyond the number of slots are not drawn, which is how a new item at the end of a
    // full bar can be left without a result.
    for (std::size_t i = 0; i < items.size() && i < slots.size(); ++i) {
      SetSlotPicture(slots[i], items[i]);
      SetCountText(slots[i], items[i].keyCount);
      ShowSlot(slots[i], true);
      // The names are compared without the last character of the drawn one: "a1" becomes "a",
      // which matches an item whose file name is "a", "a1" or "a2". The first match is kept.
      const std::string icon = Chopped(items[i].keyIconFileName);
      if (result == nullptr && item != nullptr &&
          (icon == item->keyIconFileName || icon == Chopped(item->keyIconFileName)))
        result = SlotPart(slots[i], "Image");
    }
  } else if (item != nullptr && alreadyExist) {
    const std::string name = std::string(TITLE_PREFIX) + item->keyIconFileName;
    for (GameObject* slot : slots) {
      if (!PictureShown(slot) || PictureName(slot) != name) continue;
      SetCountText(slot, item->keyCount);
      if (GameObject* label = SlotPart(slot, "Text")) label->SetActive(true);
      result = SlotPart(slot, "Image");
      break;
    }
  } else if (item != nullptr) {
    for (GameObject* slot : slots) {
      if (PictureShown(slot) || SlotPart(slot, "Image") == nullptr) continue;
      SetSlotPicture(slot, *item);
      SetCountText(slot, item->keyCount);
      ShowSlot(slot, true);
      result = SlotPart(slot, "Image");
      break;
    }
  }
  // Backgrounds come last, because SetSlotBackground picks its sprite by whether the slot's
  // picture is active.
  for (GameObject* slot : slots) SetSlotBackground(slot);
  if (allRefresh) KeepItemsInView();
  ShowItemBarArrows(FirstVisibleItemSlot());
  return result;
}

// After items are used up the list is shorter: a bar scrolled past its last page would show empty slots
// while items hide to its left, so it scrolls back until its last item sits in the last visible slot.
void GameManager::KeepItemsInView() {
  const BarScroll bar = BarScrollOf(headerScrollContent.Get(), content.Get());
  if (bar.step <= 0.0f) return;
  const int lastFirst = LastFirstItemSlot();
  const Vector2 offset = bar.scroll->contentOffset();
  // Half a slot of tolerance leaves a bar resting near its last page alone. With 7 items and a
  // step of 100 the last page starts at slot 2: an offset of -240 stays, while -260 is beyond 250
  // and goes back to -200.
  if (std::fabs(offset.x) <= (static_cast<float>(lastFirst) + 0.5f) * bar.step) return;
  bar.scroll->StopMovement();
  bar.scroll->SetContentOffset({-static_cast<float>(lastFirst) * bar.step, offset.y});
  OnChangedScrollByScroll(static_cast<float>(lastFirst));
}

void GameManager::SetSlotBackground(GameObject* slot) {
  GameObject* background = SlotPart(slot, "BackgroundImage");
  Image* image = background != nullptr ? background->GetComponent<Image>() : nullptr;
  if (image == nullptr) return;
  const std::string name = PictureShown(slot) ? "bg_item02" : "bg_item01";
  // This runs for all slots at every redraw, so a background that already fits is not loaded
  // again.
  if (image->spriteName() == name) return;
  if (auto picture = Resources::LoadSprite("Sprites/" + name)) image->sprite = CopySprite(*picture, name, picture->pivot, 0.0f);
}

// Empties the display alone; the inventory, the scroll position and the arrows are not touched.
void GameManager::ResetItemListDisplay() {
  for (GameObject* slot : ItemSlots()) {
    if (GameObject* picture = SlotPart(slot, "Image"))
      if (Image* image = picture->GetComponent<Image>()) image->sprite = nullptr;
    SetCountText(slot, 0);
    ShowSlot(slot, false);
    SetSlotBackground(slot);
  }
}

// Drops the whole popup stack, so the caller must first make sure that it holds nothing but plain
// messages.
void GameManager::ClearPlainMessagesForItemBar() {
  popupItems.clear();
  for (const auto* object : {&MessageArea, &CloseButton, &popupBackground}) Show(*object, false);
  RefreshMoveButtons();
}

// Repeated taps on one slot go through three steps: the first selects the item and shows its
// frame, the second opens its close-up, and the third closes that and cancels the selection.
// chainSelectedItemFlag tells the second tap from the third. A tap on another slot starts again at
// the first step.
void GameManager::TouchItemInList(int index) {
  const bool onlyMessageBox =
      IsShown(MessageArea) && !IsShown(popupDialog1) && !IsShown(popupDialog2) && !IsShown(popupDialog3);
  if (onlyMessageBox && !popupItems.empty()) {
    // A narration blocks the bar. Plain messages are cleared and the same tap goes on to the slot;
    // a mixed stack is left as it is.
    if (popupItems.back().popupType == kPopupNarration) return;
    if (std::all_of(popupItems.begin(), popupItems.end(), [](const PopupItem& p) { return p.popupType == kPopupMessage; }))
      ClearPlainMessagesForItemBar();
  }
  if (IsShown(popupDialog3) || !saveData || index < 0 || index >= static_cast<int>(saveData->itemDatas.size())) return;
  selectedItemIndex = index;
  const KeyItem entry = saveData->itemDatas[static_cast<std::size_t>(index)];
  const std::vector<GameObject*> slots = ItemSlots();
  GameObject* slot = index < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(index)] : nullptr;
  if (PictureShown(slot)) {
    // The old frame goes off before the new one comes on, so that tapping the same slot again
    // leaves its frame visible.
    if (lastSelectedItemIndex >= 0 && lastSelectedItemIndex < static_cast<int>(slots.size()))
      if (GameObject* frame = SlotPart(slots[static_cast<std::size_t>(lastSelectedItemIndex)], "Frame")) frame->SetActive(false);
    if (GameObject* frame = SlotPart(slot, "Frame")) frame->SetActive(true);
    if (selectedItemFlag && index == lastSelectedItemIndex) {
      // Done before the comparison, which needs currentItemInPopup to hold the tapped item.
      ChangeItemInPopupDialog1(entry.keyId);
      if (!chainSelectedItemFlag && currentItemInPopup && currentSelectedItem &&
          currentItemInPopup->keyId == currentSelectedItem->keyId) {
        RemovePopupItem1InForeground();
        PrepareOpenItemInPopupDialog1(&entry, false, false);
        OpenPopupArea();
        chainSelectedItemFlag = true;
        PlaySoundEffect("se_openitem");
      } else {
        if (IsShown(popupDialog1)) RefreshForPopupContents(true);
        CancelSelectedItemInList(lastSelectedItemIndex);
        selectedItemFlag = false;
        chainSelectedItemFlag = false;
        PlaySoundEffect("se_selectitem");
      }
    } else {
      // A copy from the moment of selection, so its count can grow stale;
      // CheckAndSynthesizeItemInPopupDialog1 therefore reads the counts from the inventory.
      currentSelectedItem = entry;
      selectedItemFlag = true;
      chainSelectedItemFlag = false;
      PlaySoundEffect("se_selectitem");
    }
  }
  // Has to come after CancelSelectedItemInList, which sets this index back to 0.
  lastSelectedItemIndex = index;
}

void GameManager::CancelSelectedItemInList(int index) {
  if (GameObject* frame = SlotPartAt(index, "Frame")) frame->SetActive(false);
  currentSelectedItem.reset();
  selectedItemFlag = false;
  chainSelectedItemFlag = false;
  // Slot 0 is a valid slot, so this value does not mean "nothing selected"; selectedItemFlag
  // carries that.
  lastSelectedItemIndex = 0;
}

// Takes the frame off the slots of all held items, so it does not depend on lastSelectedItemIndex
// being right.
void GameManager::ResetSelectedStatusForItemList() {
  const std::vector<GameObject*> slots = ItemSlots();
  const std::size_t held = saveData ? saveData->itemDatas.size() : 0;
  for (std::size_t i = 0; i < held && i < slots.size(); ++i)
    if (GameObject* frame = SlotPart(slots[i], "Frame")) frame->SetActive(false);
  currentSelectedItem.reset();
  selectedItemFlag = false;
  chainSelectedItemFlag = false;
  lastSelectedItemIndex = 0;
}

void GameManager::AnimationForGetNewItemInItemList(int index) {
  const BarScroll bar = BarScrollOf(headerScrollContent.Get(), content.Get());
  float position = 0.0f;
  if (bar.scroll != nullptr && bar.layout != nullptr) {
    const Vector2 offset = bar.scroll->contentOffset();
    const int first = bar.step > 0.0f ? std::max(0, static_cast<int>(std::floor(std::fabs(offset.x) / bar.step))) : 0;
    position = static_cast<float>(first);
    if (index < first || index >= first + kVisibleSlots) {
      bar.layout->SetLayout();
      // Scrolls no further than needed: an item to the left becomes the first visible one, an item
      // to the right the last. With slots 0 to 4 in view, index 6 gives 6 - 4 = 2, and slots 2 to
      // 6 are shown.
      const int target = index < first ? index : index - (kVisibleSlots - 1);
      bar.scroll->SetContentOffset({-static_cast<float>(target) * bar.step, offset.y});
      position = static_cast<float>(target);
    }
  }
  OnChangedScrollByGetItem(position);
  const bool held = saveData && index >= 0 && index < static_cast<int>(saveData->itemDatas.size());
  // Remembered by id and not by index, so that FollowNewItemSparkle can find the item again after
  // the entries have shifted.
  sparkledItemId = held ? saveData->itemDatas[static_cast<std::size_t>(index)].keyId : std::string();
  GameObject* picture = SlotPartAt(index, "Image");
  if (ParticleEmitter* emitter = NewItemSparkle(); emitter != nullptr && picture != nullptr) {
    Vector3 at = picture->transform().position();
    at.z = 10.0f;
    emitter->EmitAt(at);
  }
}

void GameManager::FollowNewItemSparkle() {
  ParticleEmitter* emitter = NewItemSparkle();
  // With no particles left alive there is nothing to move.
  if (emitter == nullptr || emitter->aliveCount() == 0) return;
  const int index = InventoryIndexOf(sparkledItemId);
  GameObject* picture = SlotPartAt(index, "Image");
  const Vector2 at = emitter->transform().position().xy();
  // Positions are compared with a small tolerance because they are floats, and without z, which is
  // set separately when emitting.
  if (picture != nullptr && (picture->transform().position().xy() - at).Length() < 1e-4f) return;  // kept its slot
  emitter->Clear();
  // The sparkle starts again at the new slot, scrolling there if needed. If the item has gone from
  // the inventory or has no slot, clearing it was enough.
  if (picture != nullptr) AnimationForGetNewItemInItemList(index);
}

GameObject* GameManager::SlotPartAt(int index, std::string_view part) const {
  const std::vector<GameObject*> slots = ItemSlots();
  return index >= 0 && index < static_cast<int>(slots.size()) ? SlotPart(slots[static_cast<std::size_t>(index)], part)
                                                             : nullptr;
}

ParticleEmitter* GameManager::NewItemSparkle() const {
  GameObject* effect = newItemEffect.Get();
  return effect != nullptr ? effect->GetComponent<ParticleEmitter>() : nullptr;
}

// Rounds to the nearest slot: with a step of 100, an offset of -140 gives 1 and -170 gives 2. A
// bar without scroll view or layout counts as standing at the start.
int GameManager::FirstVisibleItemSlot() const {
  const BarScroll bar = BarScrollOf(headerScrollContent.Get(), content.Get());
  if (bar.step <= 0.0f) return 0;
  return std::max(0, static_cast<int>(std::lround(std::fabs(bar.scroll->contentOffset().x) / bar.step)));
}

// The first slot of the last page: 8 items give 8 - 5 = 3, and 5 or fewer give 0, so such a bar
// has nowhere to scroll.
int GameManager::LastFirstItemSlot() const {
  const int held = saveData ? static_cast<int>(saveData->itemDatas.size()) : 0;
  return std::max(0, held - kVisibleSlots);
}

// An arrow shows only where there is something to page to: the left one once an item hides to the left, the
// right one while an item hides to the right. They stand still.
void GameManager::ShowItemBarArrows(int firstVisible) {
  // With 7 items the last page starts at slot 2: at slot 0 only the right arrow shows, at 1 both
  // do, and at 2 only the left one.
  SetArrow(arrowLeft, firstVisible > 0);
  SetArrow(arrowRight, firstVisible < LastFirstItemSlot());
}

// A drag comes to rest on a page; past the last item it goes back to the page that ends with that item.
void GameManager::OnChangedScrollByScroll(float position) {
  // The position is measured in slots, not in pixels, and its sign is ignored. With 8 items, 4.6
  // rounds to 5, lies past 3 and brings the bar back to slot 3.
  int first = static_cast<int>(std::lround(std::fabs(position)));
  const int lastFirst = LastFirstItemSlot();
  if (first > lastFirst) {
    const BarScroll bar = BarScrollOf(headerScrollContent.Get(), content.Get());
    if (bar.step > 0.0f) {
      bar.scroll->StopMovement();
      bar.scroll->SetContentOffset({-static_cast<float>(lastFirst) * bar.step, bar.scroll->contentOffset().y});
    }
    // Set even when the bar could not be moved, so the arrows still follow the last valid page.
    first = lastFirst;
  }
  ShowItemBarArrows(first);
}

// Cutting off the fraction is enough here, as AnimationForGetNewItemInItemList passes whole slot
// numbers and has done the scrolling itself.
void GameManager::OnChangedScrollByGetItem(float position) { ShowItemBarArrows(static_cast<int>(std::fabs(position))); }

void GameManager::ScrollItemBarToStart() {
  GameObject* bar = headerScrollContent.Get();
  if (auto* scroll = bar != nullptr ? bar->GetComponent<ScrollRect>() : nullptr) {
    // Stopped first, so that leftover movement from a drag does not carry the bar away from the
    // start again.
    scroll->StopMovement();
    scroll->SetContentOffset({0.0f, scroll->contentOffset().y});
  }
  OnChangedScrollByScroll(0.0f);
}

}  // namespace velmora
