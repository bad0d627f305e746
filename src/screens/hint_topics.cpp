#include "screens/hint_topics.h"

namespace velmora {

namespace {

HintTopicStep Flag(std::string_view flag) { return {flag, {}}; }
HintTopicStep FlagOrHeld(std::string_view flag, std::string_view item) { return {flag, item}; }
HintTopicStep Held(std::string_view item) { return {{}, item}; }

// The last step each topic's answer names, by hint id.
std::vector<HintTopic> BuildTopics() {
  return {
      {"hint001", {Flag("ke002")}},                                   // the fetter off
      {"hint002", {FlagOrHeld("ke008E", "item013")}},                 // Barcode Tag E out of the vent
      {"hint003", {Flag("ke007")}},                                   // the elevator called
      {"hint004", {Flag("ke008")}},                                   // every tag read
      {"hint005", {Flag("ke014")}},                                   // the lab door open
      {"hint006", {FlagOrHeld("ke018", "item021")}},                  // the small brass key from the cabinet
      {"hint007", {FlagOrHeld("ke008C", "item020")}},                 // Barcode Tag C from the balloon
      {"hint008", {Flag("ke019"), Flag("gimmick010"), Flag("ke020")}},  // fuse, portrait, music box wound
      {"hint009", {Flag("gimmick009"), FlagOrHeld("ke008A", "item024")}},  // the closet, and Tag A
      {"hint010", {FlagOrHeld("ke023", "item027")}},                  // the locker key off the shelf
      {"hint011", {FlagOrHeld("ke008D", "item033")}},                 // Barcode Tag D behind the sock
      {"hint012", {Flag("ke030")}},                                   // the greenhouse door open
      {"hint013", {FlagOrHeld("ke008F", "item039")}},                 // Barcode Tag F from the gap
      {"hint014", {Flag("ke033")}},                                   // the library door open
      {"hint015", {FlagOrHeld("ke008B", "item042")}},                 // Barcode Tag B from the bookshelf
      {"hint016", {FlagOrHeld("ke041", "item050"), FlagOrHeld("gimmick021", "item052")}},  // key card, name tag
      {"hint017", {Flag("ke041"), Flag("gimmick021")}},               // the card reader and the code panel
      {"hint018", {Held("item032"), Held("item051"), Held("item045")}},  // locket, family photo, tin box
  };
}

}  // namespace

std::span<const HintTopic> HintTopics() {
  static const std::vector<HintTopic> topics = BuildTopics();
  return topics;
}

bool IsHintTopicSolved(std::string_view hintId, const GameFlagQuery& flag, const GameFlagQuery& holds) {
  for (const HintTopic& topic : HintTopics()) {
    if (topic.hintId != hintId) continue;
    for (const HintTopicStep& step : topic.steps) {
      const bool byFlag = !step.flag.empty() && flag && flag(std::string(step.flag));
      const bool byItem = !step.heldItem.empty() && holds && holds(std::string(step.heldItem));
      if (!byFlag && !byItem) return false;
    }
    return !topic.steps.empty();
  }
  return false;
}

}  // namespace velmora
