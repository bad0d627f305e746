/*
 * Keeps callbacks grouped in one entry per event kind and runs those of the kind that arrives.
 */
#include "platform/event_trigger.h"

#include <algorithm>

namespace velmora {

void EventTrigger::AddListener(EventTriggerType type, Callback callback) {
  if (!callback) return;
  auto entry = std::find_if(triggers.begin(), triggers.end(), [&](const Entry& e) { return e.eventID == type; });
  if (entry == triggers.end()) {
    triggers.push_back(Entry{type, {}});
    // push_back may reallocate the vector and invalidate entry, so it is taken again from the new
    // end.
    entry = triggers.end() - 1;
  }
  entry->callback.push_back(std::move(callback));
}

bool EventTrigger::HandlesPointerEvent(PointerEventType type) const {
  // An entry whose callback list is empty doesn't count, so that kind still goes on to the parent.
  return std::any_of(triggers.begin(), triggers.end(),
                     [&](const Entry& e) { return e.eventID == type && !e.callback.empty(); });
}

void EventTrigger::Run(PointerEventType type, const PointerEventData& event) {
  // Callbacks may add entries: copy the ones present now, so no iterator is left dangling.
  std::vector<Callback> current;
  for (const Entry& entry : triggers)
    if (entry.eventID == type) current.insert(current.end(), entry.callback.begin(), entry.callback.end());
  for (const Callback& callback : current) callback(event);
}

}  // namespace velmora
