#pragma once
// One entry of a touchable object's TouchEvent list: what touching does, with which ids and objects.
// Fields marked "authoring only" are carried for content authors; no game behaviour reads them.

#include <string>
#include <vector>

#include "data/event_type.h"
#include "platform/game_object.h"
#include "platform/ref.h"

namespace velmora {

struct EventItem {
  EventType eventType = EventType::EVENT_NULL;
  // The main id (item, room, spare, gimmick, message or key event, by type). Once the game data holds
  // this id as true the entry counts as done and is skipped.
  std::string eventId;
  std::string eventIdSuffix;       // state suffix for picture changes
  std::string eventRequirementId;  // item that must be selected or shown
  std::string eventLockId;         // authoring only
  std::vector<std::string> eventLockIdList;  // ids that must all be satisfied before the entry runs
  bool eventChecked = false;                 // authoring only
  std::string eventSeName;                   // authoring only
  int eventMessageType = 0;                  // authoring only
  std::vector<std::string> eventMessageList;    // authoring only
  std::vector<std::string> eventMessageListEN;  // authoring only
  Ref<GameObject> eventLinkedObject1;  // objects that key events and puzzles act on
  Ref<GameObject> eventLinkedObject2;
  Ref<GameObject> eventLinkedObject3;  // authoring only
};

}  // namespace velmora
