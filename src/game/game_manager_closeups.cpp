// GameManager: the three close-up dialogs (item, close-up view, puzzle), filled from their bundles, and the
// item operations inside the item close-up: state changes, turning an item into another, synthesis and
// disassembly. An operation that would leave the player without the item it uses up is refused up front.

#include <algorithm>
#include <array>

#include "assets/asset_bundle_manager.h"
#include "data/game_language.h"
#include "data/gimmick_items.h"
#include "data/key_items.h"
#include "data/message_items.h"
#include "data/spare_items.h"
#include "game/game_manager.h"
#include "platform/log.h"
#include "platform/template_loader.h"

namespace velmora {

namespace {

// Builds close-up views from bundle templates, queues them as popups, and carries out the
// operations a player performs on the item being looked at. FillCloseUp puts a fresh instance into
// a dialog's container, and ChangeItemInPopupDialog1 also records the item in currentItemInPopup,
// which the later operations take as their subject. The bar's selected item is the tool or the
// second ingredient. The operations that exchange items first test everything that could refuse
// them, then take from the inventory, then add through AddKeyItem, and finally call OpenPopupArea
// to present what was queued.
constexpr std::string_view kItemBundle = "ab_brimvale9_item";
constexpr std::string_view kSpareBundle = "ab_brimvale9_spare";
constexpr std::string_view kGimmickBundle = "ab_brimvale9_gimmick";

// Items whose use inside an item close-up changes what it shows, with the sound and the line that say what
// happened; the line takes the place of the close-up's description.
struct StateChangeAnswer {
  std::string_view usedItem, sound, message;
};
constexpr std::array<StateChangeAnswer, 1> kStateChangeAnswers{{
    {"item010", "se_hook", "me_d000202"},  // the wire hook catches the screwdriver in the bottle
}};

// Searches from the back and passes over children marked for destruction, because FillCloseUp
// destroys the old instance and adds the new one in the same step, so both may still be listed.
// The result is the newest live instance, or null.
GameObject* LastChild(GameObject* object) {
  if (object == nullptr) return nullptr;
  for (auto child = object->children().rbegin(); child != object->children().rend(); ++child)
    if (!(*child)->isDestroying()) return child->get();
  return nullptr;
}

// The empty list is static because the function returns a reference, which must stay valid after
// the call when the optional holds nothing.
const std::vector<std::string>& ListOrEmpty(const std::optional<std::vector<std::string>>& list) {
  static const std::vector<std::string> kNone;
  return list ? *list : kNone;
}

// Whether the materials hold both ids of the pair (in any order, other materials between them).
bool MadeFrom(const std::vector<std::string>& materials, const std::string& a, const std::string& b) {
  // A matched id is struck off the pair, so equal ids need two entries. With a and b both "x", the
  // materials x, y leave one x over and fail, while x, y, x empty the pair and succeed.
  std::vector<std::string> pair{a, b};
  for (const std::string& material : materials) {
    const auto found = std::find(pair.begin(), pair.end(), material);
    if (found != pair.end()) pair.erase(found);
    if (pair.empty()) return true;
  }
  return false;
}

}  // namespace

GameObject* GameManager::FillCloseUp(const Ref<GameObject>& dialog, std::string_view container,
                                     std::string_view bundle, const std::string& assetName) {
  GameObject* root = dialog.Get();
  GameObject* holder = root != nullptr ? root->FindPath(container) : nullptr;
  if (holder == nullptr) return nullptr;
  // The old content goes before the template is looked up, so an unknown asset name leaves the
  // container without a close-up and the caller gets null.
  for (const auto& child : holder->children()) GameObject::Destroy(child.get());
  auto templ = ZB2::AssetBundleManager::GetAsset<TemplateAsset>(bundle, assetName);
  if (!templ) {
    Debug::LogWarning("GameManager: no close-up template '" + assetName + "' in " + std::string(bundle));
    return nullptr;
  }
  GameObject* instance = TemplateLoader::Instantiate(templ->root, holder, templ->name);
  if (instance == nullptr) Debug::LogWarning("GameManager: close-up template '" + assetName + "' could not be built");
  return instance;
}

void GameManager::ChangeItemInPopupDialog1(const std::string& assetName) {
  if (!popupDialog1) return;
  FillCloseUp(popupDialog1, "Container/Items", kItemBundle, assetName);
  // The record comes from the item table, not from the inventory, so its keyCount says nothing
  // about how many are held; the operations below ask FindInventoryEntry for that. An id without a
  // record clears the field, which makes ItemCloseUpHoldsItem refuse further operations.
  const KeyItem* record = KeyItems::GetKeyItemFromId(assetName);
  if (record != nullptr) currentItemInPopup = *record;
  else currentItemInPopup.reset();
}

void GameManager::ChangeItemInPopupDialog2(const std::string& assetName) {
  if (!popupDialog2) return;
  // The result of FillCloseUp is passed on unchecked, so RefreshItemAndObjectInRoom receives null
  // when the template is missing.
  RefreshItemAndObjectInRoom(FillCloseUp(popupDialog2, "Container/Spares", kSpareBundle, assetName));
}

void GameManager::ChangeItemInPopupDialog3(const std::string& assetName) {
  if (popupDialog3) FillCloseUp(popupDialog3, "Container/Gimmicks", kGimmickBundle, assetName);
}

void GameManager::ShowItemPictureInPopup(const KeyItem& item) {
  // Rebuilding replaces the instance and with it a state set by ChangeStateOfItemInPopupDialog1,
  // so an item already in the dialog is left alone.
  if (!currentItemInPopup || currentItemInPopup->keyId != item.keyId) ChangeItemInPopupDialog1(item.keyId);
}

// Queues the popup without opening it, unlike the two methods below, so the caller has to follow
// up with OpenPopupArea. For a newly obtained item the entry must already be in the inventory,
// because its index there decides where the bar scrolls and sparkles.
void GameManager::PrepareOpenItemInPopupDialog1(const KeyItem* item, bool getEvent, bool synthFlag) {
  if (item == nullptr || !popupDialog1 || !MessageArea || !CloseButton) return;
  std::string text;
  if (getEvent) {
    text = GameLanguage::IsJapanese() ? "『" + item->keyNameJP + "』を手に入れた" : "You got the " + item->keyNameEN + "!";
    AnimationForGetNewItemInItemList(InventoryIndexOf(item->keyId));
  }
  CreatePopupItem(false, true, kPopupItem, text, getEvent, synthFlag, item, nullptr, nullptr, "");
}

void GameManager::PrepareOpenItemInPopupDialog2(const std::string& spareId) {
  const SpareItem* record = SpareItems::GetSpareItemFromId(spareId);
  if (record == nullptr) {
    Debug::LogWarning("GameManager: no close-up view '" + spareId + "' in the spares table");
    return;
  }
  if (!popupDialog2 || !MessageArea || !CloseButton) return;
  CreatePopupItem(false, true, kPopupSpare, "", false, false, nullptr, record, nullptr, "");
  OpenPopupArea();
}

void GameManager::PrepareOpenItemInPopupDialog3(const std::string& gimmickId) {
  const GimmickItem* record = GimmickItems::GetGimmickItemFromId(gimmickId);
  if (record == nullptr) {
    Debug::LogWarning("GameManager: no puzzle '" + gimmickId + "' in the gimmicks table");
    return;
  }
  if (!popupDialog3 || !MessageArea || !CloseButton) return;
  CreatePopupItem(false, true, kPopupGimmick, "", false, false, nullptr, nullptr, record, "");
  OpenPopupArea();
}

// The states are the direct children of the instance, named by suffix, and after a success exactly
// one is active. Returns false when the selected item does not fit or the close-up lacks that
// state.
bool GameManager::ChangeStateOfItemInPopupDialog1(const EventItem& entry) {
  if (!SelectedItemMatches(entry.eventRequirementId)) return false;
  GameObject* dialog = popupDialog1.Get();
  GameObject* instance = LastChild(dialog != nullptr ? dialog->FindPath("Container/Items") : nullptr);
  if (instance == nullptr) return false;
  for (const auto& state : instance->children()) state->SetActive(false);
  GameObject* shown = instance->FindChild(entry.eventIdSuffix);
  if (shown == nullptr) {
    Debug::LogWarning("GameManager: item close-up '" + instance->name() + "' has no state '" + entry.eventIdSuffix + "'");
    return false;
  }
  shown->SetActive(true);
  // An item without an entry in this table still changes the state, but silently and with the old
  // text.
  for (const StateChangeAnswer& answer : kStateChangeAnswers) {
    if (entry.eventRequirementId != answer.usedItem) continue;
    PlaySoundEffect(answer.sound);
    ShowOnItemCloseUpPage(answer.message);
  }
  return true;
}

// Replaces the last text page of the topmost popup as well as the text on screen, so the stored
// page and the shown one agree. When the popup on top is not an item, nothing is shown or logged.
void GameManager::ShowOnItemCloseUpPage(std::string_view messageId) {
  const MessageItem* message = MessageItems::GetMessageItemFromId(messageId);
  if (message == nullptr) {
    Debug::LogWarning("GameManager: no message '" + std::string(messageId) + "' in the messages table");
    return;
  }
  if (popupItems.empty() || popupItems.back().popupType != kPopupItem) return;
  const std::string text(GameLanguage::IsJapanese() ? message->messageTextJP : message->messageTextEN);
  std::vector<std::string>& pages = popupItems.back().popupCustomTextList;
  if (pages.empty()) pages.push_back(text);
  else pages.back() = text;
  SetMessageText(text);
  lastDisplayedMessageId = message->messageId;
  CreateNewLog(kPopupMessage, text);
}

// Works like ChangeStateOfItemInPopupDialog1, but the states sit one level deeper, under
// "EventArea", so the rest of the view stays visible while they switch.
bool GameManager::ChangeStateOfObjectInPopupDialog2(const std::string& requirementId, const std::string& suffix) {
  if (!SelectedItemMatches(requirementId)) return false;
  GameObject* dialog = popupDialog2.Get();
  GameObject* instance = LastChild(dialog != nullptr ? dialog->FindPath("Container/Spares") : nullptr);
  GameObject* area = instance != nullptr ? instance->FindChild("EventArea") : nullptr;
  if (area == nullptr || area->childCount() == 0) return false;
  for (const auto& eventObject : area->children()) eventObject->SetActive(false);
  GameObject* shown = area->FindChild(suffix);
  if (shown == nullptr) return false;
  shown->SetActive(true);
  return true;
}

bool GameManager::ItemCloseUpHoldsItem() const {
  // The record alone is not enough: ChangeItemInPopupDialog1 sets it without showing the dialog.
  return IsShown(popupDialog1) && currentItemInPopup && !currentItemInPopup->keyId.empty();
}

// Turns the item in the close-up into another one. An empty requiredItemId means that no tool is
// needed; otherwise the entry selected in the bar must be that item.
bool GameManager::CheckAndChangeItemInPopupDialog1(const std::string& requiredItemId, const std::string& newItemId) {
  if (!ItemCloseUpHoldsItem() || !saveData) return false;
  if (!requiredItemId.empty()) {
    const auto& items = saveData->itemDatas;
    if (!selectedItemFlag || selectedItemIndex < 0 || selectedItemIndex >= static_cast<int>(items.size()) ||
        items[static_cast<std::size_t>(selectedItemIndex)].keyId != requiredItemId)
      return false;
  }
  // Copied, because AddKeyItem below replaces currentItemInPopup with the new item.
  const std::string oldId = currentItemInPopup->keyId;
  const KeyItem* held = FindInventoryEntry(oldId);
  // A slot becomes free only when the last one is used. On a full bar of 10 slots, a held count of
  // 1 gives 10 - 1 + 1 = 10 and fits, while a count of 2 gives 10 + 1 = 11 and is refused,
  // provided the new item is not held yet.
  if (held == nullptr || !CanReceiveItems({newItemId}, held->keyCount == 1 ? 1 : 0)) {
    Debug::LogWarning("GameManager: '" + oldId + "' cannot become '" + newItemId + "' (not held, unknown, or no slot)");
    return false;
  }
  if (!RemoveKeyItem(oldId)) return false;
  RefreshForPopupContents(true);
  if (!AddKeyItem(newItemId, false, false)) return false;
  OpenPopupArea();
  // The tool goes along with this one change. It is removed after the new item has been added, so
  // that RemoveKeyItem can move the sparkle if the new item shifts to another slot.
  if (newItemId == "item012") RemoveKeyItem("item010");
  return true;
}

bool GameManager::CheckAndSynthesizeItemInPopupDialog1() {
  if (!ItemCloseUpHoldsItem() || !selectedItemFlag || !currentSelectedItem || !saveData) return false;
  // Both are copies, since the popup and the selection they come from are replaced or cleared
  // before the end.
  const KeyItem a = *currentItemInPopup;
  const KeyItem b = *currentSelectedItem;
  if (!a.keySynthesisItemIdList || !b.keySynthesisItemIdList || a.keySynthesisItemIdList->empty() ||
      b.keySynthesisItemIdList->empty())
    return false;
  // The candidates of the item in the close-up come first, so they win when both lists lead to a
  // valid product.
  std::vector<std::string> candidates = *a.keySynthesisItemIdList;
  candidates.insert(candidates.end(), b.keySynthesisItemIdList->begin(), b.keySynthesisItemIdList->end());
  const KeyItem* product = nullptr;
  for (const std::string& id : candidates) {
    for (const KeyItem& record : KeyItems::keyItems) {
      // Being listed as a candidate does not suffice; the product's own material list must name
      // both items.
      if (record.keyId != id || !MadeFrom(ListOrEmpty(record.keyMaterialItemIdList), a.keyId, b.keyId)) continue;
      product = &record;
      break;
    }
    if (product != nullptr) break;
  }
  if (product == nullptr) return false;
  const KeyItem* heldA = FindInventoryEntry(a.keyId);
  const KeyItem* heldB = FindInventoryEntry(b.keyId);
  if (heldA == nullptr || heldB == nullptr || heldA->keyCount <= 0 || heldB->keyCount <= 0) return false;
  // An item combined with itself needs two of it.
  if (a.keyId == b.keyId && heldA->keyCount < 2) return false;
  // Counts the entries that will vanish. Combining an item with itself frees one slot at a count
  // of 2 and none at 3; two different items with counts of 1 and 3 free one.
  const int freed = (a.keyId == b.keyId) ? (heldA->keyCount == 2 ? 1 : 0)
                                         : (heldA->keyCount == 1 ? 1 : 0) + (heldB->keyCount == 1 ? 1 : 0);
  const std::string productId = product->keyId;
  if (!CanReceiveItems({productId}, freed)) {
    Debug::Log("GameManager: no slot for '" + productId + "'; nothing combined");
    return false;
  }
  LogItemUsedUp(a);
  LogItemUsedUp(b);
  // TakeOneFromInventory changes the data without redrawing. The full refresh requested from
  // AddKeyItem below then draws the removals and the product together.
  TakeOneFromInventory(a.keyId);
  TakeOneFromInventory(b.keyId);
  RemovePopupItem1InForeground();
  AddKeyItem(productId, true, true);
  OpenPopupArea();
  CancelSelectedItemInList(lastSelectedItemIndex);
  return true;
}

bool GameManager::CheckAndDisassembleItemInPopupDialog1(const std::string& requiredItemId) {
  if (!ItemCloseUpHoldsItem() || !saveData) return false;
  const KeyItem c = *currentItemInPopup;
  const std::vector<std::string> materials = ListOrEmpty(c.keyMaterialItemIdList);
  if (materials.empty()) return false;
  // Refusals come before the popups are touched, so a refused tap leaves the close-up as it was.
  if (!requiredItemId.empty() && (!selectedItemFlag || c.keyId != requiredItemId)) return false;
  const KeyItem* held = FindInventoryEntry(c.keyId);
  if (held == nullptr || held->keyCount <= 0) return false;
  // All parts have to fit before anything is taken, with one slot to spare if this was the last
  // such item.
  if (!CanReceiveItems(materials, held->keyCount == 1 ? 1 : 0)) {
    Debug::Log("GameManager: no slots for the parts of '" + c.keyId + "'; not taken apart");
    return false;
  }
  selectedItemIndex = InventoryIndexOf(c.keyId);
  RemovePopupItem1InForeground();
  LogItemUsedUp(c);
  TakeOneFromInventory(c.keyId);
  RemovePopupItem1InForeground();
  bool obtained = false;
  // AddKeyItem stands to the left of the "or" on purpose: the other way round, the first success
  // would short-circuit the rest and the remaining parts would never be added. The result is true
  // once at least one part was obtained.
  for (const std::string& material : materials) obtained = AddKeyItem(material, true, false) || obtained;
  OpenPopupArea();
  CancelSelectedItemInList(lastSelectedItemIndex);
  return obtained;
}

}  // namespace velmora
