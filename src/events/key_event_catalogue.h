#pragma once
// The key events that follow the common pattern, as rows (ke001, ke007 ... and the other events with steps
// of their own are code in KeyEvents).

#include <span>
#include <string_view>

#include "events/key_event_row.h"

namespace velmora {

std::span<const KeyEventRow> KeyEventCatalogue();
// The row with that id, or nullptr.
const KeyEventRow* FindKeyEventRow(std::string_view id);

}  // namespace velmora
