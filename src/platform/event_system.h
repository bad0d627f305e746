#pragma once
// The interface's pointer events. Once a frame (the engine's interface-events hook, before any Update) the
// event system reads the pointer from Input (the followed touch, else mouse button 0), finds the front-most
// interface element under it and delivers:
//   press:   PointerDown to the first object, from the hit object up through its parents, with a handler for it;
//   move:    past the drag threshold, BeginDrag then Drag (each frame it moves) to the first drag handler up
//            the chain. When that is not the pressed object, the press ends there (PointerUp, no click), so
//            dragging a list never presses the button it started on;
//   release: PointerUp to the pressed object; PointerClick when the release is over the same object; EndDrag.
// Raycast targets: Images and Texts with raycastTarget, and pointer handlers (Button, EventTrigger,
// ScrollRect, ...) whose object has a rectangle. Elements clipped away by a scroll view are not hit.
// Front-most means last in draw order (see draw_list.h).

#include "platform/component.h"
#include "platform/math.h"

namespace velmora {

enum class PointerEventType { PointerDown, PointerUp, PointerClick, BeginDrag, Drag, EndDrag };

struct PointerEventData {
  int pointerId = -1;         // the finger id, or -1 for the mouse
  Vector2 position;           // screen pixels, origin lower-left
  Vector2 delta;              // screen pixels moved since the previous frame
  Vector2 pressPosition;      // screen pixels at the press
  Vector3 worldPosition;      // through the main camera
  Vector3 pressWorldPosition;
  bool dragging = false;
};

// Base of the components that take pointer events. HandlesPointerEvent says which kinds it takes: an object
// whose handlers take none of a kind lets that kind go on to its parent.
class PointerEventHandler : public Component {
 public:
  virtual bool HandlesPointerEvent(PointerEventType type) const = 0;
  // Whether a world point hits this handler itself (its object's rectangle; nothing when it has none).
  virtual bool RaycastContains(Vector2 worldPoint) const;
  virtual void OnPointerDown(const PointerEventData& /*event*/) {}
  virtual void OnPointerUp(const PointerEventData& /*event*/) {}
  virtual void OnPointerClick(const PointerEventData& /*event*/) {}
  virtual void OnBeginDrag(const PointerEventData& /*event*/) {}
  virtual void OnDrag(const PointerEventData& /*event*/) {}
  virtual void OnEndDrag(const PointerEventData& /*event*/) {}
};

class EventSystem {
 public:
  // Movement (world units) before a press becomes a drag: 10 design pixels.
  static constexpr float kDefaultDragThreshold = 10.0f / Design::kPixelsPerUnit;

  // Reads this frame's pointer and delivers its events. Called by the engine's interface-events hook.
  static void ProcessFrame();
  // Whether the pointer is now over an interface control: the front-most element under it is, or sits
  // inside, an object with an active pointer handler.
  static bool IsPointerOverInterface();
  // The front-most raycast target at a world point, or nullptr.
  static GameObject* RaycastInterface(Vector2 worldPoint);
  // Whether a press is being followed (from its down to its release).
  static bool isPointerDown();

  static void SetDragThreshold(float worldUnits);
  static float dragThreshold();
  // Forgets the press in progress (scene loads, tests).
  static void Reset();
};

}  // namespace velmora
