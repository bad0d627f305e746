/*
 * Teaches the component registry how to fill the dialog, story and item bar components from JSON
 * templates. Each registration pairs a component name with a reader that copies template fields
 * into the component, through the context for plain values and object references, and through the
 * helpers here where a value needs a check. A value refused by a helper gives a warning and leaves
 * the field as it was, so the component's own default stays in force. The strings are keys of the
 * template format: renaming one cuts off the templates that use it.
 */
#include "screens/dialog_components.h"

#include <string>

#include "platform/component_registry.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/template_context.h"
#include "platform/text.h"
#include "screens/list_item_button.h"
#include "screens/menu_controller.h"
#include "screens/page_scroll_rect.h"
#include "screens/select_hint_button.h"
#include "screens/select_hint_controller.h"
#include "screens/story_controller.h"
#include "screens/text_controller.h"

namespace velmora {
namespace {

using nlohmann::json;

// An embedded object template; anything else leaves the field empty with a warning.
void ReadTemplate(const json& fields, std::string_view key, json& out, TemplateContext& ctx) {
  // A missing key is no error and leaves out untouched without a warning; only a value of the
  // wrong kind is reported.
  const auto it = fields.find(std::string(key));
  if (it == fields.end()) return;
  // The template is copied whole, so the component can build rows from it after the parsed fields
  // are gone.
  if (it->is_object()) out = *it;
  else ctx.Warn("field '" + std::string(key) + "' should be an object template; no rows will be made");
}

// The field names an object, not the label itself, so the callback looks for the Text on the
// object it receives. Without one, out keeps its value and the warning gives the object's path.
void ReadText(const json& fields, std::string_view key, Ref<Text>& out, TemplateContext& ctx) {
  const std::string where = ctx.Where();
  // The callback owns copies of where and field, as key is only a view and may not outlive this
  // call. It holds out by reference, so the component must still exist when it runs.
  ctx.ReadObject(fields, key, [&out, where, field = std::string(key)](GameObject& object) {
    if (Text* text = object.GetComponent<Text>()) out = Ref<Text>(text);
    else Debug::LogWarning(where + ": field '" + field + "' names '" + object.path() + "', which has no Text");
  });
}

void ReadInterval(const json& fields, float& out, TemplateContext& ctx) {
  // Read into a local first, so an out-of-range number does not reach the component.
  float value = out;
  if (!ctx.Read(fields, "intervalForCharacterDisplay", value)) return;
  // The range is half open: 0 and 9.9 are accepted, 10 is refused. Not-a-number fails both
  // comparisons and is refused too.
  if (value >= 0.0f && value < 10.0f) out = value;
  else ctx.Warn("intervalForCharacterDisplay should be 0 to 10 seconds; keeping " + std::to_string(out));
}

void RegisterHintDialog() {
  ComponentRegistry::Register<SelectHintController>(
      "SelectHintController", [](SelectHintController& c, const json& f, TemplateContext& ctx) {
        ctx.ReadObject(f, "parentView", c.parentView);
        ctx.ReadObject(f, "listParentView", c.listParentView);
        ctx.ReadObject(f, "detailParentView", c.detailParentView);
        ctx.ReadObject(f, "messageDialog", c.messageDialog);
        ctx.ReadObject(f, "messageDialog2", c.messageDialog2);
        ctx.ReadObject(f, "backButton", c.backButton);
        ctx.ReadObject(f, "unlockOkButton", c.unlockOkButton);
        ctx.ReadObject(f, "unlockCancelButton", c.unlockCancelButton);
        ctx.ReadObject(f, "closeButton", c.closeButton);
        ReadTemplate(f, "rowTemplate", c.rowTemplate, ctx);
      });
  ComponentRegistry::Register<SelectHintButton>(
      "SelectHintButton",
      [](SelectHintButton& c, const json& f, TemplateContext& ctx) { ctx.Read(f, "hintIndex", c.hintIndex); });
}

void RegisterMenu() {
  ComponentRegistry::Register<MenuController>("MenuController",
                                              [](MenuController& c, const json& f, TemplateContext& ctx) {
                                                ctx.ReadObject(f, "parentView", c.parentView);
                                                ctx.ReadObject(f, "menuView", c.menuView);
                                                ctx.ReadObject(f, "logListView", c.logListView);
                                                ctx.ReadObject(f, "backButton", c.backButton);
                                                ctx.ReadObject(f, "closeButton", c.closeButton);
                                                ReadTemplate(f, "logRowTemplate", c.logRowTemplate, ctx);
                                              });
}

// Both viewers take the same label and interval checks; only TextController gets scenarios from
// its template.
void RegisterStory() {
  ComponentRegistry::Register<StoryController>("StoryController",
                                               [](StoryController& c, const json& f, TemplateContext& ctx) {
                                                 ReadText(f, "uiText", c.uiText, ctx);
                                                 ReadInterval(f, c.intervalForCharacterDisplay, ctx);
                                               });
  ComponentRegistry::Register<TextController>("TextController",
                                              [](TextController& c, const json& f, TemplateContext& ctx) {
                                                ctx.Read(f, "scenarios", c.scenarios);
                                                ReadText(f, "uiText", c.uiText, ctx);
                                                ReadInterval(f, c.intervalForCharacterDisplay, ctx);
                                              });
}

void RegisterItemBar() {
  ComponentRegistry::Register<PageScrollRect>("PageScrollRect",
                                              [](PageScrollRect& c, const json& f, TemplateContext& ctx) {
                                                ctx.ReadObject(f, "content", c.content);
                                                ctx.ReadObject(f, "viewport", c.viewport);
                                                ctx.Read(f, "horizontal", c.horizontal);
                                                ctx.Read(f, "vertical", c.vertical);
                                                ctx.Read(f, "inertia", c.inertia);
                                                ctx.Read(f, "decelerationRate", c.decelerationRate);
                                                ctx.Read(f, "clipContent", c.clipContent);
                                              });
  ComponentRegistry::Register<ListItemButton>(
      "ListItemButton", [](ListItemButton& c, const json& f, TemplateContext& ctx) { ctx.Read(f, "itemIndex", c.itemIndex); });
}

}  // namespace

// The names registered by the four helpers do not overlap, so their order makes no difference.
void RegisterDialogComponents() {
  RegisterHintDialog();
  RegisterMenu();
  RegisterStory();
  RegisterItemBar();
}

}  // namespace velmora
