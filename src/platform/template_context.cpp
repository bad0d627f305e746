/*
 * Reads typed fields out of template JSON and links objects by path. A Read returns false and
 * leaves its output alone when the field is absent or has the wrong form; only the latter warns.
 * SetCurrent must come before a component's reads, since warnings take their location from it.
 * Object paths are merely queued by ReadObject and looked up in RunDeferred, so a field can name
 * an object that is built later.
 */
#include "platform/template_context.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace velmora {

namespace {

using nlohmann::json;

const json* Field(const json& fields, std::string_view key) {
  // Fields that are not a JSON object count as having no keys. A key holding null is still found,
  // so it fails the type check and warns.
  if (!fields.is_object()) return nullptr;
  auto it = fields.find(key);
  return it == fields.end() ? nullptr : &*it;
}

// The type is tested first because get<double> throws on a text.
bool IsFiniteNumber(const json& v) { return v.is_number() && std::isfinite(v.get<double>()); }

// [a, b, ...] of finite numbers with a length in [minSize, maxSize].
bool NumberArray(const json& v, std::size_t minSize, std::size_t maxSize, float* out) {
  if (!v.is_array() || v.size() < minSize || v.size() > maxSize) return false;
  // Everything is checked before anything is written, so a bad entry leaves out untouched. The
  // caller provides room for maxSize values; slots past the array's length keep what the caller
  // put there.
  for (const json& e : v) {
    if (!IsFiniteNumber(e)) return false;
  }
  for (std::size_t i = 0; i < v.size(); ++i) out[i] = v[i].get<float>();
  return true;
}

}  // namespace

TemplateContext::TemplateContext(std::string templateName, GameObject* root, Scene* scene)
    : templateName_(std::move(templateName)), root_(root), scene_(scene) {}

std::string TemplateContext::Where() const {
  std::string where = "template '" + templateName_ + "'";
  if (!objectPath_.empty()) where += ", object '" + objectPath_ + "'";
  if (!componentType_.empty()) where += ", component '" + componentType_ + "'";
  return where;
}

void TemplateContext::Warn(std::string_view message) const {
  ++warnings_;
  Debug::LogWarning(Where() + ": " + std::string(message));
}

void TemplateContext::SetCurrent(std::string objectPath, std::string componentType) {
  objectPath_ = std::move(objectPath);
  componentType_ = std::move(componentType);
}

// Forms the whole rest of a function body, since every path returns. It expects parameters named
// fields and key, and check and assign may use v. The text in what must be a literal because it is
// joined to its neighbours. An assignment with commas inside braces needs its own parentheses, or
// the preprocessor would split it into extra arguments.
#define VELMORA_READ_FIELD(check, what, assign)                                 \
  const json* v = Field(fields, key);                                          \
  if (v == nullptr) return false;                                              \
  if (!(check)) {                                                              \
    Warn("field '" + std::string(key) + "' should be " what "; ignored");      \
    return false;                                                              \
  }                                                                            \
  assign;                                                                      \
  return true

bool TemplateContext::Read(const json& fields, std::string_view key, bool& out) const {
  VELMORA_READ_FIELD(v->is_boolean(), "true or false", out = v->get<bool>());
}

bool TemplateContext::Read(const json& fields, std::string_view key, int& out) const {
  // 3.0 is refused because it is stored as a floating-point number, and 3000000000 because it
  // exceeds an int.
  VELMORA_READ_FIELD(v->is_number_integer() && v->get<long long>() >= INT32_MIN && v->get<long long>() <= INT32_MAX,
                     "a whole number", out = v->get<int>());
}

bool TemplateContext::Read(const json& fields, std::string_view key, float& out) const {
  VELMORA_READ_FIELD(IsFiniteNumber(*v), "a number", out = v->get<float>());
}

bool TemplateContext::Read(const json& fields, std::string_view key, std::string& out) const {
  VELMORA_READ_FIELD(v->is_string(), "a text", out = v->get<std::string>());
}

bool TemplateContext::Read(const json& fields, std::string_view key, std::vector<std::string>& out) const {
  // One entry that is not a text refuses the whole list, while an empty list is accepted and
  // empties out.
  VELMORA_READ_FIELD(v->is_array() && std::all_of(v->begin(), v->end(), [](const json& e) { return e.is_string(); }),
                     "a list of texts", out = v->get<std::vector<std::string>>());
}

bool TemplateContext::Read(const json& fields, std::string_view key, Vector2& out) const {
  float n[2]{};
  VELMORA_READ_FIELD(NumberArray(*v, 2, 2, n), "[x, y]", (out = Vector2{n[0], n[1]}));
}

bool TemplateContext::Read(const json& fields, std::string_view key, Vector3& out) const {
  // The third slot starts as the current z, so [1, 2] read over z = 5 gives (1, 2, 5).
  float n[3]{0.0f, 0.0f, out.z};
  VELMORA_READ_FIELD(NumberArray(*v, 2, 3, n), "[x, y] or [x, y, z]", (out = Vector3{n[0], n[1], n[2]}));
}

bool TemplateContext::Read(const json& fields, std::string_view key, Color& out) const {
  // Alpha left out becomes 1, whatever the colour held before.
  float n[4]{0.0f, 0.0f, 0.0f, 1.0f};
  VELMORA_READ_FIELD(NumberArray(*v, 3, 4, n), "[r, g, b] or [r, g, b, a]", (out = Color{n[0], n[1], n[2], n[3]}));
}

#undef VELMORA_READ_FIELD

bool TemplateContext::ReadLength(const json& fields, std::string_view key, float& out) const {
  // The plain key is in world units and wins over the "Px" key when both are valid. A malformed
  // plain key warns, then the pixel key is still tried.
  if (Read(fields, key, out)) return true;
  float px = 0.0f;
  if (!Read(fields, std::string(key) + "Px", px)) return false;
  out = Design::PixelsToUnits(px);
  return true;
}

bool TemplateContext::ReadSize(const json& fields, std::string_view key, Vector2& out) const {
  if (Read(fields, key, out)) return true;
  Vector2 px;
  if (!Read(fields, std::string(key) + "Px", px)) return false;
  out = {Design::PixelsToUnits(px.x), Design::PixelsToUnits(px.y)};
  return true;
}

void TemplateContext::ReadObject(const json& fields, std::string_view key, std::function<void(GameObject&)> assign) {
  std::string path;
  if (!Read(fields, key, path)) return;
  // The location is saved as text now, because SetCurrent may have moved on to another component
  // when the lookup runs.
  const std::string where = Where();
  deferred_.push_back([this, path, where, key = std::string(key), assign = std::move(assign)] {
    if (GameObject* target = Resolve(path)) {
      assign(*target);
      return;
    }
    // Counts and logs by hand: Warn would add the location current at that later time instead of
    // the saved one.
    ++warnings_;
    Debug::LogWarning(where + ": field '" + key + "' names no object at '" + path + "'");
  });
}

void TemplateContext::ReadObject(const json& fields, std::string_view key, Ref<GameObject>& out) {
  // Captures out by reference, so it must stay at the same address until RunDeferred. If the path
  // finds nothing, out keeps its earlier value.
  ReadObject(fields, key, [&out](GameObject& target) { out = Ref<GameObject>(&target); });
}

void TemplateContext::ReadObjects(const json& fields, std::string_view key, std::vector<Ref<GameObject>>& out) {
  std::vector<std::string> paths;
  if (!Read(fields, key, paths)) return;
  // Sized at once, because the queued assignments write by index. The vector must not be moved or
  // shortened before they run.
  out.assign(paths.size(), Ref<GameObject>());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    // Wrapping each path as a one-field object lets it go through the same queue as a single
    // reference.
    const json one = {{"path", paths[i]}};
    ReadObject(one, "path", [&out, i](GameObject& target) { out[i] = Ref<GameObject>(&target); });
  }
  // Missing entries stay empty handles, so indices keep matching the authored list.
}

void TemplateContext::Defer(std::function<void()> action) { afterResolve_.push_back(std::move(action)); }

GameObject* TemplateContext::Resolve(std::string_view path) const {
  // With a root, paths are relative to it and an empty path or "." means the root itself.
  // Otherwise the first segment names one of the scene's root objects.
  if (root_ != nullptr) {
    if (path.empty() || path == ".") return root_;
    return root_->FindPath(path);
  }
  if (scene_ == nullptr) return nullptr;
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const auto slash = path.find('/');
  // "/Hud/Bar/Fill" loses its leading slash, finds the root "Hud" and looks up "Bar/Fill" below
  // it. "Hud" alone has no slash, so the root itself is returned.
  GameObject* sceneRoot = scene_->FindRoot(path.substr(0, slash));
  if (sceneRoot == nullptr || slash == std::string_view::npos) return sceneRoot;
  return sceneRoot->FindPath(path.substr(slash + 1));
}

// Call this once the objects that paths may name exist, and while the fields captured by reference
// are still alive, because the queued functions write straight into them.
void TemplateContext::RunDeferred() {
  // References first, then the actions that may rely on them; either may queue more.
  for (std::size_t i = 0; i < deferred_.size(); ++i) deferred_[i]();
  deferred_.clear();
  for (std::size_t i = 0; i < afterResolve_.size(); ++i) afterResolve_[i]();
  afterResolve_.clear();
}

}  // namespace velmora
