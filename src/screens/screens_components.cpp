/*
 * Connects component names in scene files to the functions that copy their JSON fields into
 * freshly made components. Each reader first reports keys it does not know, then reads its fields
 * one by one; a missing or rejected value leaves the component's default in place. Problems end in
 * warnings, so a faulty field does not stop the others from being read. RegisterScreensComponents
 * ties names and readers together and pulls in the dialog and wiring registrations.
 */
#include "screens/screens_components.h"

#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "platform/component_registry.h"
#include "platform/log.h"
#include "screens/dialog_components.h"
#include "screens/game_controller.h"
#include "screens/game_wiring.h"
#include "screens/home_manager.h"
#include "screens/language_label.h"

namespace velmora {
namespace {

using nlohmann::json;

// A misspelt field would otherwise leave its default in place without a word.
void WarnUnknownFields(const json& fields, const std::string_view* known, std::size_t count, TemplateContext& ctx) {
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const std::string& key = it.key();
    // "type" and keys with a leading underscore are exempt, so "_note" passes without a warning
    // while "widht" gets one.
    if (key == "type" || key.starts_with('_')) continue;
    bool found = false;
    for (std::size_t i = 0; i < count && !found; ++i) found = known[i] == key;
    if (!found) ctx.Warn("unknown field '" + key + "' ignored");
  }
}

// Starts from the current value and writes only a finite number above zero; 0, negatives, infinity
// and NaN keep the old one. HomeManager's StableAspect divides by width and pixelPerUnit and
// relies on this.
void ReadPositive(const json& fields, std::string_view key, float& out, TemplateContext& ctx) {
  float value = out;
  if (!ctx.Read(fields, key, value)) return;
  if (std::isfinite(value) && value > 0.0f) out = value;
  else ctx.Warn("field '" + std::string(key) + "' must be a positive number; keeping " + std::to_string(out));
}

// The component of type T on the object a path names; a warning when the object has none.
template <typename T>
void ReadComponent(const json& fields, std::string_view key, Ref<T>& out, TemplateContext& ctx, const char* what) {
  const std::string where = ctx.Where();
  // The callback owns copies of the location and field name, so its warning does not depend on ctx
  // or key still being there. out is held by reference and what as a bare pointer: the component
  // must outlive the callback, and what should be a string literal.
  ctx.ReadObject(fields, key, [&out, where, field = std::string(key), what](GameObject& object) {
    if (T* component = object.GetComponent<T>()) out = component;
    else Debug::LogWarning(where + ": field '" + field + "' names '" + object.path() + "', which has no " + what);
  });
}

void ReadEffectCamera(const json& fields, HomeManager& manager, TemplateContext& ctx) {
  std::string name;
  if (!ctx.Read(fields, "effectCamera", name)) return;
  // The match is exact: "main" in lower case draws the warning and leaves the camera as it was.
  if (name == "Main") manager.effectCamera = &Camera::Main();
  else if (name == "Effect") manager.effectCamera = &Camera::Effect();
  else ctx.Warn("effectCamera should be \"Main\" or \"Effect\", not \"" + name + "\"; keeping the effect camera");
}

void ReadHomeManager(HomeManager& manager, const json& fields, TemplateContext& ctx) {
  // Has to name every field read below. One that is read but not listed would take effect and
  // still be reported as unknown.
  static constexpr std::array<std::string_view, 12> kFields = {
      "loadingImage", "effectCamera", "tapEffect",    "localSubDir",  "localLoadPath",   "downloadAssetBundles",
      "width",        "height",       "pixelPerUnit", "loadingLabel", "loadFailedLabel", "assetContainer"};
  WarnUnknownFields(fields, kFields.data(), kFields.size(), ctx);
  ctx.ReadObject(fields, "loadingImage", manager.loadingImage);
  ReadEffectCamera(fields, manager, ctx);
  ReadComponent(fields, "tapEffect", manager.tapEffect, ctx, "ParticleEmitter");
  ctx.Read(fields, "localSubDir", manager.localSubDir);
  ctx.Read(fields, "localLoadPath", manager.localLoadPath);
  ctx.Read(fields, "downloadAssetBundles", manager.downloadAssetBundles);
  ReadPositive(fields, "width", manager.width, ctx);
  ReadPositive(fields, "height", manager.height, ctx);
  ReadPositive(fields, "pixelPerUnit", manager.pixelPerUnit, ctx);
  ReadComponent(fields, "loadingLabel", manager.loadingLabel, ctx, "Text");
  ReadComponent(fields, "loadFailedLabel", manager.loadFailedLabel, ctx, "Text");
  ctx.ReadObject(fields, "assetContainer", manager.assetContainer);
}

void ReadLanguageLabel(LanguageLabel& label, const json& fields, TemplateContext& ctx) {
  static constexpr std::array<std::string_view, 2> kFields = {"japanese", "english"};
  WarnUnknownFields(fields, kFields.data(), kFields.size(), ctx);
  // Either form may be left out; it then stays empty, and the label keeps the scene's text for
  // that language.
  ctx.Read(fields, "japanese", label.japanese);
  ctx.Read(fields, "english", label.english);
}

// The controller finds everything by its fixed scene paths; it takes no fields.
void ReadGameController(GameController& /*controller*/, const json& fields, TemplateContext& ctx) {
  // With a count of 0 the null list is never read, and every key that is not exempt gets a
  // warning.
  WarnUnknownFields(fields, nullptr, 0, ctx);
}

}  // namespace

void RegisterScreensComponents() {
  ComponentRegistry::Register<HomeManager>("HomeManager", ReadHomeManager);
  ComponentRegistry::Register<GameController>("GameController", ReadGameController);
  ComponentRegistry::Register<LanguageLabel>("LanguageLabel", ReadLanguageLabel);
  // The play scene also holds the dialogs' components and the key-event wiring.
  RegisterDialogComponents();
  RegisterWiringComponents();
}

}  // namespace velmora
