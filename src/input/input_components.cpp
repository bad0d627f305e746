/*
 * Ties component names used in scene data to C++ types, each with a function that copies JSON
 * fields into a new component. The three gesture managers share one field reader, so they accept
 * the same settings. Values that would break a component's own rules are refused here with a
 * warning, which leaves the member's earlier value in place.
 */
#include "input/input_components.h"

#include "input/click_detector.h"
#include "input/clickable_content.h"
#include "input/game_gesture_manager.h"
#include "input/home_gesture_manager.h"
#include "input/tap_circle.h"
#include "platform/component_registry.h"

namespace velmora {

namespace {

void ReadManagerFields(InputGestureManager& manager, const nlohmann::json& fields, TemplateContext& context) {
  context.Read(fields, "IsTrace", manager.IsTrace);
  context.Read(fields, "showDebug", manager.showDebug);
  // Reading into a local keeps a bad count away from the manager: 0 produces a warning and the
  // default 20 stays.
  int count = manager.TraceQueryCount;
  if (context.Read(fields, "TraceQueryCount", count)) {
    if (count >= 1) manager.TraceQueryCount = count;
    else context.Warn("TraceQueryCount must be at least 1; keeping " + std::to_string(manager.TraceQueryCount));
  }
}

}  // namespace

void RegisterInputComponents() {
  ComponentRegistry::Register<InputGestureManager>("InputGestureManager", ReadManagerFields);
  // The lambda takes the concrete type and passes it on as the base class that ReadManagerFields
  // expects.
  ComponentRegistry::Register<GameGestureManager>(
      "GameGestureManager",
      [](GameGestureManager& m, const nlohmann::json& f, TemplateContext& c) { ReadManagerFields(m, f, c); });
  ComponentRegistry::Register<HomeGestureManager>(
      "HomeGestureManager",
      [](HomeGestureManager& m, const nlohmann::json& f, TemplateContext& c) { ReadManagerFields(m, f, c); });
  ComponentRegistry::Register<ClickableContent>(
      "ClickableContent", [](ClickableContent& click, const nlohmann::json& fields, TemplateContext& context) {
        context.ReadObject(fields, "content", click.content);
        float width = 0.0f;
        // A positive width makes ClickableContent::Awake skip the grid. A refused one, such as -2,
        // leaves the default 0, which Awake reads as not authored.
        if (context.ReadLength(fields, "pageWidth", width)) {
          if (width > 0.0f) click.pageWidth = width;
          else context.Warn("pageWidth must be positive; taking it from the grid");
        }
      });
  ComponentRegistry::Register<TapCircle>("TapCircle", [](TapCircle& tap, const nlohmann::json& fields,
                                                         TemplateContext& context) {
    // These are taken unchecked because TapCircle::Start raises a negative life to 0. The defaults
    // give 0.5 - 0 + 0.05 = 0.55 seconds.
    context.Read(fields, "_AnimationTime", tap._AnimationTime);
    context.Read(fields, "_StartWidth", tap._StartWidth);
    context.Read(fields, "_Width", tap._Width);
  });
  ComponentRegistry::Register<ClickDetector>(
      "ClickDetector", [](ClickDetector& detector, const nlohmann::json& fields, TemplateContext& context) {
        context.ReadObject(fields, "ClickImage", detector.ClickImage);
      });
}

}  // namespace velmora
