#pragma once
// The pictures of room and close-up objects as the touch handling and the room refresh read them: the
// picture name (of a sprite renderer or an interface image), the picture id without its variant letter,
// the state key a flag is stored under, and replacing a picture by one from the sprite bundle.

#include <string>
#include <string_view>

#include "platform/game_object.h"

namespace velmora::ObjectPicture {

inline constexpr std::string_view kSpriteBundle = "ab_brimvale9_sprite";

// The sprite name of the object's sprite renderer, else of its image; "" when it shows no picture.
std::string NameOf(const GameObject* object);
// Same, looking at the image first (how an object's description is found).
std::string NameOfImageFirst(const GameObject* object);
// The name without a trailing variant character ('A' to 'z'); `removed` tells whether one was dropped.
std::string Id(std::string_view pictureName, bool* removed = nullptr);
// The game flag of one picture: the four parts joined by single spaces.
std::string StateKey(std::string_view rectName, std::string_view eventObjectName, std::string_view childName,
                     std::string_view pictureId);
// Gives the object the bundle picture `spriteName` over the whole texture: a sprite renderer with its pivot
// at the centre, an image with its pivot at the lower left. False (with a log line) when there is no such
// picture; the object then shows none, as the room data failed to provide it.
bool SetFromBundle(GameObject* object, const std::string& spriteName);

}  // namespace velmora::ObjectPicture
