/*
 * Turns live engine and game state into JSON text. The state query starts from an object holding
 * every key with a neutral value, then overwrites fields as it finds each manager present. The two
 * screen queries run in opposite directions: one takes an object's world position to canvas
 * pixels, the other takes a canvas point back into the world and lists the colliders there. Both
 * flip y with Screen::height(), because the camera counts from the bottom and the canvas from the
 * top.
 */
#include "web_state.h"

#include <nlohmann/json.hpp>

#include "game/game_manager.h"
#include "game/room_manager.h"
#include "platform/backend.h"
#include "platform/box_collider2d.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "platform/physics2d.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"

namespace velmora {
namespace {

// An empty reference counts as hidden; it is tested first because the second half dereferences it.
bool IsShown(const Ref<GameObject>& object) { return static_cast<bool>(object) && object->activeInHierarchy(); }

nlohmann::json OpenDialogs(const GameManager& gm) {
  nlohmann::json open = nlohmann::json::array();
  // The table points at the manager's own references, so it is valid only while `gm` lives. Open
  // names are reported in table order.
  const std::pair<const char*, const Ref<GameObject>*> dialogs[] = {
      {"message", &gm.MessageArea},  {"popup1", &gm.popupDialog1}, {"popup2", &gm.popupDialog2},
      {"popup3", &gm.popupDialog3},  {"menu", &gm.MenuDialog},     {"hint", &gm.HintDialog},
      {"story", &gm.StoryDialog},    {"ending", &gm.EndingDialog}, {"init", &gm.initDialog},
      {"finish", &gm.finishDialog}};
  for (const auto& [name, object] : dialogs) {
    if (IsShown(*object)) open.push_back(name);
  }
  return open;
}

// Walks up from the object and puts each name in front, stopping after three levels: d under a/b/c
// gives "b/c/d". A null object gives "".
std::string PathOf(const GameObject* object) {
  std::string path;
  for (int depth = 0; object != nullptr && depth < 3; object = object->parent(), ++depth) {
    path = object->name() + (path.empty() ? "" : "/" + path);
  }
  return path;
}

}  // namespace

std::string WebStateJson(long long frames) {
  nlohmann::json state = {{"scene", SceneManager::ActiveScene().name()},
                          {"language", Backend::Device().systemLanguage()},
                          {"frames", frames},
                          {"title", nullptr},
                          {"room", nullptr},
                          {"items", nlohmann::json::array()},
                          {"popups", 0},
                          {"dialogs", nlohmann::json::array()},
                          {"touchRestricted", nullptr}};
  // HasInstance first: the accessor itself would log an error while the play scene is not loaded.
  if (GameManager::HasInstance()) {
    const GameManager& gm = *GameManager::Instance();
    state["title"] = IsShown(gm.topView);
    state["popups"] = gm.popupItems.size();
    state["dialogs"] = OpenDialogs(gm);
    state["touchRestricted"] = gm.restrictTouchFlag || gm.fadeAnimation;
    // The manager can exist without save data; "items" then stays an empty array.
    if (gm.saveData) {
      for (const KeyItem& item : gm.saveData->itemDatas) state["items"].push_back(item.keyId);
    }
  }
  if (RoomManager::HasInstance() && !RoomManager::Instance()->CurrentRoomId().empty()) {
    state["room"] = RoomManager::Instance()->CurrentRoomId();
  }
  // The replace handler substitutes invalid UTF-8 in a string; the default handler would throw
  // instead.
  return state.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string WebLocateJson(std::string_view path) {
  const GameObject* object = GameObject::Find(path);
  if (object == nullptr) return R"({"found":false})";
  const Vector3 screen = Camera::Main().WorldToScreenPoint(object->transform().position());
  // With a height of 1334, a point 1000 pixels above the bottom gets y = 334.
  const nlohmann::json at = {{"found", true},
                             {"x", screen.x},
                             {"y", static_cast<float>(Screen::height()) - screen.y}};
  return at.dump();
}

std::string WebHitsJson(float x, float y) {
  const Vector3 screen{x, static_cast<float>(Screen::height()) - y, 10.0f};
  const Vector3 world = Camera::Main().ScreenToWorldPoint(screen);
  nlohmann::json hits = nlohmann::json::array();
  for (const BoxCollider2D* hit : Physics2D::OverlapPointAll({world.x, world.y}, Layers::kAllLayers, -1)) {
    hits.push_back(PathOf(hit->gameObject()));
  }
  return hits.dump();
}

}  // namespace velmora
