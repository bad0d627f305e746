#pragma once
// The draw list: one frame's pictures as a flat, ordered list of commands, in world units, for a backend to
// render with the main camera recorded beside them. Order (back to front):
//   1. world objects (under no canvas) by sorting order, ties in hierarchy order; an object without a
//      SpriteRenderer takes the sorting order of its nearest ancestor that has one (0 when none);
//   2. canvases by sortOrder, ties in hierarchy order, each depth first in hierarchy order.
// Only active objects and enabled components are drawn; commands whose colour has alpha 0 are left out.
// Scroll views that clip their content push their viewport as a clip rectangle and pop it afterwards; each
// clip command carries the clip that holds after it (already intersected), so a renderer just applies it.
// The list keeps its storage between frames: building it again allocates nothing once it has grown.

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/color.h"
#include "platform/math.h"
#include "platform/sprite.h"
#include "platform/text.h"

namespace velmora {

class GameObject;

enum class DrawCommandType { Sprite, FilledRect, Text, PushClip, PopClip };

struct DrawCommand {
  DrawCommandType type = DrawCommandType::FilledRect;
  std::shared_ptr<const Sprite> sprite;  // Sprite
  Quad corners{};                        // Sprite, FilledRect, Text: world corners after turn and scale
  Rect bounds;                           // box around the corners; for clip commands the clip now in force
  bool clipActive = false;               // clip commands: whether any clip holds after this command
  Color color;
  float rotationZ = 0.0f;                // world turn of the object, degrees
  // Text
  std::string text;
  float fontSize = 0.0f;                 // design pixels, times the object's vertical scale
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  float lineSpacing = 1.0f;
  // The object it came from, for tests and screenshots of named objects (not to be kept).
  const GameObject* source = nullptr;
};

struct DrawList {
  // The main camera when the list was built.
  Vector3 cameraPosition;
  float cameraOrthographicSize = Design::kOrthographicSize;
  Rect cameraViewport{0.0f, 0.0f, 1.0f, 1.0f};

  void Clear() { count_ = 0; }
  // A command slot for the next command; its earlier contents are reset except string capacity.
  DrawCommand& Add(DrawCommandType type);
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  const DrawCommand& operator[](std::size_t i) const { return commands_[i]; }
  const DrawCommand* begin() const { return commands_.data(); }
  const DrawCommand* end() const { return commands_.data() + count_; }
  // Storage held (grows, never shrinks).
  std::size_t capacity() const { return commands_.size(); }

 private:
  std::vector<DrawCommand> commands_;
  std::size_t count_ = 0;
};

// Walks the active objects of the loaded scenes (the persistent root included) in draw order. Enter runs for
// each object with the clip rectangle in force around it (nullptr: none); Exit after its subtree (for world
// objects, right after Enter). A scroll view that clips pushes its viewport after its own Enter and pops it
// before its Exit. The walk calls nothing but the visitor and must not change the scene.
class DrawOrderVisitor {
 public:
  virtual ~DrawOrderVisitor() = default;
  virtual void Enter(GameObject& object, const Rect* clip) = 0;
  virtual void Exit(GameObject& /*object*/) {}
  virtual void PushClip(const Rect& /*clip*/) {}
  // `restored`: the clip in force again, or nullptr.
  virtual void PopClip(const Rect* /*restored*/) {}
};

void VisitInDrawOrder(DrawOrderVisitor& visitor);

// The sorting order a world object draws at: its SpriteRenderer's or ParticleEmitter's, else its nearest
// ancestor's that has one, else 0.
int EffectiveSortingOrder(const GameObject& object);

// Fills `list` from the loaded scenes (cleared first) and records the main camera.
void BuildDrawList(DrawList& list);

}  // namespace velmora
