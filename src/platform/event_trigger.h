#pragma once
// EventTrigger: lists of callbacks per pointer event kind (pointer down, up, click, begin drag, drag, end
// drag), run in the order they were added. It takes only the kinds it has entries for; the others go on to
// the objects above it.

#include <functional>
#include <vector>

#include "platform/event_system.h"

namespace velmora {

using EventTriggerType = PointerEventType;

class EventTrigger : public PointerEventHandler {
 public:
  using Callback = std::function<void(const PointerEventData&)>;
  struct Entry {
    EventTriggerType eventID = EventTriggerType::PointerDown;
    std::vector<Callback> callback;
  };

  std::vector<Entry> triggers;

  // Adds a callback to the entry of that kind (made when missing).
  void AddListener(EventTriggerType type, Callback callback);

  bool HandlesPointerEvent(PointerEventType type) const override;
  void OnPointerDown(const PointerEventData& event) override { Run(PointerEventType::PointerDown, event); }
  void OnPointerUp(const PointerEventData& event) override { Run(PointerEventType::PointerUp, event); }
  void OnPointerClick(const PointerEventData& event) override { Run(PointerEventType::PointerClick, event); }
  void OnBeginDrag(const PointerEventData& event) override { Run(PointerEventType::BeginDrag, event); }
  void OnDrag(const PointerEventData& event) override { Run(PointerEventType::Drag, event); }
  void OnEndDrag(const PointerEventData& event) override { Run(PointerEventType::EndDrag, event); }

 private:
  void Run(PointerEventType type, const PointerEventData& event);
};

}  // namespace velmora
