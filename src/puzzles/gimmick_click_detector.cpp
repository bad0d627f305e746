/*
 * Registers log-only listeners on the EventTrigger of its own object; the lambdas capture nothing,
 * so they do not depend on this component staying alive.
 */
#include "puzzles/gimmick_click_detector.h"

#include "platform/event_trigger.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace velmora {

void GimmickClickDetector::Start() {
  auto* trigger = gameObject()->GetComponent<EventTrigger>();
  // The trigger is looked up only here, so it must be on the object before Start runs.
  if (trigger == nullptr) {
    Debug::LogWarning(gameObject()->path() + ": GimmickClickDetector needs an EventTrigger; it logs nothing");
    return;
  }
  trigger->AddListener(EventTriggerType::Drag, [](const PointerEventData&) {
    Debug::Log("<color=red>GimmickClickDetector:OnDrag</color>");
  });
  trigger->AddListener(EventTriggerType::EndDrag, [](const PointerEventData&) {
    Debug::Log("<color=red>GimmickClickDetector:OnEndDrag</color>");
  });
  trigger->AddListener(EventTriggerType::PointerDown, [](const PointerEventData&) {
    Debug::Log("<color=red>GimmickClickDetector:OnPointerDown</color>");
  });
}

}  // namespace velmora
