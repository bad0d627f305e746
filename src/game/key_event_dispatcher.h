#pragma once
// The scripted key events and object actions, implemented above the game folder and plugged into the game
// manager by the scene wiring.

#include <string>

#include "data/event_item.h"
#include "platform/game_object.h"

namespace velmora {

class KeyEventDispatcher {
 public:
  virtual ~KeyEventDispatcher() = default;
  // False when a handler carried the event out; true when the id is unknown or the handler declined, so
  // the touch goes on to the next object.
  virtual bool CallKeyEvent(const EventItem& thisEventItem, GameObject* objectTransform) = 0;
  // True when an action item was (re)created.
  virtual bool ObjectActionPlay(const EventItem& thisEventItem, GameObject* actionObjectTransform,
                                GameObject* actionColliderTransform) = 0;
  // Ends the newest action item with that code.
  virtual void RemoveActionItemFromId(const std::string& actionId) = 0;
  // True for a key event that still answers a tap once it is done (a switch that clicks, a line that
  // says how things stand): the touch walk runs it for that instead of passing over it.
  virtual bool AnswersWhenDone(const std::string& /*keyEventId*/) const { return false; }
};

}  // namespace velmora
