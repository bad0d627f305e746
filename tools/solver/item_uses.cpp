#include "item_uses.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "events/key_event_catalogue.h"

namespace velmora::solver {

namespace {

// The flag a use is kept by, unless nothing reads it again (then the progress leaves it out).
int KeptFlag(Rules& rules, const std::string& name) {
  const int flag = rules.names().Find(name);
  return flag >= 0 && !rules.IsInertFlag(flag) ? flag : -1;
}

void AddEntryUses(Rules& rules, std::vector<ItemUse>& uses) {
  const auto& hotspots = rules.model().hotspots;
  for (std::size_t h = 0; h < hotspots.size(); ++h)
    for (const EventItem& entry : hotspots[h].entries) {
      if (entry.eventType == EventType::KEY_EVENT) {
        const KeyEventRow* row = FindKeyEventRow(entry.eventId);
        if (row == nullptr || row->requiredItem.empty()) continue;
        const int flag = KeptFlag(rules, entry.eventId);
        uses.push_back({std::string(row->requiredItem), "use " + entry.eventId, flag, {"use " + entry.eventId}, flag >= 0});
      } else if (!entry.eventRequirementId.empty() && entry.eventType == EventType::GET_ITEM) {
        uses.push_back({entry.eventRequirementId, "take " + entry.eventId,
                        KeptFlag(rules, rules.TakenMark(static_cast<int>(h))), {"take " + entry.eventId}});
      } else if (!entry.eventRequirementId.empty() && entry.eventType == EventType::LOOK_GIMMICK) {
        uses.push_back({entry.eventRequirementId, "solve " + entry.eventId, KeptFlag(rules, entry.eventId),
                        {"solve " + entry.eventId}});
      }
    }
}

// Each part of a product: combining it with the other part, in either close-up.
void AddCombinations(Rules& rules, std::vector<ItemUse>& uses) {
  for (const auto& [product, record] : rules.model().items) {
    if (record.materials.size() != 2) continue;
    const std::string& a = record.materials[0];
    const std::string& b = record.materials[1];
    const auto partOf = [&](const std::string& part) {
      const ItemRecord* item = rules.model().Item(part);
      return item != nullptr && std::find(item->synthesis.begin(), item->synthesis.end(), product) != item->synthesis.end();
    };
    if (!partOf(a) || !partOf(b)) continue;  // taken apart only
    const std::vector<std::string> moves{"combine " + a + " " + b, "combine " + b + " " + a};
    uses.push_back({a, "combining " + product + " with " + b, -1, moves});
    if (b != a) uses.push_back({b, "combining " + product + " with " + a, -1, moves});
  }
}

}  // namespace

std::vector<ItemUse> ItemUses(Rules& rules) {
  std::vector<ItemUse> uses;
  AddEntryUses(rules, uses);
  AddCombinations(rules, uses);
  // An object may carry the same entry twice (one per state of its close-up): one use each.
  std::set<std::tuple<std::string, std::string>> seen;
  std::erase_if(uses, [&](const ItemUse& use) { return !seen.insert({use.item, use.use}).second; });
  std::erase_if(uses, [&](const ItemUse& use) { return rules.ItemIndex(use.item) < 0; });
  return uses;
}

}  // namespace velmora::solver
