/*
 * Builds a component's event list from template JSON and registers the type name that leads there.
 * The registered factory adds the component and has ReadFields keep the readable entries and queue
 * a lookup for each linked object. Those lookups finish later and write into the list by position,
 * so entries must not be removed or reordered before the template is built.
 */
#include "data/touch_event.h"

#include <cstddef>
#include <string>

#include "data/event_item_json.h"
#include "platform/component_registry.h"
#include "platform/template_context.h"

namespace velmora {
namespace {

// Turns a link number into the member to fill, so one loop can serve all three fields. Its order
// must match kEventLinkedObjectKeys, since the same number picks both the JSON key and the field.
Ref<GameObject> EventItem::*LinkedObjectField(std::size_t which) {
  switch (which) {
    case 0: return &EventItem::eventLinkedObject1;
    case 1: return &EventItem::eventLinkedObject2;
    default: return &EventItem::eventLinkedObject3;
  }
}

}  // namespace

void TouchEvent::ReadFields(const nlohmann::json& fields, TemplateContext& context) {
  // Cleared before the key is looked up, so fields without "eventItemList" leave the component
  // with no events.
  eventItemList.clear();
  const auto list = fields.find("eventItemList");
  if (list == fields.end()) return;
  if (!list->is_array()) {
    context.Warn("\"eventItemList\" should be a list of event entries; no events loaded.");
    return;
  }
  for (std::size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& entry = (*list)[i];
    const std::string place = "eventItemList[" + std::to_string(i) + "]: ";
    auto item = ReadEventItemFields(entry, [&](const std::string& message) { context.Warn(place + message); });
    if (!item) continue;
    // Counts kept entries, unlike `i`: if entry 0 is rejected, entry 1 is stored at position 0,
    // while its warnings still say "eventItemList[1]".
    const std::size_t position = eventItemList.size();
    eventItemList.push_back(std::move(*item));
    for (std::size_t link = 0; link < kEventLinkedObjectKeys.size(); ++link) {
      const auto path = entry.find(kEventLinkedObjectKeys[link]);
      // No object, as an unset reference: an empty path would otherwise name the template root.
      if (path == entry.end() || path->is_null() || (path->is_string() && path->get_ref<const std::string&>().empty())) {
        continue;
      }
      // Resolved once the whole template is built; by index, because the list may still grow.
      context.ReadObject(entry, kEventLinkedObjectKeys[link], [this, position, link](GameObject& object) {
        eventItemList[position].*LinkedObjectField(link) = Ref<GameObject>(&object);
      });
    }
  }
}

void RegisterDataComponents() {
  ComponentRegistry::Register("TouchEvent", [](GameObject& object, const nlohmann::json& fields,
                                               TemplateContext& context) -> Component* {
    auto* touchEvent = object.AddComponent<TouchEvent>();
    touchEvent->ReadFields(fields, context);
    return touchEvent;
  });
}

}  // namespace velmora
