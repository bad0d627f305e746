#pragma once
// The touch events of a touchable scene object: its ordered EventItem list, authored in templates.
// The touch handling walks the list in order; see "TouchEvent" in docs/CONTRACTS.md for the JSON.

#include <nlohmann/json.hpp>
#include <vector>

#include "data/event_item.h"
#include "platform/component.h"

namespace velmora {

class TemplateContext;

class TouchEvent : public Component {
 public:
  std::vector<EventItem> eventItemList;

  // Fills eventItemList from the component's JSON ("eventItemList": [entries]). Bad entries are
  // warned about through the context (with the template and object path) and skipped; the rest load.
  void ReadFields(const nlohmann::json& fields, TemplateContext& context);
};

// Registers the game data's template components ("TouchEvent"). Call before loading templates;
// calling it again is harmless.
void RegisterDataComponents();

}  // namespace velmora
