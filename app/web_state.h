#pragma once
// The browser build's read-only view of the game for the page and its test: which scene runs, whether the
// title view is up, the current room, the held items and what is open over the room; and where an object
// is on the screen, so a test can tap it on the canvas like a player. Nothing here changes the game.

#include <string>
#include <string_view>

namespace velmora {

// One JSON object: {"scene","language","frames","title","room","items","popups","dialogs","touchRestricted"};
// the game fields are null or empty while the play scene is not running.
std::string WebStateJson(long long frames);

// {"found":false} or {"found":true,"x","y"}: the object's centre in design-screen pixels, measured from the
// top left (as on the canvas), for the active object at `path` ("UI/FooterArea/MoveButtons/RightButton").
std::string WebLocateJson(std::string_view path);

// The objects whose colliders lie under a design-screen point (pixels from the top left), front first, as
// "parent/name" paths: what a tap there would reach.
std::string WebHitsJson(float x, float y);

}  // namespace velmora
