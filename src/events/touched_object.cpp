/*
 * Turns the picture shown on a game object into the id of its record, and builds state keys from
 * the object's place in the hierarchy. A lookup reads the sprite or image name, strips it down to
 * the id and asks the object table. A missing object, component, sprite or name yields an empty
 * result, which callers must check.
 */
#include "events/touched_object.h"

#include "data/game_language.h"
#include "data/object_items.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/sprite_renderer.h"

namespace velmora {

namespace {

std::optional<std::string> PictureName(const GameObject& object, PictureSource source) {
  if (source == PictureSource::Sprite) {
    if (const auto* renderer = object.GetComponent<SpriteRenderer>(); renderer != nullptr && renderer->sprite)
      return renderer->spriteName();
  }
  if (source == PictureSource::Image) {
    if (const auto* image = object.GetComponent<Image>(); image != nullptr && image->sprite) return image->spriteName();
  }
  return std::nullopt;
}

// Digits lie below this range, so a name ending in its number keeps it.
bool IsStateLetter(char c) { return c >= 'A' && c <= 'z'; }

}  // namespace

std::optional<std::string> PictureObjectId(const GameObject* object, PictureSource source) {
  if (object == nullptr || source == PictureSource::None) return std::nullopt;
  std::optional<std::string> name = PictureName(*object, source);
  if (!name || name->empty()) return std::nullopt;
  // "brimvale9_object056A" loses the 'A' here and the prefix next, leaving "object056". The
  // emptiness check above must come first, since back() needs a character.
  if (source == PictureSource::Image && IsStateLetter(name->back())) name->pop_back();
  if (name->starts_with(kEventTitlePrefix)) name->erase(0, kEventTitlePrefix.size());
  return name;
}

const ObjectItem* FindTouchedObjectRecord(const GameObject* object, PictureSource source) {
  const std::optional<std::string> id = PictureObjectId(object, source);
  // A name made up of the prefix alone ends here as an empty id.
  if (!id || id->empty()) return nullptr;
  // The id has no prefix left, so the table's own prefix removal cannot change it.
  return ObjectItems::GetObjectItemFromId(*id);
}

std::optional<std::string> ObjectStateKey(const GameObject* object, std::string_view objectId) {
  if (object == nullptr || objectId.empty()) return std::nullopt;
  const GameObject* eventObject = object->parent();
  const GameObject* area = eventObject != nullptr ? eventObject->parent() : nullptr;
  const GameObject* rect = area != nullptr ? area->parent() : nullptr;
  if (rect == nullptr) return std::nullopt;
  // The grandparent is climbed through but left out of the key. Since the key is made of object
  // names, renaming one of them gives a different key.
  return rect->name() + " " + eventObject->name() + " " + object->name() + " " + std::string(kEventTitlePrefix) +
         std::string(objectId);
}

std::string ObjectDescription(const ObjectItem& record) {
  return std::string(GameLanguage::Select(record.objectDescriptionJP, record.objectDescriptionEN,
                                          GameLanguage::SystemLanguage()));
}

}  // namespace velmora
