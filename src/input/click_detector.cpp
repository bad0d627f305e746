/*
 * At Start, finds the event trigger on the object in ClickImage and attaches a click listener that
 * captures nothing; when the object or its trigger is absent, it warns and attaches no listener.
 */
#include "input/click_detector.h"

#include "platform/event_trigger.h"
#include "platform/game_object.h"
#include "platform/log.h"

namespace velmora {

void ClickDetector::Start() {
  GameObject* image = ClickImage.Get();
  EventTrigger* trigger = image != nullptr ? image->GetComponent<EventTrigger>() : nullptr;
  if (trigger == nullptr) {
    Debug::LogWarning("ClickDetector on " + gameObject()->path() + ": ClickImage has no event trigger");
    return;
  }
  trigger->AddListener(EventTriggerType::PointerClick,
                       [](const PointerEventData&) { Debug::Log("ClickDetector:OnClickItem"); });
}

}  // namespace velmora
