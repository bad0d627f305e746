/*
 * Turns JSON into scene objects, depth first: BuildObject makes one object, applies its layer,
 * placement and components, and BuildChildren then calls back into BuildObject for the children.
 * One TemplateContext goes through the whole build and holds the current object path and component
 * type, which must be updated before each stage so that warnings name the right place. Both entry
 * points suspend Awake, build, run the deferred reference work and only then resume Awake, in that
 * order.
 */
#include "platform/template_loader.h"

#include <array>
#include <cmath>
#include <exception>
#include <string>

#include "platform/component_registry.h"
#include "platform/engine_access.h"
#include "platform/game_object.h"
#include "platform/layers.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/template_context.h"

namespace velmora {

namespace {

using nlohmann::json;

// Deeper trees than this are certainly malformed; their lower levels are left out with a log line.
constexpr int kMaxDepth = 64;

// A key read by the functions below has to be listed here as well, or BuildObject warns that it is
// unknown even though its value was used.
constexpr std::array<std::string_view, 12> kObjectKeys{"name",  "active", "layer", "position", "positionPx", "rotation",
                                                       "scale", "size",   "sizePx", "rectPx",  "components", "children"};

// The member `key` of an object, or nullptr.
const json* Member(const json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

bool IsKnownKey(std::string_view key) {
  if (!key.empty() && key.front() == '_') return true;  // "_comment" and the like
  for (std::string_view known : kObjectKeys) {
    if (known == key) return true;
  }
  return false;
}

// Takes a layer name or an integer from 0 to 31. The range is checked as long long, so 4294967296
// is refused instead of being narrowed to an int first. Anything else ends in the warning without
// a SetLayer call.
void ReadLayer(const json& templ, GameObject& object, TemplateContext& ctx) {
  const json* it = Member(templ, "layer");
  if (it == nullptr) return;
  if (it->is_string()) {
    const int layer = Layers::NameToLayer(it->get<std::string>());
    if (layer >= 0) {
      object.SetLayer(layer);
      return;
    }
  } else if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() < 32) {
    object.SetLayer(it->get<int>());
    return;
  }
  ctx.Warn("unknown layer " + it->dump() + "; using \"Default\"");
}

// Exactly four finite numbers.
bool ReadNumbers(const json& value, float (&out)[4]) {
  if (!value.is_array() || value.size() != 4) return false;
  std::size_t i = 0;
  for (const json& e : value) {
    if (!e.is_number() || !std::isfinite(e.get<double>())) return false;
    out[i++] = e.get<float>();
  }
  return true;
}

// The order decides which key wins: positionPx overwrites position, and rectPx comes last and
// overwrites x, y and size but not z. With position [1, 2, 5] and a valid rectPx, only the 5
// survives.
void ReadTransform(const json& templ, GameObject& object, TemplateContext& ctx) {
  Transform& t = object.transform();
  ctx.Read(templ, "position", t.localPosition);
  // Starts with the z already read, so a positionPx of two numbers need not lose it. A third
  // number is used as z without pixel conversion.
  Vector3 px{0.0f, 0.0f, t.localPosition.z};
  if (ctx.Read(templ, "positionPx", px)) {
    t.localPosition = {Design::PixelsToUnits(px.x), Design::PixelsToUnits(px.y), px.z};
  }
  ctx.Read(templ, "rotation", t.localRotationZ);
  if (const json* it = Member(templ, "scale"); it != nullptr && it->is_number()) {
    const float s = it->get<float>();
    t.localScale = {s, s};
  } else {
    ctx.Read(templ, "scale", t.localScale);
  }
  ctx.ReadSize(templ, "size", t.size);
  if (Member(templ, "rectPx") != nullptr) {
    float r[4]{};
    if (!ReadNumbers(*Member(templ, "rectPx"), r)) {
      ctx.Warn("field 'rectPx' should be [x, y, width, height]; ignored");
      return;
    }
    t.localPosition.x = Design::PixelsToUnits(r[0]);
    t.localPosition.y = Design::PixelsToUnits(r[1]);
    t.size = {Design::PixelsToUnits(r[2]), Design::PixelsToUnits(r[3])};
  }
}

void AddComponents(const json& templ, GameObject& object, TemplateContext& ctx) {
  const json* it = Member(templ, "components");
  if (it == nullptr) return;
  if (!it->is_array()) {
    ctx.Warn("'components' should be a list; ignored");
    return;
  }
  for (const json& entry : *it) {
    // The type is cleared first, so a warning about an entry without one does not name the
    // previous entry's component.
    ctx.SetCurrent(object.path(), "");
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      ctx.Warn("a component entry without a \"type\" text; skipped");
      continue;
    }
    const std::string type = entry["type"].get<std::string>();
    ctx.SetCurrent(object.path(), type);
    const ComponentFactory* factory = ComponentRegistry::Find(type);
    if (factory == nullptr) {
      ctx.Warn("unknown component type '" + type + "'; skipped");
      continue;
    }
    try {
      // A null result or a standard exception costs only this one component; the loop goes on with
      // the next entry.
      if ((*factory)(object, entry, ctx) == nullptr) ctx.Warn("the component could not be made; skipped");
    } catch (const std::exception& e) {
      ctx.Warn(std::string("reading the fields failed (") + e.what() + ")");
    }
  }
  ctx.SetCurrent(object.path(), "");
}

GameObject* BuildObject(const json& templ, GameObject* parent, Scene* rootScene, TemplateContext& ctx, int depth);

void BuildChildren(const json& templ, GameObject& object, TemplateContext& ctx, int depth) {
  const json* it = Member(templ, "children");
  if (it == nullptr) return;
  if (!it->is_array()) {
    ctx.Warn("'children' should be a list; ignored");
    return;
  }
  // The root has depth 0, so objects at depth 64 are still made and only their children are left
  // out.
  if (depth >= kMaxDepth) {
    ctx.Warn("objects nested deeper than " + std::to_string(kMaxDepth) + " levels; left out");
    return;
  }
  for (const json& child : *it) BuildObject(child, &object, nullptr, ctx, depth + 1);
}

GameObject* BuildObject(const json& templ, GameObject* parent, Scene* rootScene, TemplateContext& ctx, int depth) {
  if (!templ.is_object()) {
    ctx.SetCurrent(parent != nullptr ? parent->path() : "", "");
    ctx.Warn("an object entry that is not a JSON object; skipped");
    return nullptr;
  }
  std::string name = "GameObject";
  // The name is not known yet, so a bad one is reported under a placeholder such as "Panel/?". The
  // real path is set once the object exists.
  ctx.SetCurrent(parent != nullptr ? parent->path() + "/?" : "?", "");
  ctx.Read(templ, "name", name);
  GameObject* object = rootScene != nullptr ? EngineAccess::CreateRoot(name, *rootScene) : GameObject::Create(name, parent);
  // Only the top object of a template becomes the context's root. It has to be set before the
  // deferred work resolves paths against it.
  if (depth == 0 && rootScene == nullptr) ctx.SetRoot(object);
  ctx.SetCurrent(object->path(), "");
  for (auto it = templ.begin(); it != templ.end(); ++it) {
    if (!IsKnownKey(it.key())) ctx.Warn("unknown key '" + it.key() + "' ignored");
  }
  bool active = true;
  ctx.Read(templ, "active", active);
  EngineAccess::SetActiveSelfQuiet(*object, active);
  ReadLayer(templ, *object, ctx);
  ReadTransform(templ, *object, ctx);
  AddComponents(templ, *object, ctx);
  BuildChildren(templ, *object, ctx, depth);
  return object;
}

}  // namespace

GameObject* TemplateLoader::Instantiate(const json& templ, GameObject* parent, std::string_view templateName) {
  if (!templ.is_object()) {
    Debug::LogError("Instantiate: template '" + std::string(templateName) + "' is not a JSON object");
    return nullptr;
  }
  TemplateContext ctx(std::string(templateName), nullptr, nullptr);
  EngineAccess::SuspendAwake();
  GameObject* root = BuildObject(templ, parent, nullptr, ctx, 0);
  // A field may name an object that comes later in the tree, so references wait until all objects
  // exist, and Awake waits for the references.
  ctx.RunDeferred();
  EngineAccess::ResumeAwake();
  return root;
}

// One context spans all root entries, so a path can lead into another root's tree. An entry that
// is not an object is skipped with a warning, and the result is still true.
bool TemplateLoader::BuildScene(const json& sceneJson, Scene& scene) {
  if (!sceneJson.is_object() || !sceneJson.contains("objects") || !sceneJson["objects"].is_array()) {
    Debug::LogError("Scene '" + scene.name() + "': expected {\"name\": ..., \"objects\": [...]}");
    return false;
  }
  TemplateContext ctx(scene.name(), nullptr, &scene);
  EngineAccess::SuspendAwake();
  for (const json& entry : sceneJson["objects"]) BuildObject(entry, nullptr, &scene, ctx, 0);
  ctx.RunDeferred();
  EngineAccess::ResumeAwake();
  return true;
}

}  // namespace velmora
