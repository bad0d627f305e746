#include "game/room_exceptions.h"

#include <array>

namespace velmora::RoomExceptions {

namespace {

// One exception. An object can have several rows if the event name tells them apart, as object032
// does with Event1 to Event6, each with its own flag.
struct Row {
  std::string_view objectId;
  std::string_view rect1;
  std::string_view rect2;      // a second rectangle the rule also applies in, or empty
  std::string_view eventName;  // the event object it must sit under, or empty for any
  Rule rule;
  // Empty where the rule needs no flag or reads fixed ones of its own in Visibility.
  std::string_view flag;
};

// In the order the rules are tried.
constexpr std::array kRows = std::to_array<Row>({
    {"object002", "bg_game01_03", "", "", Rule::kRaise, "ke001"},
    {"object132", "bg_game01_03", "", "", Rule::kHiddenOnce, "gimmick002"},  // the wall safe, shut
    {"object084", "bg_game01_04", "", "", Rule::kHiddenOnce, "ke006"},       // the vent cover
    {"object133", "bg_game03_01", "", "", Rule::kHiddenOnce, "gimmick004"},  // the spice box, shut
    {"object140", "bg_game03_02", "", "", Rule::kShownOnce, "ke017S"},       // the UV cabinet, lamp on
    {"object137", "bg_game02_01", "", "", Rule::kHiddenOnce, "ke039"},       // the card reader's rusted cover
    {"object138", "bg_game02_01", "", "", Rule::kHiddenOnce, "ke041"},       // the card reader's red lamp
    {"object135", "bg_game06_02", "", "", Rule::kHiddenOnce, "gimmick017"},  // the toy box, shut
    {"object139", "bg_game06_02", "", "", Rule::kHiddenOnce, "gimmick020"},  // the dresser tiles, out of order
    {"object136", "bg_game07_02", "", "", Rule::kHiddenOnce, "gimmick011"},  // the wall cabinet, shut
    {"object141", "bg_game07_02", "", "", Rule::kHiddenOnce, "ke025A"},      // the wall plate's screws
    {"object142", "bg_game07_02", "", "", Rule::kHiddenOnce, "ke025B"},
    {"object146", "bg_game07_02", "", "", Rule::kShownOnce, "ac013"},    // the plate off: the safe behind it
    {"object147", "bg_game07_02", "", "", Rule::kShownOnce, "ac015"},    // the safe's door slid open
    {"object020", "spare009", "", "", Rule::kHiddenOnce, "gimmick003"},
    {"object022", "bg_game01_05", "", "", Rule::kHiddenOnce, "gimmick003"},
    {"object014", "bg_game01_05", "", "", Rule::kHiddenOnce, "ke005"},
    {"object023", "bg_game01_05", "", "", Rule::kHiddenOnce, "ke007"},
    {"object032", "bg_game08_01", "", "Event1", Rule::kHiddenOnce, "ke008A"},
    {"object032", "bg_game08_01", "", "Event2", Rule::kHiddenOnce, "ke008B"},
    {"object032", "bg_game08_01", "", "Event3", Rule::kHiddenOnce, "ke008C"},
    {"object032", "bg_game08_01", "", "Event4", Rule::kHiddenOnce, "ke008D"},
    {"object032", "bg_game08_01", "", "Event5", Rule::kHiddenOnce, "ke008E"},
    {"object032", "bg_game08_01", "", "Event6", Rule::kHiddenOnce, "ke008F"},
    {"object031", "bg_game08_01", "", "", Rule::kShownOnce, "ke009A"},
    {"object030", "bg_game08_01", "", "", Rule::kShownOnce, "ke009B"},
    {"object029", "bg_game08_01", "", "", Rule::kShownOnce, "ke009C"},
    {"object028", "bg_game08_01", "", "", Rule::kShownOnce, "ke009D"},
    {"object027", "bg_game08_01", "", "", Rule::kShownOnce, "ke009E"},
    {"object026", "bg_game08_01", "", "", Rule::kShownOnce, "ke009F"},
    {"object025", "bg_game08_01", "", "", Rule::kShownOnce, "ke009G"},
    {"object024", "bg_game08_01", "", "", Rule::kAlwaysHidden, ""},
    {"object039", "bg_game08_01", "", "", Rule::kShownOnce, "ke009AS"},
    {"object038", "bg_game08_01", "", "", Rule::kShownOnce, "ke009BS"},
    {"object037", "bg_game08_01", "", "", Rule::kShownOnce, "ke009CS"},
    {"object036", "bg_game08_01", "", "", Rule::kShownOnce, "ke009DS"},
    {"object035", "bg_game08_01", "", "", Rule::kShownOnce, "ke009ES"},
    {"object034", "bg_game08_01", "", "", Rule::kShownOnce, "ke009FS"},
    {"object033", "bg_game08_01", "", "", Rule::kShownOnce, "ke009GS"},
    {"object047", "spare013", "bg_game03_02", "", Rule::kHiddenOnce, "ke012"},
    {"object055", "bg_game03_01", "", "", Rule::kHiddenOnce, "ke013"},
    {"object148", "bg_game03_01", "", "", Rule::kShownOnce, "ac006"},  // the wall cabinet, doors open
    {"object049", "spare014", "", "", Rule::kHiddenOnce, "ke013"},
    {"object054", "spare015", "bg_game03_01", "", Rule::kHiddenOnce, "ke016"},
    {"object145", "spare015", "", "", Rule::kShownOnce, "ke015"},  // the sink plug in the drain
    {"object056", "spare016", "", "", Rule::kShownOnce, "ke017S"},
    {"object057", "spare016", "", "", Rule::kHiddenOnce, "ke017S"},
    {"object058", "bg_game05_02", "", "", Rule::kHiddenOnce, "gimmick006"},
    {"object060", "bg_game05_02", "", "", Rule::kHiddenOnce, "gimmick007"},
    {"object059", "bg_game05_02", "", "", Rule::kHiddenOnce, "gimmick008"},
    {"object064", "spare019", "", "", Rule::kHiddenOnce, "ke019"},
    {"object065", "spare019", "", "", Rule::kHiddenOnce, "ke019"},
    {"object069", "spare021", "", "", Rule::kShownOnce, "ke020"},
    {"object143", "spare021", "", "", Rule::kShownOnce, "ke020"},  // the dancer turning, once the box is wound
    {"object070", "bg_game07_02", "", "", Rule::kHiddenOnce, "ke021"},
    {"object081", "bg_game07_02", "", "", Rule::kShownOnce, "ke022"},
    {"object082", "spare027", "", "", Rule::kHiddenOnce, "gimmick011"},
    {"object076", "spare025", "bg_game07_01", "", Rule::kHiddenOnce, "ke024"},
    {"object094", "bg_game04_01", "spare031", "", Rule::kShownOnce, "ke026S"},
    {"object097", "bg_game04_01", "", "", Rule::kHiddenOnce, "ke026S"},  // the lobby's darkness
    {"object144", "bg_game04_01a", "", "", Rule::kShownOnce, "ke026"},   // the light lever down
    {"object099", "spare034", "", "", Rule::kObject099, ""},
    {"object100", "spare034", "", "", Rule::kShownOnce, "ke029"},
    {"object101", "spare034", "bg_game04_02", "", Rule::kObject101, ""},
    {"object095", "spare032", "", "", Rule::kShownOnce, "ke030"},
    {"object134", "spare044", "", "", Rule::kHiddenOnce, "ke004S"},
    {"object128", "spare050", "bg_game06_02", "", Rule::kHiddenOnce, "ke040"},
    {"object131", "spare050", "bg_game06_02", "", Rule::kShownOnce, "ke040"},
    {"object116", "bg_game02_01", "", "", Rule::kHiddenOnce, "gimmick021"},
    // What object actions open stays open: the front goes with its touch point once the action has played.
    {"object005", "bg_game01_01", "", "", Rule::kOpenedOnce, "ac001"},        // the box under the bed
    {"object007", "bg_game01_02", "", "", Rule::kOpenedOnce, "ac002"},        // the cell's desk drawer
    {"object008", "bg_game01_03", "", "", Rule::kOpenedOnce, "ac003"},        // the toilet tank's lid
    {"object015", "spare005", "", "", Rule::kOpenedOnce, "ac004"},            // the vent cover, close up
    {"object043", "bg_game03_01", "", "", Rule::kOpenedOnce, "ac005"},        // the fridge door
    {"object050", "spare014", "", "", Rule::kOpenedOnce, "ac006"},            // the kitchen cabinet's doors, close up
    {"object044", "bg_game03_01", "", "", Rule::kOpenedOnce, "ac007"},        // the kitchen drawer
    {"object045", "bg_game03_02", "", "", Rule::kOpenedOnce, "ac008"},        // the incubator's door
    {"object067", "bg_game05_01", "", "", Rule::kOpenedOnce, "ac009"},        // the music room's drawer
    {"object073", "bg_game05_02", "", "", Rule::kOpenedOnce, "ac010"},        // the study's desk drawer
    {"object072", "bg_game05_02", "", "", Rule::kOpenedOnce, "ac011"},        // the study's chest
    {"object074", "bg_game05_02", "", "", Rule::kOpenedOnce, "ac012"},        // the study's closet
    {"object089", "spare026", "", "", Rule::kOpenedOnce, "ac013"},            // the bathroom wall plate
    {"object083", "bg_game07_01", "", "", Rule::kOpenedOnce, "ac014"},        // the laundry locker
    {"object086", "bg_game07_01", "", "", Rule::kOpenedOnce, "ac016"},        // the laundry manhole cover
    {"object098", "bg_game04_01", "", "", Rule::kOpenedOnce, "ac017"},        // the lobby cabinet
    {"object102", "bg_game04_01", "", "", Rule::kOpenedOnce, "ac018"},        // the lobby's small box
    {"object105", "bg_game04_02", "", "", Rule::kOpenedOnce, "ac019"},        // the soil sack, moved aside
    {"object108", "spare034", "", "", Rule::kOpenedOnce, "ac020"},            // the heaved soil in the flower pot
    {"object129", "bg_game06_02", "", "", Rule::kOpenedOnce, "ac021"},        // the dresser's small drawer
    {"object061", "bg_game06_01", "", "", Rule::kOpenedOnce, "ac022"},        // the toy chest
    {"object130", "bg_game06_02", "", "", Rule::kOpenedOnce, "ac023"},        // the dresser
    {"object092", "bg_game06_02", "", "", Rule::kOpenedOnce, "ac024"},        // the jewelry box
    {"object078", "bg_game06_01", "", "", Rule::kOpenedOnce, "ac025"},        // the playroom cabinet
    {"object122", "bg_game02_03", "", "", Rule::kOpenedOnce, "ac026"},        // the gallery safe
    {"object125", "bg_game02_02", "", "", Rule::kOpenedOnce, "ac027"},        // the library desk drawer
    {"object120", "bg_game02_03", "", "", Rule::kOpenedOnce, "ac028"},        // the gallery button box
    {"object126", "bg_game02_02", "", "", Rule::kOpenedOnce, "ac029"},        // the bookshelf compartment
    {"object123", "bg_game02_03", "", "", Rule::kOpenedOnce, "ac030"},        // the gallery floor tile
    {"object090", "spare026", "", "", Rule::kSlidOnce, "ac015"},                // the wall safe's door
});

}  // namespace

// Returns the first row whose id, rectangle and event object all fit. For example, object047
// matches in spare013 and in bg_game03_02, and in any other rectangle it has no exception.
std::optional<Match> Find(std::string_view objectId, std::string_view rectName, std::string_view eventObjectName) {
  for (const Row& row : kRows) {
    if (row.objectId != objectId) continue;
    // The test for an empty rect2 keeps an empty rectangle name from matching rows that have no
    // second rectangle.
    if (rectName != row.rect1 && (row.rect2.empty() || rectName != row.rect2)) continue;
    if (!row.eventName.empty() && row.eventName != eventObjectName) continue;
    // The flag is a view of a string literal in the table, so the match may be kept for as long as
    // the program runs.
    return Match{row.rule, row.flag};
  }
  return std::nullopt;
}

std::optional<bool> Visibility(const Match& match, const FlagLookup& flag) {
  switch (match.rule) {
    case Rule::kRaise:
    case Rule::kSlidOnce: return std::nullopt;
    case Rule::kOpenedOnce:
    case Rule::kHiddenOnce: return !flag(std::string(match.flag));
    case Rule::kShownOnce: return flag(std::string(match.flag));
    case Rule::kAlwaysHidden: return false;
    case Rule::kObject099: {
      const bool ke028 = flag("ke028");
      const bool ke029 = flag("ke029");
      return ke028 && !ke029;
    }
    case Rule::kObject101: return flag("ke028") && flag("ke029");
  }
  return std::nullopt;
}

}  // namespace velmora::RoomExceptions
