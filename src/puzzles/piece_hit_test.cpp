/*
 * Turns raw pointer presses into piece names for panels without buttons. A panel hooks its handler
 * up once through the event trigger, and the handler then passes each event to the lookup, which
 * converts screen to world coordinates before asking the physics layer.
 */
#include "puzzles/piece_hit_test.h"

#include <utility>

#include "platform/box_collider2d.h"
#include "platform/camera.h"
#include "platform/event_trigger.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/physics2d.h"

namespace velmora {

void RegisterPointerDown(GameObject& panel, std::function<void(const PointerEventData&)> handler) {
  auto* trigger = panel.GetComponent<EventTrigger>();
  if (trigger == nullptr) {
    Debug::LogWarning(panel.path() + ": the puzzle panel has no EventTrigger; one is added");
    trigger = panel.AddComponent<EventTrigger>();
  }
  trigger->AddListener(EventTriggerType::PointerDown, std::move(handler));
}

std::string HitPieceName(const PointerEventData& event) {
  const Vector3 world = Camera::Main().ScreenToWorldPoint({event.position.x, event.position.y, 0.0f});
  const auto hits = Physics2D::OverlapPointAll({world.x, world.y}, Layers::GetMask("GimmickPopup"), 1);
  // An empty string means no hit, so callers test for it before comparing names.
  if (hits.empty() || hits.front()->gameObject() == nullptr) return {};
  return hits.front()->gameObject()->name();
}

}  // namespace velmora
