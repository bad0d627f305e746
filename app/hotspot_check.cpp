#include "hotspot_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "data/touch_event.h"
#include "game/game_manager.h"
#include "game/room_manager.h"
#include "platform/box_collider2d.h"
#include "platform/game_object.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/transform.h"

namespace velmora {

namespace {

constexpr int kSamplesAcross = 32;     // per picture side: enough for a lid a few pixels high in a room
constexpr std::uint8_t kOpaque = 128;  // pixels at least half covering what is below count as drawn

bool TouchLayer(int layer) { return layer >= Layers::MainRoom && layer <= Layers::GimmickPopup; }

enum class Kind { Listed, Control };

struct Thing {
  const GameObject* object = nullptr;
  Kind kind = Kind::Listed;
  std::vector<const DrawCommand*> pictures;
};

// What a tap on this picture is meant for: the nearest touch event list above it; else a puzzle control that
// answers by a collider of its own. (Parts that only show a state, a shut safe or a vent cover, belong to the
// touch area drawn beneath them and are not measured.)
std::optional<Thing> ThingOf(const GameObject& source) {
  if (const TouchEvent* touch = source.GetComponentInParent<TouchEvent>())
    return Thing{touch->gameObject(), Kind::Listed, {}};
  if (source.layer() == Layers::GimmickPopup && source.GetComponent<BoxCollider2D>() != nullptr)
    return Thing{&source, Kind::Control, {}};
  return std::nullopt;
}

std::vector<Thing> DrawnThings(const DrawList& list) {
  std::vector<Thing> things;
  for (const DrawCommand& command : list) {
    if (command.type != DrawCommandType::Sprite || !command.sprite || command.source == nullptr) continue;
    const std::optional<Thing> thing = ThingOf(*command.source);
    if (!thing || !TouchLayer(thing->object->layer())) continue;
    auto found = std::find_if(things.begin(), things.end(), [&](const Thing& t) { return t.object == thing->object; });
    if (found == things.end()) found = things.insert(things.end(), *thing);
    found->pictures.push_back(&command);
  }
  return things;
}

// The colliders whose taps reach this thing's list (or the control itself).
std::vector<const BoxCollider2D*> HotspotsOf(const GameObject& thing) {
  const bool byList = thing.GetComponent<TouchEvent>() != nullptr;
  std::vector<const BoxCollider2D*> hotspots;
  for (const BoxCollider2D* collider : thing.GetComponentsInChildren<BoxCollider2D>()) {
    if (!collider->enabled()) continue;
    const GameObject* owner = collider->gameObject();
    if (owner == nullptr) continue;
    const TouchEvent* list = owner->GetComponentInParent<TouchEvent>();
    const GameObject* reached = byList ? (list != nullptr ? list->gameObject() : nullptr) : owner;
    if (reached != &thing) continue;
    hotspots.push_back(collider);
  }
  return hotspots;
}

// Every touch area on `layer` in hierarchy order (later is in front), and whether its list has a picture of its
// own: a bare area in front of a picture answers for it (the close button over an enlarged page).
struct TouchArea {
  std::size_t place = 0;
  bool pictured = false;
  const BoxCollider2D* collider = nullptr;
};

std::vector<TouchArea> TouchAreas(const std::vector<Thing>& things, int layer,
                                  std::map<const GameObject*, std::size_t>& order) {
  std::vector<TouchArea> areas;
  for (const char* rootName : {"Rooms", "PopupCanvas"}) {
    const GameObject* root = GameObject::Find(rootName);
    if (root == nullptr) continue;
    for (const TouchEvent* touch : root->GetComponentsInChildren<TouchEvent>()) {
      const GameObject* owner = touch->gameObject();
      const std::size_t place = order.size();
      order.emplace(owner, place);
      if (owner->layer() != layer) continue;
      const bool pictured =
          std::any_of(things.begin(), things.end(), [&](const Thing& t) { return t.object == owner; });
      for (const BoxCollider2D* hotspot : HotspotsOf(*owner)) areas.push_back({place, pictured, hotspot});
    }
  }
  return areas;
}

// The colliders that answer a tap on the thing's drawing.
std::vector<const BoxCollider2D*> AnsweringHotspots(const Thing& thing, const std::vector<TouchArea>& areas,
                                                    const std::map<const GameObject*, std::size_t>& order) {
  std::vector<const BoxCollider2D*> hotspots = HotspotsOf(*thing.object);
  if (thing.kind == Kind::Control) return hotspots;
  const auto place = order.find(thing.object);
  for (const TouchArea& area : areas)
    if (place != order.end() && area.place > place->second && !area.pictured) hotspots.push_back(area.collider);
  return hotspots;
}

bool Shown(const Ref<GameObject>& object) { return static_cast<bool>(object) && object->activeInHierarchy(); }

// The layer that takes the taps, as the game's touch walk has it: none under a full-screen page (the title, a
// story, an ending, the menu, the hints); the puzzle, item close-up or close-up shown, in that order; else the
// sub room or the room.
int FrontLayer() {
  if (const GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr) {
    for (const Ref<GameObject>* page :
         {&game->topView, &game->StoryDialog, &game->EndingDialog, &game->MenuDialog, &game->HintDialog})
      if (Shown(*page)) return -1;
    if (Shown(game->popupDialog3)) return Layers::GimmickPopup;
    if (Shown(game->popupDialog1)) return Layers::ItemPopup;
    if (Shown(game->popupDialog2)) return Layers::SparePopup;
  }
  const RoomManager* rooms = RoomManager::HasInstance() ? RoomManager::Instance() : nullptr;
  const bool subRoom = rooms != nullptr && rooms->CurrentRoomItem && rooms->CurrentRoomItem->subRoomFlag;
  return subRoom ? Layers::SubRoom : Layers::MainRoom;
}

// Where a collider lies, to the design pixel, so a moved or resized hotspot makes another view.
std::string Corners(const BoxCollider2D& collider) {
  const Rect r = collider.LocalRect();
  const Transform& transform = collider.gameObject()->transform();
  std::string text;
  for (const Vector3 corner : {transform.TransformPoint({r.x, r.y, 0.0f}),
                               transform.TransformPoint({r.x + r.width, r.y + r.height, 0.0f})})
    for (const float v : {corner.x, corner.y}) text += std::to_string(std::lround(v * Design::kPixelsPerUnit)) + ",";
  return text;
}

std::string Percent(float share) {
  char text[16];
  std::snprintf(text, sizeof text, "%.0f%%", share * 100.0f);
  return text;
}

}  // namespace

std::optional<std::string> HotspotCheck::CheckIfChanged() {
  BuildDrawList(drawList_);
  const std::vector<Thing> things = DrawnThings(drawList_);
  const int front = FrontLayer();
  std::string view = std::to_string(front);
  for (const Thing& thing : things) {
    if (thing.object->layer() != front) continue;
    view += "|" + thing.object->path();
    for (const BoxCollider2D* hotspot : HotspotsOf(*thing.object)) view += " " + Corners(*hotspot);
  }
  if (view == lastView_) return std::nullopt;
  lastView_ = view;
  return Check();
}

std::optional<std::string> HotspotCheck::Check() {
  BuildDrawList(drawList_);
  const std::vector<Thing> things = DrawnThings(drawList_);
  const int front = FrontLayer();
  std::map<const GameObject*, std::size_t> order;
  const std::vector<TouchArea> areas = TouchAreas(things, front, order);
  std::string misses;
  for (const Thing& thing : things) {
    if (thing.object->layer() != front) continue;
    const std::vector<const BoxCollider2D*> hotspots = AnsweringHotspots(thing, areas, order);
    int drawn = 0;
    int answering = 0;
    bool fading = false;
    for (const DrawCommand* picture : thing.pictures) {
      if (picture->color.a < 0.99f) fading = true;
      const PictureAlpha* alpha = AlphaOf(*picture->sprite);
      if (alpha == nullptr || alpha->width == 0 || alpha->height == 0) continue;
      const Quad& c = picture->corners;  // lower left, lower right, upper right, upper left
      for (int row = 0; row < kSamplesAcross; ++row) {
        const float down = (static_cast<float>(row) + 0.5f) / kSamplesAcross;
        const int y = std::min(alpha->height - 1, static_cast<int>(down * static_cast<float>(alpha->height)));
        for (int column = 0; column < kSamplesAcross; ++column) {
          const float across = (static_cast<float>(column) + 0.5f) / kSamplesAcross;
          const int x = std::min(alpha->width - 1, static_cast<int>(across * static_cast<float>(alpha->width)));
          if (alpha->At(x, y) < kOpaque) continue;
          ++drawn;
          const Vector2 point = c[0] + (c[1] - c[0]) * across + (c[3] - c[0]) * (1.0f - down);
          if (std::any_of(hotspots.begin(), hotspots.end(),
                          [&](const BoxCollider2D* hotspot) { return hotspot->OverlapPoint(point); }))
            ++answering;
        }
      }
    }
    if (drawn == 0 || fading) continue;  // a picture still fading in or out has not settled
    const float share = static_cast<float>(answering) / static_cast<float>(drawn);
    Debug::Log("Hotspot check: " + thing.object->path() + " answers on " + Percent(share) + " of its drawing");
    if (share >= kMinCoverage) continue;
    misses += (misses.empty() ? "" : "; ") + thing.object->path() + " answers a tap on " + Percent(share) +
              " of its drawing";
  }
  if (misses.empty()) return std::nullopt;
  return "hotspots smaller than their drawings (at least " + Percent(kMinCoverage) + " must answer): " + misses;
}

std::vector<Quad> HotspotCheck::FrontHotspots() {
  DrawList list;
  BuildDrawList(list);
  const std::vector<Thing> things = DrawnThings(list);
  std::map<const GameObject*, std::size_t> order;
  std::vector<Quad> corners;
  for (const TouchArea& area : TouchAreas(things, FrontLayer(), order)) {
    const Rect r = area.collider->LocalRect();
    const Transform& transform = area.collider->gameObject()->transform();
    Quad quad;
    const Vector2 local[4] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    for (std::size_t i = 0; i < 4; ++i) {
      const Vector3 world = transform.TransformPoint({local[i].x, local[i].y, 0.0f});
      quad[i] = {world.x, world.y};
    }
    corners.push_back(quad);
  }
  return corners;
}

const PictureAlpha* HotspotCheck::AlphaOf(const Sprite& sprite) {
  auto found = alphas_.find(sprite.textureId);
  if (found == alphas_.end()) {
    std::optional<PictureAlpha> decoded = DecodePictureAlpha(sprite);
    found = alphas_.emplace(sprite.textureId, std::make_unique<PictureAlpha>(decoded.value_or(PictureAlpha{}))).first;
  }
  return found->second.get();
}

}  // namespace velmora
