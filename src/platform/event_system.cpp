/*
 * Turns the current touch or mouse state into pointer events for interface components.
 * ProcessFrame samples one pointer; Press picks the targets by a raycast in draw order, Move
 * reports travel and may begin a drag, and Release sends the up, click and end of drag. A single
 * static State carries the press between frames, so one pointer is followed at a time and input
 * must be set before ProcessFrame runs. Targets are held as handles because handlers may destroy
 * them at any step.
 */
#include "platform/event_system.h"

#include "platform/camera.h"
#include "platform/canvas.h"
#include "platform/draw_list.h"
#include "platform/game_object.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/text.h"

namespace velmora {

bool PointerEventHandler::RaycastContains(Vector2 worldPoint) const {
  return InterfaceRect::Contains(transform(), worldPoint);
}

namespace {

// The last raycast target in draw order containing the point.
class RaycastVisitor final : public DrawOrderVisitor {
 public:
  explicit RaycastVisitor(Vector2 point) : point_(point) {}
  void Enter(GameObject& object, const Rect* clip) override {
    // A point outside the clip cannot hit the object, even where the hidden part of its rectangle
    // contains it.
    if (clip != nullptr && !clip->Contains(point_)) return;
    // The walk goes back to front, so overwriting the earlier hit leaves the frontmost target.
    if (IsTargetAt(object)) hit_ = &object;
  }
  GameObject* hit() const { return hit_; }

 private:
  // One matching component is enough. Images and texts count only with raycastTarget set, while a
  // pointer handler counts by its own area and so can be hit without any picture.
  bool IsTargetAt(const GameObject& object) const {
    for (const auto& component : object.components()) {
      const Component* c = component.get();
      if (!c->enabled() || c->isDestroying()) continue;
      if (const auto* image = dynamic_cast<const Image*>(c)) {
        if (image->raycastTarget && image->ContainsPoint(point_)) return true;
      } else if (const auto* text = dynamic_cast<const Text*>(c)) {
        if (text->raycastTarget && text->ContainsPoint(point_)) return true;
      } else if (const auto* handler = dynamic_cast<const PointerEventHandler*>(c)) {
        if (handler->RaycastContains(point_)) return true;
      }
    }
    return false;
  }
  Vector2 point_;
  GameObject* hit_ = nullptr;
};

bool HandlesOnObject(const GameObject& object, PointerEventType type) {
  for (const auto& component : object.components()) {
    const auto* handler = dynamic_cast<const PointerEventHandler*>(component.get());
    if (handler != nullptr && handler->isActiveAndEnabled() && handler->HandlesPointerEvent(type)) return true;
  }
  return false;
}

// The first object from `start` up through its parents with a handler for the kind.
GameObject* FindHandlerObject(GameObject* start, PointerEventType type) {
  // A null start, as after a raycast that hit nothing, skips the loop and gives null, so callers
  // need no check. A hit on a button's label climbs to the button this way.
  for (GameObject* o = start; o != nullptr; o = o->parent())
    if (HandlesOnObject(*o, type)) return o;
  return nullptr;
}

void Deliver(PointerEventHandler& handler, PointerEventType type, const PointerEventData& event) {
  switch (type) {
    case PointerEventType::PointerDown: handler.OnPointerDown(event); break;
    case PointerEventType::PointerUp: handler.OnPointerUp(event); break;
    case PointerEventType::PointerClick: handler.OnPointerClick(event); break;
    case PointerEventType::BeginDrag: handler.OnBeginDrag(event); break;
    case PointerEventType::Drag: handler.OnDrag(event); break;
    case PointerEventType::EndDrag: handler.OnEndDrag(event); break;
  }
}

// Sends the event to every handler of that kind on the object (through handles: a handler may destroy or
// hide another).
void Send(const Ref<GameObject>& target, PointerEventType type, const PointerEventData& event) {
  GameObject* object = target.Get();
  // A target hidden during a press gets no further events, not even the up.
  if (object == nullptr || !object->activeInHierarchy()) return;
  // Collected before delivery, since a handler that adds or removes components would invalidate a
  // loop over components().
  std::vector<Ref<PointerEventHandler>> handlers;
  for (const auto& component : object->components())
    if (auto* handler = dynamic_cast<PointerEventHandler*>(component.get()))
      if (handler->isActiveAndEnabled() && handler->HandlesPointerEvent(type)) handlers.emplace_back(handler);
  for (const auto& ref : handlers)
    if (PointerEventHandler* handler = ref.Get(); handler != nullptr && handler->isActiveAndEnabled())
      Deliver(*handler, type, event);
}

// An id of -1 means the mouse or no pointer at all; present tells the two apart.
struct PointerSample {
  bool present = false;  // a pointer position is known this frame
  bool down = false;
  bool held = false;
  bool up = false;
  int id = -1;
  Vector2 position;
};

struct State {
  bool pressing = false;
  bool dragging = false;
  // -1 both for a mouse press and for no press, so it means something only together with pressing.
  int followedFinger = -1;
  Ref<GameObject> pressed;      // gets up and click
  Ref<GameObject> dragHandler;  // gets begin drag, drag, end drag
  PointerEventData event;
  float threshold = EventSystem::kDefaultDragThreshold;
};

State& state() {
  static State s;
  return s;
}

// The followed touch, else the first touch that has just begun, else mouse button 0.
PointerSample ReadPointer() {
  PointerSample sample;
  State& s = state();
  const int touches = Input::touchCount();
  // While any touch exists the mouse is not read. If finger 3 is being followed, a finger 4 that
  // begins now is passed over, and if finger 3 is missing the sample stays not present.
  if (touches > 0) {
    for (int i = 0; i < touches; ++i) {
      const Touch touch = Input::GetTouch(i);
      const bool followed = s.pressing && touch.fingerId == s.followedFinger;
      const bool starts = !s.pressing && touch.phase == TouchPhase::Began;
      if (!followed && !starts) continue;
      sample.present = true;
      sample.id = touch.fingerId;
      sample.position = touch.position;
      sample.down = touch.phase == TouchPhase::Began && !s.pressing;
      sample.up = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
      // A touch that has just begun is both down and held, so the frame of the press also goes
      // through Move.
      sample.held = !sample.up;
      return sample;
    }
    return sample;
  }
  sample.present = true;
  sample.id = -1;
  sample.position = Input::mousePosition();
  sample.down = Input::GetMouseButtonDown(0);
  sample.up = Input::GetMouseButtonUp(0);
  sample.held = Input::GetMouseButton(0);
  return sample;
}

Vector3 ToWorld(Vector2 screen) { return Camera::Main().ScreenToWorldPoint(Vector3(screen.x, screen.y, 0.0f)); }

// Targets are chosen once here and kept for the whole press, however far the pointer travels. For
// a button inside a scroll view, pressed can be the button while dragHandler is the scroll view.
void Press(const PointerSample& sample) {
  State& s = state();
  s.pressing = true;
  s.dragging = false;
  s.followedFinger = sample.id;
  // Starts from a blank event so the delta and dragging flag of the last press do not carry over.
  s.event = PointerEventData{};
  s.event.pointerId = sample.id;
  s.event.position = sample.position;
  s.event.pressPosition = sample.position;
  s.event.worldPosition = ToWorld(sample.position);
  s.event.pressWorldPosition = s.event.worldPosition;
  GameObject* hit = EventSystem::RaycastInterface(s.event.worldPosition.xy());
  GameObject* down = FindHandlerObject(hit, PointerEventType::PointerDown);
  // With no one taking the down, whoever takes the click is the pressed object.
  s.pressed = down != nullptr ? down : FindHandlerObject(hit, PointerEventType::PointerClick);
  s.dragHandler = FindHandlerObject(hit, PointerEventType::BeginDrag);
  // Falls back to an object that handles only Drag when nothing up the chain takes BeginDrag.
  if (!s.dragHandler) s.dragHandler = FindHandlerObject(hit, PointerEventType::Drag);
  // Sent last, once the press is fully recorded. An object found only through its click handler
  // gets no down.
  if (down != nullptr) Send(s.pressed, PointerEventType::PointerDown, s.event);
}

void Move(const PointerSample& sample) {
  State& s = state();
  const Vector2 previous = s.event.position;
  s.event.delta = sample.position - previous;
  s.event.position = sample.position;
  s.event.worldPosition = ToWorld(sample.position);
  if (!s.dragging && s.dragHandler) {
    // Measured straight from the press point, not along the path: with a threshold of 10, moving
    // to (6, 0) is not a drag, going on to (6, 8) gives exactly 10 and starts one. The delta above
    // is in screen units, while this distance is in world units.
    const Vector2 moved = s.event.worldPosition.xy() - s.event.pressWorldPosition.xy();
    if (moved.Length() >= s.threshold) {
      s.dragging = true;
      s.event.dragging = true;
      Send(s.dragHandler, PointerEventType::BeginDrag, s.event);
      // A drag taken by another object (the scroll view around a button) ends the press without a click.
      if (s.pressed && !(s.pressed == s.dragHandler)) {
        Send(s.pressed, PointerEventType::PointerUp, s.event);
        // With the handle empty, Release sends neither a second up nor a click.
        s.pressed.Reset();
      }
    }
  }
  // The frame that begins a drag can also send its first Drag; a pointer that rests sends none.
  if (s.dragging && !(s.event.delta == Vector2::Zero())) Send(s.dragHandler, PointerEventType::Drag, s.event);
}

// `completed`: the pointer was seen going up. A pointer that vanished ends its press without a click.
void Release(bool completed) {
  // Everything is copied and the state cleared before any event goes out, so a handler sees
  // isPointerDown() as false and may call Reset without losing the remaining events.
  State& s = state();
  const Ref<GameObject> pressed = s.pressed;
  const Ref<GameObject> dragHandler = s.dragHandler;
  const bool dragging = s.dragging;
  const PointerEventData event = s.event;
  s.pressing = false;
  s.dragging = false;
  s.followedFinger = -1;
  s.pressed.Reset();
  s.dragHandler.Reset();
  if (pressed) {
    Send(pressed, PointerEventType::PointerUp, event);
    // Cast after the up was delivered, so changes made by that handler count. A click needs the
    // same object under the pointer: pressing on A and letting go over B sends A only the up. An
    // object that took both the press and the drag can still get a click, with dragging set in the
    // event.
    GameObject* hit = completed ? EventSystem::RaycastInterface(event.worldPosition.xy()) : nullptr;
    GameObject* clickTarget = FindHandlerObject(hit, PointerEventType::PointerClick);
    if (clickTarget != nullptr && pressed == clickTarget) Send(pressed, PointerEventType::PointerClick, event);
  }
  if (dragging) Send(dragHandler, PointerEventType::EndDrag, event);
}

}  // namespace

GameObject* EventSystem::RaycastInterface(Vector2 worldPoint) {
  RaycastVisitor visitor(worldPoint);
  VisitInDrawOrder(visitor);
  return visitor.hit();
}

// A mouse press and release within one frame go through Press, Move and Release in a single call,
// so a quick click is not lost.
void EventSystem::ProcessFrame() {
  State& s = state();
  const PointerSample sample = ReadPointer();
  if (s.pressing) {
    // The pointer went away without a release (finger gone, an up edge lost): end the press where it was.
    const bool fingerLost = s.followedFinger >= 0 && !(sample.present && sample.id == s.followedFinger);
    // Also true when touches appear during a mouse press: the sample is then left at its defaults,
    // with id -1 and neither held nor up.
    const bool mouseLost = s.followedFinger < 0 && sample.id == -1 && !sample.held && !sample.up;
    if (fingerLost || mouseLost) {
      Release(false);
      return;
    }
  }
  if (!sample.present) return;
  if (sample.down && !s.pressing) Press(sample);
  if (!s.pressing) return;
  // The up frame moves first, so the release is judged at the final position and not at the one
  // from the frame before.
  if (sample.held || sample.up) Move(sample);
  if (sample.up) Release(true);
}

// The mouse position gives way to the first touch, and that to the followed finger if it is still
// there. A picture alone does not count: the hit object or one of its ancestors needs an active
// handler, of whatever event kind.
bool EventSystem::IsPointerOverInterface() {
  Vector2 screen = Input::mousePosition();
  if (Input::touchCount() > 0) screen = Input::GetTouch(0).position;
  for (int i = 0; i < Input::touchCount(); ++i)
    if (Input::GetTouch(i).fingerId == state().followedFinger) screen = Input::GetTouch(i).position;
  GameObject* hit = RaycastInterface(ToWorld(screen).xy());
  for (GameObject* o = hit; o != nullptr; o = o->parent())
    for (const auto& component : o->components())
      if (const auto* handler = dynamic_cast<const PointerEventHandler*>(component.get());
          handler != nullptr && handler->isActiveAndEnabled())
        return true;
  return false;
}

bool EventSystem::isPointerDown() { return state().pressing; }

// Negative values and NaN fail the comparison and become 0. At 0 a drag begins at the first Move,
// even without travel, because the distance test accepts equality.
void EventSystem::SetDragThreshold(float worldUnits) { state().threshold = worldUnits > 0.0f ? worldUnits : 0.0f; }

float EventSystem::dragThreshold() { return state().threshold; }

// Drops a press in progress without sending an up or an end of drag. The threshold is a setting
// rather than press state, so it is kept.
void EventSystem::Reset() {
  const float threshold = state().threshold;
  state() = State{};
  state().threshold = threshold;
}

}  // namespace velmora
