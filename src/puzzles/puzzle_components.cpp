/*
 * Connects template fields to the puzzle components. Each registration gives the registry a name,
 * a component type and, except for GimmickClickDetector, a reader that copies JSON fields into the
 * component. Readers warn about fields they do not know, then read the ones they do; a refused
 * value produces a warning and leaves the component's own default in place. Puzzles of one family
 * share a function template, while those with fields of their own have a separate function.
 * Readers run when the registry calls them, so whatever they need from registration is captured by
 * value.
 */
#include "puzzles/puzzle_components.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component_registry.h"
#include "puzzles/flashing_clue_display.h"
#include "puzzles/gimmick_click_detector.h"
#include "puzzles/picture_dials.h"
#include "puzzles/pouring_counters.h"
#include "puzzles/press_order.h"
#include "puzzles/sliding_columns.h"
#include "puzzles/switch_panels.h"
#include "puzzles/text_dials.h"
#include "puzzles/tile_swap.h"

namespace velmora {

namespace {

using nlohmann::json;

// Warns about every field this component does not take from a template.
void WarnUnknownFields(const json& fields, std::initializer_list<std::string_view> allowed, TemplateContext& ctx) {
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const std::string& key = it.key();
    // "type" and keys that start with an underscore pass without a warning in every puzzle.
    if (key == "type" || key.starts_with("_")) continue;
    bool known = false;
    for (std::string_view name : allowed) known = known || key == name;
    if (!known) ctx.Warn("field '" + key + "' is not a template field of this puzzle; ignored");
  }
}

// A list of texts that must not be empty (an empty wheel or list cannot be cycled).
bool ReadList(const json& fields, std::string_view key, std::vector<std::string>& out, TemplateContext& ctx) {
  // Read into a local first, so a refused list leaves out untouched. False covers both a failed
  // read and an empty list; the second has been warned about here.
  std::vector<std::string> list;
  if (!ctx.Read(fields, key, list)) return false;
  if (list.empty()) {
    ctx.Warn("field '" + std::string(key) + "' is an empty list; the puzzle's own list is kept");
    return false;
  }
  out = std::move(list);
  return true;
}

// Shared by all control types. A control family that gains a field needs it both in this allow
// list and in a read below, otherwise templates that set it get a warning and no effect.
void ReadControl(PuzzleControl& control, const json& fields, TemplateContext& ctx) {
  WarnUnknownFields(fields, {"onClick", "buttonImage"}, ctx);
  ctx.Read(fields, "onClick", control.onClick);
  ctx.ReadObject(fields, "buttonImage", control.buttonImageObject);
}

// Control names the concrete class to register; the reader sees it through its PuzzleControl base,
// so the fields are the same for every control.
template <typename Control>
void RegisterControl(std::string_view name) {
  ComponentRegistry::Register<Control>(name, [](Control& c, const json& f, TemplateContext& ctx) {
    ReadControl(c, f, ctx);
  });
}

// The keys are walked by hand instead of through WarnUnknownFields because the list fields carry a
// number, and how many positions exist is known to the panel alone.
template <typename Panel>
void RegisterPictureDial(std::string_view name) {
  ComponentRegistry::Register<Panel>(name, [](Panel& panel, const json& fields, TemplateContext& ctx) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      const std::string& key = it.key();
      if (key == "type" || key == "resetButton" || key.starts_with("_")) continue;
      // "selectList" has 10 characters, so key[10] is the position digit. "selectList3" is
      // accepted as position 3, while "selectList0" and "selectList12" are reported as unknown.
      const bool isList = key.starts_with("selectList") && key.size() == 11 && key[10] >= '1' && key[10] <= '9';
      std::vector<std::string> list;
      if (!isList) ctx.Warn("field '" + key + "' is not a template field of this puzzle; ignored");
      else if (ReadList(fields, key, list, ctx) && !panel.SetSelectList(key[10] - '0', std::move(list)))
        ctx.Warn("field '" + key + "': the puzzle has no such button position; ignored");
    }
    // Read after the loop, which skips this key so that it is not reported as unknown.
    ctx.ReadObject(fields, "resetButton", panel.resetButton);
  });
}

// wheels names the list fields in row order, and its length selects the layout: none means the
// panel takes no wheel from a template, one fills row 0, and two also open the button list fields.
template <typename Panel>
void RegisterTextDial(std::string_view name, std::initializer_list<std::string_view> wheels) {
  // Copied into strings because the array behind an initializer_list ends with the registering
  // call, while the reader runs later.
  std::vector<std::string> wheelKeys(wheels.begin(), wheels.end());
  ComponentRegistry::Register<Panel>(name, [wheelKeys](Panel& panel, const json& fields, TemplateContext& ctx) {
    const bool twoRows = wheelKeys.size() == 2;
    std::vector<std::string_view> allowed = {"resetButton"};
    // These views point into the captured wheelKeys, which outlive the reader's call.
    for (const auto& key : wheelKeys) allowed.push_back(key);
    if (twoRows) allowed.insert(allowed.end(), {"buttonList1", "buttonList2"});
    for (auto it = fields.begin(); it != fields.end(); ++it) {
      const std::string& key = it.key();
      bool known = key == "type" || key.starts_with("_");
      for (std::string_view a : allowed) known = known || key == a;
      if (!known) ctx.Warn("field '" + key + "' is not a template field of this puzzle; ignored");
    }
    for (std::size_t row = 0; row < wheelKeys.size(); ++row) {
      std::vector<std::string> wheel;
      // Rows count from 0 here, unlike the picture dials, whose positions count from 1:
      // "selectList2" fills row 1.
      if (ReadList(fields, wheelKeys[row], wheel, ctx)) panel.SetSelectList(row, std::move(wheel));
    }
    // This is a run-time test, so each Panel type used with this template must have a rows member,
    // even where the branch does not run.
    if (twoRows) {
      ctx.ReadObjects(fields, "buttonList1", panel.rows[0].buttonList);
      ctx.ReadObjects(fields, "buttonList2", panel.rows[1].buttonList);
    }
    ctx.ReadObject(fields, "resetButton", panel.resetButton);
  });
}

template <typename Panel>
void RegisterSwitchPanel(std::string_view name) {
  ComponentRegistry::Register<Panel>(name, [](Panel& panel, const json& fields, TemplateContext& ctx) {
    WarnUnknownFields(fields, {"buttonOffFileName", "buttonOnFileName", "resetButton"}, ctx);
    std::string picture;
    // An empty name is passed over without a warning and the panel keeps its own picture name.
    if (ctx.Read(fields, "buttonOffFileName", picture) && !picture.empty()) panel.buttonOffFileName = picture;
    // picture may still hold the off name from the line above; testing the result of Read first
    // keeps it from ending up as the on name.
    if (ctx.Read(fields, "buttonOnFileName", picture) && !picture.empty()) panel.buttonOnFileName = picture;
    // Compared after both reads, so it also catches a template that sets one name to the other's
    // default. It warns but changes neither.
    if (panel.buttonOffFileName == panel.buttonOnFileName)
      ctx.Warn("buttonOffFileName and buttonOnFileName are the same picture; the switches cannot be told apart");
    ctx.ReadObject(fields, "resetButton", panel.resetButton);
  });
}

// hasSelectList is false for a panel whose buttons are told apart by object name; a "selectList"
// in its template is then reported as unknown.
template <typename Panel>
void RegisterPressOrder(std::string_view name, bool hasSelectList) {
  ComponentRegistry::Register<Panel>(name, [hasSelectList](Panel& panel, const json& fields, TemplateContext& ctx) {
    if (hasSelectList) WarnUnknownFields(fields, {"answerList", "selectList"}, ctx);
    else WarnUnknownFields(fields, {"answerList"}, ctx);
    // The list replaces the panel's own as a whole, and its length sets how many presses are
    // collected before the check. Entries must be full identities such as
    // "brimvale9_gimmick002_bt_u", since the prefix used in the constructor is not added here.
    ReadList(fields, "answerList", panel.answerList, ctx);
    if (hasSelectList) ReadList(fields, "selectList", panel.selectList, ctx);
  });
}

void RegisterSlidingColumns() {
  using Panel = brimvale9GimmickController003;
  ComponentRegistry::Register<Panel>("brimvale9GimmickController003", [](Panel& panel, const json& f, TemplateContext& ctx) {
    WarnUnknownFields(f, {"buttonList", "intervalPositionY", "intervalPositionYPx", "speed"}, ctx);
    ctx.ReadObjects(f, "buttonList", panel.buttonList);
    ctx.ReadLength(f, "intervalPositionY", panel.intervalPositionY);
    // Goes through a local so that zero or a negative number never reaches the panel. The 4.5 in
    // the warning is plain text and must be kept in step with the panel's default by hand.
    float speed = 0.0f;
    if (ctx.Read(f, "speed", speed)) {
      if (speed > 0.0f) panel.speed = speed;
      else ctx.Warn("field 'speed' must be above 0; keeping 4.5");
    }
  });
}

void RegisterPouringCounters() {
  using Panel = brimvale9GimmickController013;
  ComponentRegistry::Register<Panel>("brimvale9GimmickController013", [](Panel& panel, const json& f, TemplateContext& ctx) {
    WarnUnknownFields(f, {"buttonList", "textList", "containerImageObject", "flinkImage"}, ctx);
    // Buttons and texts are paired by index with the panel's counts and answer, so both lists must
    // name the containers in the same order: entry 1 of each belongs to the count that has to
    // reach 3.
    ctx.ReadObjects(f, "buttonList", panel.buttonList);
    ctx.ReadObjects(f, "textList", panel.textList);
    ctx.ReadObject(f, "containerImageObject", panel.containerImageObject);
    ctx.ReadObject(f, "flinkImage", panel.flinkImage);
  });
}

void RegisterTileSwap() {
  using Panel = brimvale9GimmickController020Manager;
  ComponentRegistry::Register<Panel>("brimvale9GimmickController020Manager", [](Panel& panel, const json& f,
                                                                                TemplateContext& ctx) {
    WarnUnknownFields(f, {"buttonList", "inputList"}, ctx);
    ctx.ReadObjects(f, "buttonList", panel.buttonList);
    // Leaves quietly, without the warning below, when the field is absent. Reads of further fields
    // belong above this line, or they would be skipped.
    if (!f.contains("inputList")) return;
    std::vector<int> places;
    const json& value = f["inputList"];
    // Entries that are not integers are dropped, so 0, 1, "2", 3, 4 reaches the check as four
    // places, and a value that is not an array reaches it as an empty list.
    if (value.is_array())
      for (const json& entry : value)
        if (entry.is_number_integer()) places.push_back(entry.get<int>());
    // The required length comes from the panel's current list, but the warning spells out 0 to 4;
    // change both together.
    if (Panel::IsArrangement(places, panel.inputList.size())) panel.inputList = places;
    else ctx.Warn("field 'inputList' must list the places 0 to 4 once each; keeping 0, 1, 2, 3, 4");
  });
  RegisterControl<brimvale9GimmickController020>("brimvale9GimmickController020");
}

void RegisterFlashingClueDisplay() {
  using Display = brimvale9SpareController040;
  ComponentRegistry::Register<Display>("brimvale9SpareController040", [](Display& d, const json& f, TemplateContext& ctx) {
    // The order decides the slot: "first" fills pictures[0]. The array needs at least as many
    // names as the display has pictures, and the allow list below repeats the same names.
    static constexpr std::string_view kNames[] = {"first", "second", "third", "fourth", "fifth", "sixth"};
    WarnUnknownFields(f, {"first", "second", "third", "fourth", "fifth", "sixth"}, ctx);
    for (std::size_t i = 0; i < d.pictures.size(); ++i) ctx.ReadObject(f, kNames[i], d.pictures[i]);
  });
}

}  // namespace

// Each class is paired with its name by hand and nothing here checks that they agree, so a new
// puzzle needs a line for its panel and one for its control, if it has one.
void RegisterPuzzleComponents() {
  RegisterPictureDial<brimvale9GimmickController001Manager>("brimvale9GimmickController001Manager");
  RegisterPictureDial<brimvale9GimmickController010Manager>("brimvale9GimmickController010Manager");
  RegisterPictureDial<brimvale9GimmickController014Manager>("brimvale9GimmickController014Manager");
  RegisterPictureDial<brimvale9GimmickController017Manager>("brimvale9GimmickController017Manager");
  RegisterControl<brimvale9GimmickController001>("brimvale9GimmickController001");
  RegisterControl<brimvale9GimmickController010>("brimvale9GimmickController010");
  RegisterControl<brimvale9GimmickController014>("brimvale9GimmickController014");
  RegisterControl<brimvale9GimmickController017>("brimvale9GimmickController017");

  // With no wheel names, "resetButton" is the one field these five panels take.
  RegisterTextDial<brimvale9GimmickController004Manager>("brimvale9GimmickController004Manager", {});
  RegisterTextDial<brimvale9GimmickController008Manager>("brimvale9GimmickController008Manager", {});
  RegisterTextDial<brimvale9GimmickController012Manager>("brimvale9GimmickController012Manager", {});
  RegisterTextDial<brimvale9GimmickController018Manager>("brimvale9GimmickController018Manager", {});
  RegisterTextDial<brimvale9GimmickController019Manager>("brimvale9GimmickController019Manager", {});
  RegisterTextDial<brimvale9GimmickController009Manager>("brimvale9GimmickController009Manager", {"selectList"});
  RegisterTextDial<brimvale9GimmickController016Manager>("brimvale9GimmickController016Manager", {"selectList"});
  // Two wheel names make this the two-row panel, which also reads "buttonList1" and "buttonList2".
  RegisterTextDial<brimvale9GimmickController021Manager>("brimvale9GimmickController021Manager",
                                                         {"selectList1", "selectList2"});
  RegisterControl<brimvale9GimmickController004>("brimvale9GimmickController004");
  RegisterControl<brimvale9GimmickController008>("brimvale9GimmickController008");
  RegisterControl<brimvale9GimmickController009>("brimvale9GimmickController009");
  RegisterControl<brimvale9GimmickController012>("brimvale9GimmickController012");
  RegisterControl<brimvale9GimmickController016>("brimvale9GimmickController016");
  RegisterControl<brimvale9GimmickController018>("brimvale9GimmickController018");
  RegisterControl<brimvale9GimmickController019>("brimvale9GimmickController019");
  RegisterControl<brimvale9GimmickController021>("brimvale9GimmickController021");

  RegisterSwitchPanel<brimvale9GimmickController005Manager>("brimvale9GimmickController005Manager");
  RegisterSwitchPanel<brimvale9GimmickController007Manager>("brimvale9GimmickController007Manager");
  RegisterSwitchPanel<brimvale9GimmickController011Manager>("brimvale9GimmickController011Manager");
  RegisterControl<brimvale9GimmickController005>("brimvale9GimmickController005");
  RegisterControl<brimvale9GimmickController007>("brimvale9GimmickController007");
  RegisterControl<brimvale9GimmickController011>("brimvale9GimmickController011");

  RegisterPressOrder<brimvale9GimmickController002Manager>("brimvale9GimmickController002Manager", true);
  RegisterPressOrder<brimvale9GimmickController006Manager>("brimvale9GimmickController006Manager", true);
  RegisterPressOrder<brimvale9GimmickController015Manager>("brimvale9GimmickController015Manager", false);
  RegisterControl<brimvale9GimmickController002>("brimvale9GimmickController002");
  RegisterControl<brimvale9GimmickController006>("brimvale9GimmickController006");
  RegisterControl<brimvale9GimmickController015>("brimvale9GimmickController015");

  RegisterSlidingColumns();
  RegisterPouringCounters();
  RegisterTileSwap();
  RegisterFlashingClueDisplay();
  // Registered with {} in place of a reader, so none of the field checks above run for it.
  ComponentRegistry::Register<GimmickClickDetector>("GimmickClickDetector", {});
}

}  // namespace velmora
