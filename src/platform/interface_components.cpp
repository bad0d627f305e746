/*
 * Fills interface components from template fields and connects them to the engine's frame.
 * RegisterInterfaceComponents gives the registry one reader for each component name, and each
 * reader copies JSON fields onto the component it is handed, warning through the TemplateContext
 * about values it cannot use. Picture and sound names go through FindSprite and FindAudioClip,
 * which ask a plugged-in resolver if one is set and otherwise the resources or loaded bundles.
 * InstallInterfaceHooks is a separate step: its render hook rebuilds one shared draw list,
 * presents it and leaves it readable through LastDrawList.
 */
#include "platform/interface_components.h"

#include <array>
#include <string>
#include <utility>

#include "platform/animation.h"
#include "platform/asset_bundle.h"
#include "platform/audio_source.h"
#include "platform/backend.h"
#include "platform/box_collider2d.h"
#include "platform/button.h"
#include "platform/canvas.h"
#include "platform/component_registry.h"
#include "platform/draw_list.h"
#include "platform/engine.h"
#include "platform/event_system.h"
#include "platform/event_trigger.h"
#include "platform/grid_layout_group.h"
#include "platform/image.h"
#include "platform/particle_emitter.h"
#include "platform/resources.h"
#include "platform/scroll_rect.h"
#include "platform/sprite_renderer.h"
#include "platform/text.h"
#include "platform/vertical_layout_group.h"

namespace velmora {

namespace {

using json = nlohmann::json;

// Built on first use, so it can be reached before this file's own statics would be ready. It stays
// empty until SetSpriteResolver fills it, and FindSprite takes empty as the sign to use the
// default lookup.
SpriteResolver& spriteResolver() {
  static SpriteResolver resolver;
  return resolver;
}

AudioClipResolver& audioResolver() {
  static AudioClipResolver resolver;
  return resolver;
}

// T must be named by the caller, since only LoadResource can be deduced. A name with a slash is
// settled by loadResource alone: a null from it is returned without trying the bundles. For a
// plain name the first bundle that yields an asset wins, so the bundle order decides between
// duplicates.
template <typename T, typename LoadResource>
std::shared_ptr<const T> FromResourcesOrBundles(std::string_view name, LoadResource loadResource) {
  if (name.find('/') != std::string_view::npos) return loadResource(name);
  for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles())
    if (auto asset = bundle->LoadAsset<T>(name)) return asset;
  return nullptr;
}

// "sprite": "name" or {"name": "...", "pivot": [x, y], "pixelsPerUnit": n}.
bool ReadSprite(const json& fields, std::string_view key, std::shared_ptr<const Sprite>& out, TemplateContext& ctx) {
  // True only when `out` was replaced. On every other path `out` keeps its earlier picture, so a
  // bad field does not blank a component.
  const auto it = fields.find(std::string(key));
  // An absent or null field counts as not given and passes without a warning.
  if (it == fields.end() || it->is_null()) return false;
  std::string name;
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 0.0f;
  const bool detailed = it->is_object();
  // The else branch tests `detailed` first, so a number or a list is rejected before ctx.Read is
  // asked to look for a name inside it.
  if (it->is_string()) {
    name = it->get<std::string>();
  } else if (!detailed || !ctx.Read(*it, "name", name)) {
    ctx.Warn("field '" + std::string(key) + "' must be a picture name or {\"name\": ...}");
    return false;
  }
  std::shared_ptr<const Sprite> sprite = FindSprite(name);
  if (!sprite) {
    ctx.Warn("no picture named '" + name + "'");
    return false;
  }
  if (detailed) {
    // Starts from the picture's own pivot, so an object that gives only pixelsPerUnit keeps it.
    // When only the pivot is given, pixelsPerUnit goes to CopySprite as 0.
    pivot = sprite->pivot;
    const bool pivotGiven = ctx.Read(*it, "pivot", pivot);
    const bool scaleGiven = ctx.Read(*it, "pixelsPerUnit", pixelsPerUnit);
    // The found sprite is const and may be shared with other components, so overrides go into a
    // copy. With neither override the shared sprite itself is used.
    if (pivotGiven || scaleGiven) sprite = CopySprite(*sprite, sprite->name, pivot, pixelsPerUnit);
  }
  out = std::move(sprite);
  return true;
}

// Matches the whole text, case included: "clamped" does not match "Clamped". A missing or unknown
// value leaves `out` at the default the caller put there.
template <typename Enum, size_t N>
bool ReadEnum(const json& fields, std::string_view key, const std::array<std::pair<const char*, Enum>, N>& names,
              Enum& out, TemplateContext& ctx) {
  std::string text;
  if (!ctx.Read(fields, key, text)) return false;
  for (const auto& [name, value] : names)
    if (text == name) {
      out = value;
      return true;
    }
  ctx.Warn("field '" + std::string(key) + "' has an unknown value '" + text + "'");
  return false;
}

// "padding": [left, right, top, bottom] in world units, or "paddingPx" in design pixels.
void ReadPadding(const json& fields, RectOffset& out, TemplateContext& ctx) {
  // When both keys are present and valid, paddingPx wins because it is read last. If only one is
  // valid, that one stands whatever the order.
  for (const std::string key : {"padding", "paddingPx"}) {
    if (!fields.contains(key)) continue;
    const json& value = fields[key];
    bool valid = value.is_array() && value.size() == 4;
    // Testing `valid` before each index keeps value[i] from being reached unless the value is a
    // list of four.
    for (size_t i = 0; valid && i < 4; ++i) valid = value[i].is_number();
    if (!valid) {
      ctx.Warn("field '" + key + "' must be [left, right, top, bottom]");
      continue;
    }
    const float scale = key == "paddingPx" ? 1.0f / Design::kPixelsPerUnit : 1.0f;
    // Filled by position, so this order must stay equal to the member order of RectOffset: left,
    // right, top, bottom.
    out = {value[0].get<float>() * scale, value[1].get<float>() * scale, value[2].get<float>() * scale,
           value[3].get<float>() * scale};
  }
}

// The count must equal the number of rows. A larger one would compile but leave pairs with a null
// name, which ReadEnum would then compare with the text.
constexpr std::array<std::pair<const char*, TextAnchor>, 9> kAnchors{{
    {"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
    {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
    {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
    {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
    {"LowerRight", TextAnchor::LowerRight},
}};

// Names accepted for a curve's "property". "rotation" is the one that differs from its enumerator:
// it drives RotationZ.
constexpr std::array<std::pair<const char*, AnimatedProperty>, 11> kProperties{{
    {"positionX", AnimatedProperty::PositionX}, {"positionY", AnimatedProperty::PositionY},
    {"positionZ", AnimatedProperty::PositionZ}, {"scaleX", AnimatedProperty::ScaleX},
    {"scaleY", AnimatedProperty::ScaleY}, {"rotation", AnimatedProperty::RotationZ},
    {"colorR", AnimatedProperty::ColorR}, {"colorG", AnimatedProperty::ColorG},
    {"colorB", AnimatedProperty::ColorB}, {"colorA", AnimatedProperty::ColorA},
    {"active", AnimatedProperty::Active},
}};

// "keys": [[time, value], ...]
bool ReadKeys(const json& curve, std::vector<Keyframe>& out, TemplateContext& ctx) {
  // False tells the caller to drop the curve; `out` may by then hold the keys that came before the
  // bad one. An empty list is accepted and gives a curve without keys.
  const auto it = curve.find("keys");
  if (it == curve.end() || !it->is_array()) {
    ctx.Warn("an animation curve needs \"keys\": [[time, value], ...]");
    return false;
  }
  for (const json& key : *it) {
    if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) {
      ctx.Warn("an animation key must be [time, value]; curve left out");
      return false;
    }
    // Keys are kept in the order of the file; nothing is sorted here.
    out.push_back({key[0].get<float>(), key[1].get<float>()});
  }
  return true;
}

// Damage is kept to the smallest part: a clip without a name is left out alone, and a bad curve is
// dropped while its clip and the other curves stay.
void ReadClips(Animation& animation, const json& fields, TemplateContext& ctx) {
  const auto it = fields.find("clips");
  if (it == fields.end()) return;
  if (!it->is_array()) {
    ctx.Warn("field 'clips' must be a list of clips");
    return;
  }
  for (const json& clipJson : *it) {
    AnimationClip clip;
    if (!clipJson.is_object() || !ctx.Read(clipJson, "name", clip.name)) {
      ctx.Warn("an animation clip needs a \"name\"; clip left out");
      continue;
    }
    ctx.Read(clipJson, "loop", clip.loop);
    const auto curves = clipJson.find("curves");
    // Curves that are absent or not a list are passed over without a warning, and the clip is
    // still added, empty.
    if (curves != clipJson.end() && curves->is_array()) {
      for (const json& curveJson : *curves) {
        AnimationCurve curve;
        // The property is read first because a curve without a known target is of no use; its path
        // and keys are then not looked at.
        if (!curveJson.is_object() || !ReadEnum(curveJson, "property", kProperties, curve.property, ctx)) continue;
        ctx.Read(curveJson, "path", curve.path);
        // Moved into the clip only after all its keys were read, so a half-read curve never
        // reaches the animation.
        if (ReadKeys(curveJson, curve.keys, ctx)) clip.curves.push_back(std::move(curve));
      }
    }
    animation.AddClip(std::move(clip));
  }
}

// Most results of ctx.Read are ignored on purpose: a field the template leaves out keeps the
// default the component was built with.
void RegisterPictures() {
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer", [](SpriteRenderer& c, const json& f,
                                                                   TemplateContext& ctx) {
    ReadSprite(f, "sprite", c.sprite, ctx);
    ctx.Read(f, "color", c.color);
    ctx.Read(f, "sortingOrder", c.sortingOrder);
  });
  ComponentRegistry::Register<Image>("Image", [](Image& c, const json& f, TemplateContext& ctx) {
    ReadSprite(f, "sprite", c.sprite, ctx);
    ctx.Read(f, "color", c.color);
    ctx.Read(f, "raycastTarget", c.raycastTarget);
    bool nativeSize = false;
    // Has to follow the sprite read above, since the size is taken from the component's sprite.
    // "nativeSize": false does the same as leaving the field out.
    if (ctx.Read(f, "nativeSize", nativeSize) && nativeSize) c.SetNativeSize();
  });
  ComponentRegistry::Register<Text>("Text", [](Text& c, const json& f, TemplateContext& ctx) {
    // The limit is in bytes, not characters, so text outside ASCII reaches it with fewer
    // characters. A text exactly at the limit is left whole.
    if (ctx.Read(f, "text", c.text) && c.text.size() > kMaxShownTextBytes) BoundShownText(c.text, ctx.Where());
    ctx.Read(f, "fontSize", c.fontSize);
    ctx.Read(f, "color", c.color);
    ReadEnum(f, "alignment", kAnchors, c.alignment, ctx);
    ctx.Read(f, "wrap", c.wrap);
    ctx.Read(f, "lineSpacing", c.lineSpacing);
    ctx.Read(f, "raycastTarget", c.raycastTarget);
  });
  ComponentRegistry::Register<Canvas>("Canvas", [](Canvas& c, const json& f, TemplateContext& ctx) {
    ctx.Read(f, "sortOrder", c.sortOrder);
    ctx.Read(f, "overrideSorting", c.overrideSorting);
  });
  ComponentRegistry::Register<ParticleEmitter>("ParticleEmitter", [](ParticleEmitter& c, const json& f,
                                                                     TemplateContext& ctx) {
    ReadSprite(f, "sprite", c.sprite, ctx);
    ctx.Read(f, "color", c.color);
    ctx.Read(f, "count", c.count);
    ctx.Read(f, "lifetime", c.lifetime);
    ctx.ReadLength(f, "speed", c.speed);
    ctx.ReadLength(f, "size", c.size);
    ctx.Read(f, "sortingOrder", c.sortingOrder);
  });
  ComponentRegistry::Register<Animation>("Animation", [](Animation& c, const json& f, TemplateContext& ctx) {
    ReadClips(c, f, ctx);
    ctx.Read(f, "defaultClip", c.defaultClip);
    ctx.Read(f, "playAutomatically", c.playAutomatically);
  });
}

void RegisterControls() {
  ComponentRegistry::Register<Button>("Button", [](Button& c, const json& f, TemplateContext& ctx) {
    ctx.Read(f, "interactable", c.interactable);
  });
  // No reader: the component can be named in a template but takes no fields from it.
  ComponentRegistry::Register<EventTrigger>("EventTrigger", nullptr);
  ComponentRegistry::Register<ScrollRect>("ScrollRect", [](ScrollRect& c, const json& f, TemplateContext& ctx) {
    ctx.ReadObject(f, "content", c.content);
    ctx.ReadObject(f, "viewport", c.viewport);
    ctx.Read(f, "horizontal", c.horizontal);
    ctx.Read(f, "vertical", c.vertical);
    // The array type is spelled out because ReadEnum deduces both the enum and the row count from
    // it, which a bare brace list would not allow.
    ReadEnum(f, "movementType",
             std::array<std::pair<const char*, ScrollRect::MovementType>, 2>{
                 {{"Clamped", ScrollRect::MovementType::Clamped},
                  {"Unrestricted", ScrollRect::MovementType::Unrestricted}}},
             c.movementType, ctx);
    ctx.Read(f, "inertia", c.inertia);
    ctx.Read(f, "decelerationRate", c.decelerationRate);
    ctx.ReadSize(f, "snapStep", c.snapStep);
    ctx.Read(f, "clipContent", c.clipContent);
  });
  ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup", [](GridLayoutGroup& c, const json& f,
                                                                     TemplateContext& ctx) {
    ctx.ReadSize(f, "cellSize", c.cellSize);
    ctx.ReadSize(f, "spacing", c.spacing);
    ReadPadding(f, c.padding, ctx);
    ReadEnum(f, "startAxis",
             std::array<std::pair<const char*, GridLayoutGroup::Axis>, 2>{
                 {{"Horizontal", GridLayoutGroup::Axis::Horizontal},
                  {"Vertical", GridLayoutGroup::Axis::Vertical}}},
             c.startAxis, ctx);
    ReadEnum(f, "constraint",
             std::array<std::pair<const char*, GridLayoutGroup::Constraint>, 3>{
                 {{"Flexible", GridLayoutGroup::Constraint::Flexible},
                  {"FixedColumnCount", GridLayoutGroup::Constraint::FixedColumnCount},
                  {"FixedRowCount", GridLayoutGroup::Constraint::FixedRowCount}}},
             c.constraint, ctx);
    ctx.Read(f, "constraintCount", c.constraintCount);
  });
  ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup", [](VerticalLayoutGroup& c, const json& f,
                                                                             TemplateContext& ctx) {
    ctx.ReadLength(f, "spacing", c.spacing);
    ReadPadding(f, c.padding, ctx);
    ReadEnum(f, "childAlignment",
             std::array<std::pair<const char*, VerticalLayoutGroup::Alignment>, 3>{
                 {{"Left", VerticalLayoutGroup::Alignment::Left},
                  {"Center", VerticalLayoutGroup::Alignment::Center},
                  {"Right", VerticalLayoutGroup::Alignment::Right}}},
             c.childAlignment, ctx);
    ctx.Read(f, "childControlWidth", c.childControlWidth);
  });
}

void RegisterQueriesAndSound() {
  ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D", [](BoxCollider2D& c, const json& f,
                                                                 TemplateContext& ctx) {
    // An explicit size turns fitting off; without a usable one the collider is fitted to the
    // picture. This is assigned either way, so the component's own default for the flag does not
    // matter.
    c.fitToPicture = !ctx.ReadSize(f, "size", c.size);
    ctx.ReadSize(f, "offset", c.offset);
  });
  ComponentRegistry::Register<AudioSource>("AudioSource", [](AudioSource& c, const json& f, TemplateContext& ctx) {
    std::string clipName;
    if (ctx.Read(f, "clip", clipName)) {
      // Unlike ReadSprite, a failed lookup is stored too, so an unknown name leaves the source
      // with no clip.
      c.clip = FindAudioClip(clipName);
      if (!c.clip) ctx.Warn("no sound named '" + clipName + "'");
    }
    // Read into a local so that the component only ever receives the clamped value: a template
    // volume of 1.5 is stored as 1.
    float volume = c.volume;
    if (ctx.Read(f, "volume", volume)) c.volume = Mathf::Clamp01(volume);
    ctx.Read(f, "loop", c.loop);
    ctx.Read(f, "playOnAwake", c.playOnAwake);
  });
}

// One list for the whole run, shared by the render hook and LastDrawList. It is default-built
// until the hook first runs.
DrawList& renderList() {
  static DrawList list;
  return list;
}

}  // namespace

// The three groups register different names, so their order does not matter.
void RegisterInterfaceComponents() {
  RegisterPictures();
  RegisterControls();
  RegisterQueriesAndSound();
}

void InstallInterfaceHooks() {
  Engine::SetInterfaceEventsHook([] { EventSystem::ProcessFrame(); });
  Engine::SetRenderHook([] {
    // Build comes before Present in the same call, so the video service gets this frame's list and
    // not the last one. The service is looked up on each run rather than captured when the hook is
    // installed.
    BuildDrawList(renderList());
    Backend::Video().Present(renderList());
  });
}

// The reference stays valid, but the next run of the render hook rebuilds what it refers to; copy
// the list to compare two frames.
const DrawList& LastDrawList() { return renderList(); }

// Affects later lookups only: components already read keep the sprites they hold.
void SetSpriteResolver(SpriteResolver resolver) { spriteResolver() = std::move(resolver); }

void SetAudioClipResolver(AudioClipResolver resolver) { audioResolver() = std::move(resolver); }

// A resolver that is set replaces the default lookup completely: its null is final, and neither
// resources nor bundles are tried after it.
std::shared_ptr<const Sprite> FindSprite(std::string_view name) {
  if (spriteResolver()) return spriteResolver()(name);
  return FromResourcesOrBundles<Sprite>(name, [](std::string_view path) { return Resources::LoadSprite(path); });
}

std::shared_ptr<const AudioClip> FindAudioClip(std::string_view name) {
  if (audioResolver()) return audioResolver()(name);
  return FromResourcesOrBundles<AudioClip>(name,
                                           [](std::string_view path) { return Resources::LoadAudioClip(path); });
}

}  // namespace velmora
