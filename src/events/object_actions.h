#pragma once
// Object actions: a drawer, lid or door that opens when touched (ac001 ... ac030), kept as an action item in
// the game manager's list while the player stays in the room, so that what lies inside becomes touchable.
// Positions are kept in world coordinates throughout.

#include <optional>
#include <string>
#include <string_view>

#include "data/event_item.h"
#include "events/key_event_host.h"

namespace velmora {

class ObjectActions {
 public:
  static constexpr float kSlideDistance = 1.0f;  // ac015 moves its object this far to the left

  explicit ObjectActions(KeyEventHost& host) : host_(host) {}

  // The action's sound, or none when the id is not one of the 30 actions.
  static std::optional<std::string_view> ActionSound(std::string_view actionId);

  // True when an action item was (re)created.
  bool ObjectActionPlay(const EventItem& thisEventItem, GameObject* actionObjectTransform,
                        GameObject* actionColliderTransform);
  // Ends the newest action item with that code.
  void RemoveActionItemFromId(const std::string& actionId);

 private:
  void EndItem(const ActionItem& item);
  bool IsBusy(const GameObject& object) const;

  KeyEventHost& host_;
};

}  // namespace velmora
