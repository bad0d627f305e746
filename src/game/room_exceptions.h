#pragma once
// The fixed exceptions of the room refresh: certain objects in certain rooms or close-ups are faded in or
// out (they stay in place and touchable) by game flags, one is always hidden and one panel is raised; the
// fronts that object actions open (drawers, doors, lids, covers) stay open once their action has played.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velmora::RoomExceptions {

enum class Rule {
  kRaise,         // object and its "TouchPoint" one unit higher once the flag is set
  kHiddenOnce,    // hidden once the flag is set
  kShownOnce,     // shown once the flag is set, hidden while it is not
  kAlwaysHidden,
  kObject099,     // hidden when ke028 and ke029 are both set; otherwise shown once ke028 is set
  kObject101,     // hidden while ke028 is not set; otherwise shown once ke029 is set
  kOpenedOnce,    // an action's front: hidden with its "TouchPoint" once the action's flag is set
  kSlidOnce,      // an action's sliding door: object and "TouchPoint" one unit to the left once the flag is set
};

struct Match {
  Rule rule;
  std::string_view flag;  // empty for rules that name their own flags
};

using FlagLookup = std::function<bool(const std::string&)>;

// The first rule for the object id (no project prefix), the picture rectangle's name and the name of the
// event object holding the object; none when the object has no exception.
std::optional<Match> Find(std::string_view objectId, std::string_view rectName, std::string_view eventObjectName);

// Whether the rule shows the object (opacity 1) or hides it (opacity 0); none for the raise and the slide.
std::optional<bool> Visibility(const Match& match, const FlagLookup& flag);

}  // namespace velmora::RoomExceptions
