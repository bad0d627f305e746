/*
 * Flattens the active and persistent scenes into one back-to-front sequence of visitor calls, and
 * turns that sequence into draw commands. Walk collects world objects and root canvases into two
 * lists, sorts each, then visits world objects singly and canvases as whole subtrees.
 * DrawListBuilder is the visitor that appends to the reused DrawList, while other visitors can
 * take the same walk and see the same order. The lists hold raw object pointers from collecting
 * until visiting, so nothing may be destroyed or reparented in between.
 */
#include "platform/draw_list.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/particle_emitter.h"
#include "platform/scene.h"
#include "platform/scene_manager.h"
#include "platform/scroll_rect.h"
#include "platform/sprite_renderer.h"

namespace velmora {

// Reuses the slot at count_ if an earlier build already grew the vector, and adds one slot
// otherwise. A reused slot still holds old values, so each field is reset here, and a field added
// to DrawCommand needs its own line. The returned reference holds only until the next Add, which
// may move the storage.
DrawCommand& DrawList::Add(DrawCommandType type) {
  if (count_ == commands_.size()) commands_.emplace_back();
  DrawCommand& command = commands_[count_++];
  command.type = type;
  command.sprite.reset();
  command.corners = {};
  command.bounds = {};
  command.clipActive = false;
  command.color = Color::White();
  command.rotationZ = 0.0f;
  command.text.clear();  // keeps its capacity
  command.fontSize = 0.0f;
  command.alignment = TextAnchor::UpperLeft;
  command.wrap = true;
  command.lineSpacing = 1.0f;
  command.source = nullptr;
  return command;
}

namespace {

// The sequence is unique within one walk, so two items never compare equal and std::sort, which is
// not stable, still gives one fixed result. Orders 5, 0, 5 with sequences 0, 1, 2 end up as
// sequences 1, 0, 2.
struct OrderedItem {
  GameObject* object;
  int order;
  std::uint64_t sequence;
  bool operator<(const OrderedItem& o) const {
    return order != o.order ? order < o.order : sequence < o.sequence;
  }
};

struct WalkScratch {
  std::vector<OrderedItem> world;
  std::vector<OrderedItem> canvases;
  bool inUse = false;
};

bool Usable(const GameObject& object) { return object.activeSelf() && !object.isDestroying(); }

// Gives the canvas if this object starts a separately sorted tree. Collect and VisitCanvasSubtree
// must both decide by this test, or a nested canvas would be visited twice or not at all.
const Canvas* RootCanvas(const GameObject& object, bool insideCanvas) {
  const Canvas* canvas = object.GetComponent<Canvas>();
  if (canvas == nullptr || !canvas->enabled()) return nullptr;
  return (!insideCanvas || canvas->overrideSorting) ? canvas : nullptr;
}

// The enabled flag is not consulted, so a disabled renderer draws nothing but still sets the order
// its descendants inherit.
std::optional<int> OwnSortingOrder(const GameObject& object) {
  if (const auto* renderer = object.GetComponent<SpriteRenderer>()) return renderer->sortingOrder;
  if (const auto* emitter = object.GetComponent<ParticleEmitter>()) return emitter->sortingOrder;
  return std::nullopt;
}

// Numbers objects parent first, so at equal orders a child lands in front of its parent. Inside a
// canvas plain objects are not listed, but the descent goes on to find nested canvases that sort
// on their own. An object whose canvas is disabled counts as a world object when no canvas
// encloses it.
void Collect(GameObject& object, bool insideCanvas, int inherited, std::uint64_t& sequence, WalkScratch& out) {
  if (!Usable(object)) return;
  if (const Canvas* canvas = RootCanvas(object, insideCanvas)) {
    out.canvases.push_back({&object, canvas->sortOrder, sequence++});
    insideCanvas = true;
  } else if (!insideCanvas) {
    inherited = OwnSortingOrder(object).value_or(inherited);
    out.world.push_back({&object, inherited, sequence++});
  }
  for (const auto& child : object.children()) Collect(*child, insideCanvas, inherited, sequence, out);
}

// A null outer means no clip yet. For spans 0 to 10 and 8 to 14 the result starts at 8 with width
// 2; for 0 to 10 and 12 to 14 the width would be -2 and is held at 0, which leaves an empty clip
// rather than none.
std::optional<Rect> Intersect(const Rect* outer, const Rect& inner) {
  if (outer == nullptr) return inner;
  const float x = std::max(outer->x, inner.x);
  const float y = std::max(outer->y, inner.y);
  const float w = std::max(0.0f, std::min(outer->xMax(), inner.xMax()) - x);
  const float h = std::max(0.0f, std::min(outer->yMax(), inner.yMax()) - y);
  return Rect{x, y, w, h};
}

// isRoot keeps a canvas with overrideSorting from being rejected by the nested test on its own
// visit. Each root starts with a null clip, so such a canvas is not cut by a scroll view it sits
// in.
void VisitCanvasSubtree(GameObject& object, const Rect* clip, bool isRoot, DrawOrderVisitor& visitor) {
  if (!Usable(object)) return;
  // A nested canvas with its own sort order is drawn as a root of its own.
  if (!isRoot && RootCanvas(object, true) != nullptr) return;
  visitor.Enter(object, clip);
  const auto* scroll = object.GetComponent<ScrollRect>();
  std::optional<Rect> inner;
  if (scroll != nullptr && scroll->enabled() && scroll->clipContent) {
    inner = Intersect(clip, scroll->ViewportWorldRect());
    visitor.PushClip(*inner);
  }
  // Points at a local of this call, so a visitor that needs the rectangle later must copy it.
  const Rect* childClip = inner ? &*inner : clip;
  for (const auto& child : object.children()) VisitCanvasSubtree(*child, childClip, false, visitor);
  if (inner) visitor.PopClip(clip);
  visitor.Exit(object);
}

void Walk(DrawOrderVisitor& visitor, WalkScratch& scratch) {
  scratch.world.clear();
  scratch.canvases.clear();
  // One counter spans both scenes, so at equal orders persistent objects come after, and so in
  // front of, those of the active scene.
  std::uint64_t sequence = 0;
  for (Scene* scene : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
    for (const auto& root : scene->roots()) Collect(*root, false, 0, sequence, scratch);
  std::sort(scratch.world.begin(), scratch.world.end());
  std::sort(scratch.canvases.begin(), scratch.canvases.end());
  // Descendants have items of their own in this list, so no recursion is needed here.
  for (const OrderedItem& item : scratch.world) {
    visitor.Enter(*item.object, nullptr);
    visitor.Exit(*item.object);
  }
  for (const OrderedItem& item : scratch.canvases) VisitCanvasSubtree(*item.object, nullptr, true, visitor);
}

// Draws every enabled picture component of one object.
class DrawListBuilder final : public DrawOrderVisitor {
 public:
  explicit DrawListBuilder(DrawList& list) : list_(list) {}

  // Components are taken in their stored order, so of two pictures on one object the later one is
  // in front.
  void Enter(GameObject& object, const Rect* /*clip*/) override {
    for (const auto& component : object.components()) {
      if (!component->enabled() || component->isDestroying()) continue;
      Component* c = component.get();
      if (auto* renderer = dynamic_cast<SpriteRenderer*>(c)) AddSprite(object, *renderer);
      else if (auto* image = dynamic_cast<Image*>(c)) AddImage(object, *image);
      else if (auto* text = dynamic_cast<Text*>(c)) AddText(object, *text);
      else if (auto* emitter = dynamic_cast<ParticleEmitter*>(c)) emitter->AppendDrawCommands(list_);
    }
  }
  void PushClip(const Rect& clip) override {
    DrawCommand& command = list_.Add(DrawCommandType::PushClip);
    command.bounds = clip;
    command.clipActive = true;
  }
  void PopClip(const Rect* restored) override {
    DrawCommand& command = list_.Add(DrawCommandType::PopClip);
    // With nothing to restore, bounds stay as Add reset them and only clipActive tells the
    // renderer to stop clipping.
    command.clipActive = restored != nullptr;
    if (restored != nullptr) command.bounds = *restored;
  }

 private:
  DrawCommand& AddQuad(DrawCommandType type, const GameObject& object, const Quad& corners, Color color) {
    DrawCommand& command = list_.Add(type);
    command.corners = corners;
    command.bounds = InterfaceRect::Bounds(corners);
    command.color = color;
    command.rotationZ = object.transform().rotationZ();
    command.source = &object;
    return command;
  }
  void AddSprite(const GameObject& object, const SpriteRenderer& renderer) {
    if (!renderer.sprite || renderer.color.a <= 0.0f) return;
    AddQuad(DrawCommandType::Sprite, object, renderer.WorldCorners(), renderer.color).sprite = renderer.sprite;
  }
  void AddImage(const GameObject& object, const Image& image) {
    if (image.color.a <= 0.0f) return;
    const Vector2 size = image.DrawSize();
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    // Unlike a sprite renderer, an image without a sprite is still drawn, as a plain filled
    // rectangle.
    const DrawCommandType type = image.sprite ? DrawCommandType::Sprite : DrawCommandType::FilledRect;
    AddQuad(type, object, image.WorldCorners(), image.color).sprite = image.sprite;
  }
  void AddText(const GameObject& object, const Text& text) {
    if (text.text.empty() || text.color.a <= 0.0f) return;
    DrawCommand& command = AddQuad(DrawCommandType::Text, object, text.WorldCorners(), text.color);
    command.text.assign(text.text);
    // The absolute value keeps the size positive on a vertically flipped object: font size 10 at
    // scale -2 gives 20.
    command.fontSize = text.fontSize * std::fabs(object.transform().lossyScale().y);
    command.alignment = text.alignment;
    command.wrap = text.wrap;
    command.lineSpacing = text.lineSpacing;
  }

  DrawList& list_;
};

}  // namespace

void VisitInDrawOrder(DrawOrderVisitor& visitor) {
  static WalkScratch shared;
  // A walk started from inside another (a visitor that queries the scene) gets scratch of its own.
  if (shared.inUse) {
    WalkScratch own;
    Walk(visitor, own);
    return;
  }
  shared.inUse = true;
  Walk(visitor, shared);
  shared.inUse = false;
}

// Finds from the bottom up what Collect passes down as its inherited order; a change to one rule
// must be made in both.
int EffectiveSortingOrder(const GameObject& object) {
  for (const GameObject* o = &object; o != nullptr; o = o->parent())
    if (std::optional<int> order = OwnSortingOrder(*o)) return *order;
  return 0;
}

void BuildDrawList(DrawList& list) {
  list.Clear();
  const Camera& camera = Camera::Main();
  // Copied by value, so a camera moved after the build does not affect a finished list.
  list.cameraPosition = camera.position;
  list.cameraOrthographicSize = camera.orthographicSize;
  list.cameraViewport = camera.viewport;
  DrawListBuilder builder(list);
  VisitInDrawOrder(builder);
}

}  // namespace velmora
