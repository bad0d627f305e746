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

// Walks the event objects under a rectangle's EventArea and brings their Item and Object children
// in line with the game flags. RefreshItemAndObjectInRoom builds a flag key from rectangle, event
// object, child and picture id, then hides the child or swaps its picture. Objects also go through
// CheckAndSetupExceptedObject, which looks up the id with the title prefix stripped and changes
// opacity or position. raisedObjects_ lasts between refreshes, so an object already moved is not
// moved again.
std::string WithoutTitlePrefix(const std::string& id) {
  const std::string_view prefix = GameManager::TITLE_PREFIX;
  return id.starts_with(prefix) ? id.substr(prefix.size()) : id;
}

}  // namespace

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
      const std::string pictureId = ObjectPicture::Id(picture, &variant);
      const bool taken =
          GetGameFlag(ObjectPicture::StateKey(rectName, eventObject->name(), child->name(), pictureId));
      if (child->name() == "Item") {
        child->SetActive(!taken);
        continue;
      }
      if (child->name() != "Object") continue;
      const ObjectItem* record = ObjectItems::GetObjectItemFromId(pictureId);
      // With a related id the object stays active when taken and changes its picture instead. The
      // exception for the current picture is applied even when nothing was taken. After a swap the
      // lookup runs again, because the new id can match a different rule.
      if (record != nullptr && !record->objectRelationalId.empty()) {
        CheckAndSetupExceptedObject(pictureId, rectName, child.get());
        if (!taken) continue;
        // The variant mark is carried over to the related picture: for a related id X, the plain
        // picture is the prefix plus X, the variant the same name ending in "a".
        ObjectPicture::SetFromBundle(child.get(),
                                     std::string(TITLE_PREFIX) + record->objectRelationalId + (variant ? "a" : ""));
        CheckAndSetupExceptedObject(record->objectRelationalId, rectName, child.get());
        continue;
      }
      CheckAndSetupExceptedObject(pictureId, rectName, child.get());
      child->SetActive(!taken);
      if (taken)
        if (GameObject* touchPoint = eventObject->FindChild("TouchPoint")) touchPoint->SetActive(false);
    }
  }
}

bool GameManager::CheckAndSetupExceptedObject(const std::string& objectId, const std::string& rectName,
                                              GameObject* object) {
  if (object == nullptr) return false;
  const std::string eventName = object->parent() != nullptr ? object->parent()->name() : std::string();
  const auto match = RoomExceptions::Find(WithoutTitlePrefix(objectId), rectName, eventName);
  if (!match) return false;
  // For rules other than kRaise only the opacity changes, and a rule that yields no visibility
  // value leaves the object opaque.
  if (match->rule != RoomExceptions::Rule::kRaise) {
    const auto visible = RoomExceptions::Visibility(*match, [this](const std::string& flag) { return GetGameFlag(flag); });
    ChangeColorForImageAndSprite(visible.value_or(true), object);
    return false;
  }
  if (!GetGameFlag(std::string(match->flag))) return false;
  // The panel goes up one unit once. Raising it again on every refresh would walk it off the wall.
  std::erase_if(raisedObjects_, [](const Ref<GameObject>& raised) { return !raised; });
  if (std::any_of(raisedObjects_.begin(), raisedObjects_.end(),
                  [object](const Ref<GameObject>& raised) { return raised.Get() == object; }))
    return false;
  // Recorded before the move, as a reference that can go empty, so entries of destroyed objects
  // can be dropped above. The TouchPoint beside the object rises by the same unit, which keeps the
  // touch area on the picture.
  raisedObjects_.push_back(object->ref());
  GameObject* touchPoint = object->parent() != nullptr ? object->parent()->FindChild("TouchPoint") : nullptr;
  for (GameObject* moved : {object, touchPoint}) {
    if (moved == nullptr) continue;
    Vector3 position = moved->transform().localPosition;
    position.y += 1.0f;
    moved->transform().localPosition = position;
  }
  return false;
}

// Hides through alpha and leaves the active state alone. A SpriteRenderer takes precedence; an
// Image is coloured only if there is none.
void GameManager::ChangeColorForImageAndSprite(bool available, GameObject* object) {
  if (object == nullptr) return;
  const Color color = Color::White().WithAlpha(available ? 1.0f : 0.0f);
  if (auto* renderer = object->GetComponent<SpriteRenderer>()) {
    renderer->color = color;
  } else if (auto* image = object->GetComponent<Image>()) {
    image->color = color;
  }
}

}  // namespace velmora
