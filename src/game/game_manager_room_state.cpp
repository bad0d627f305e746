// GameManager: bringing a picture rectangle (room, sub room, close-up or puzzle) in line with the game
// flags: taken items and objects hidden, changed objects given their related picture, and the fixed
// exceptions of room_exceptions applied.

#include <algorithm>

#include "data/object_items.h"
#include "game/game_manager.h"
#include "game/object_picture.h"
#include "game/room_exceptions.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/sprite_renderer.h"

namespace velmora {

namespace {

// Gives the same id with or without the prefix, so both forms find the same exception. An id that
// does not start with the prefix comes back unchanged.
std::string WithoutTitlePrefix(const std::string& id) {
  const std::string_view prefix = GameManager::TITLE_PREFIX;
  return id.starts_with(prefix) ? id.substr(prefix.size()) : id;
}

}  // namespace

// Reads the flags and never sets one, so it can run again at any time. The key has the same parts
// in the same order as the one RecordPickUpStateKey writes; if the two drift apart, taken things
// reappear.
void GameManager::RefreshItemAndObjectInRoom(GameObject* roomRect) {
  if (roomRect == nullptr) return;
  GameObject* eventArea = roomRect->FindChild("EventArea");
  if (eventArea == nullptr) return;
  const std::string& rectName = roomRect->name();
  // Every event object, shown or not: a state that is shown later must already be right.
  for (const auto& eventObject : eventArea->children()) {
    for (const auto& child : eventObject->children()) {
      const std::string picture = ObjectPicture::NameOf(child.get());
      if (picture.empty()) continue;
      bool variant = false;
      // The variant mark is kept because the id leaves it out of the lookup: a related id X
      // becomes the prefix plus "Xa" for a variant and the prefix plus "X" otherwise.
      const std::string pictureId = ObjectPicture::Id(picture, &variant);
      const bool taken =
          GetGameFlag(ObjectPicture::StateKey(rectName, eventObject->name(), child->name(), pictureId));
      if (child->name() == "Item") {
        child->SetActive(!taken);
        continue;
      }
      if (child->name() != "Object") continue;
      const ObjectItem* record = ObjectItems::GetObjectItemFromId(pictureId);
      // An object with a related picture is not hidden when its flag is set; it changes its
      // picture instead.
      if (record != nullptr && !record->objectRelationalId.empty()) {
        // Exceptions are found by picture id, so they are applied for the present picture here and
        // again for the related one after the swap.
        CheckAndSetupExceptedObject(pictureId, rectName, child.get());
        if (!taken) continue;
        ObjectPicture::SetFromBundle(child.get(),
                                     std::string(TITLE_PREFIX) + record->objectRelationalId + (variant ? "a" : ""));
        CheckAndSetupExceptedObject(record->objectRelationalId, rectName, child.get());
        continue;
      }
      // True means the exception has already hidden the object. Going on would show it again
      // whenever its own flag is not set.
      if (CheckAndSetupExceptedObject(pictureId, rectName, child.get())) continue;
      child->SetActive(!taken);
      if (taken)
        if (GameObject* touchPoint = eventObject->FindChild("TouchPoint")) touchPoint->SetActive(false);
    }
  }
}

// Returns true only when an opened-once object was hidden here. Moved and recoloured objects
// return false, so the caller still applies the taken flag to them.
bool GameManager::CheckAndSetupExceptedObject(const std::string& objectId, const std::string& rectName,
                                              GameObject* object) {
  if (object == nullptr) return false;
  const std::string eventName = object->parent() != nullptr ? object->parent()->name() : std::string();
  // The event name is the parent's name; an object without a parent is looked up under an empty
  // one.
  const auto match = RoomExceptions::Find(WithoutTitlePrefix(objectId), rectName, eventName);
  if (!match) return false;
  GameObject* touchPoint = object->parent() != nullptr ? object->parent()->FindChild("TouchPoint") : nullptr;
  if (match->rule == RoomExceptions::Rule::kOpenedOnce || match->rule == RoomExceptions::Rule::kSlidOnce) {
    // An action playing on the object in this visit opens it itself.
    if (!GetGameFlag(std::string(match->flag)) || IsPlayingAction(object)) return false;
    if (match->rule == RoomExceptions::Rule::kSlidOnce) {
      MoveOnce(object, touchPoint, Vector3{-1.0f, 0.0f, 0.0f});
      return false;
    }
    object->SetActive(false);
    if (touchPoint != nullptr) touchPoint->SetActive(false);
    return true;
  }
  if (match->rule != RoomExceptions::Rule::kRaise) {
    // A rule that yields no value counts as visible. Only the alpha changes, so the object stays
    // active and its touch point keeps working.
    const auto visible = RoomExceptions::Visibility(*match, [this](const std::string& flag) { return GetGameFlag(flag); });
    ChangeColorForImageAndSprite(visible.value_or(true), object);
    return false;
  }
  if (!GetGameFlag(std::string(match->flag))) return false;
  MoveOnce(object, touchPoint, Vector3{0.0f, 1.0f, 0.0f});
  return false;
}

// The panel goes up, the safe door to the left, one unit once. Moving it again on every refresh would walk it
// off the wall.
void GameManager::MoveOnce(GameObject* object, GameObject* touchPoint, Vector3 offset) {
  // References to objects that are gone are dropped first, so the list holds only live objects and
  // a newly built one gets its own move.
  std::erase_if(raisedObjects_, [](const Ref<GameObject>& raised) { return !raised; });
  if (std::any_of(raisedObjects_.begin(), raisedObjects_.end(),
                  [object](const Ref<GameObject>& raised) { return raised.Get() == object; }))
    return;
  // Only the object is remembered; the touch point shares its single move. An object at x 2 slid
  // by -1 stands at x 1 and stays there on later refreshes.
  raisedObjects_.push_back(object->ref());
  for (GameObject* moved : {object, touchPoint}) {
    if (moved == nullptr) continue;
    moved->transform().localPosition = moved->transform().localPosition + offset;
  }
}

bool GameManager::IsPlayingAction(const GameObject* object) const {
  return std::any_of(actionItems.begin(), actionItems.end(),
                     [object](const ActionItem& action) { return action.actionObject.Get() == object; });
}

void GameManager::ChangeColorForImageAndSprite(bool available, GameObject* object) {
  if (object == nullptr) return;
  const Color color = Color::White().WithAlpha(available ? 1.0f : 0.0f);
  // The sprite renderer wins when both components exist. The colour is replaced as a whole, so any
  // earlier tint becomes white.
  if (auto* renderer = object->GetComponent<SpriteRenderer>()) {
    renderer->color = color;
  } else if (auto* image = object->GetComponent<Image>()) {
    image->color = color;
  }
}

}  // namespace velmora
