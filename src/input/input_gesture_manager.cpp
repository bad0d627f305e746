/*
 * Drives one gesture at a time from raw pointer input. Each Update clears the per-frame flags,
 * reads touch or mouse into gestureInfo, and then handles down, drag and up in that order. The
 * down picks a receiver, which stays in processingGesture until the up; drags feed a bounded trace
 * of positions and time steps, from which duration, displacement and the flick test are derived.
 * Callbacks can destroy or unregister receivers, so the chosen one is looked up again through
 * Registration::Get before it is called.
 */
#include "input/input_gesture_manager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <sstream>

#include "platform/input.h"
#include "platform/time.h"

namespace velmora {

namespace {

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

std::string Format(Vector3 v) {
  std::ostringstream out;
  out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  return out.str();
}

std::string Format(bool b) { return b ? "True" : "False"; }

}  // namespace

// Only components carry a life reference. A receiver that is not a component must unregister
// before it is destroyed, because its pointer is returned unchecked.
InputGesture* InputGestureManager::Registration::Get() const {
  if (isComponent && !life) return nullptr;
  return receiver;
}

void InputGestureManager::RegisterGesture(InputGesture* receiver) {
  if (receiver == nullptr) return;
  // The Get test ignores entries of destroyed components, so a new receiver that happens to reuse
  // a dead one's address can still register.
  auto same = [receiver](const Registration& r) { return r.receiver == receiver && r.Get() != nullptr; };
  if (std::any_of(gestures.begin(), gestures.end(), same)) return;
  Registration entry;
  entry.receiver = receiver;
  if (auto* component = dynamic_cast<Component*>(receiver)) {
    entry.life = component->ref();
    entry.isComponent = true;
  }
  // Order is compared only on insertion; a receiver whose Order changes afterwards keeps its old
  // place.
  const int order = receiver->Order();
  auto later = std::find_if(gestures.begin(), gestures.end(), [order](const Registration& r) {
    const InputGesture* g = r.Get();
    return g != nullptr && g->Order() > order;
  });
  gestures.insert(later, entry);
}

bool InputGestureManager::UnregisterGesture(InputGesture* receiver) {
  auto it = std::find_if(gestures.begin(), gestures.end(),
                         [receiver](const Registration& r) { return r.receiver == receiver; });
  if (it == gestures.end()) return false;
  gestures.erase(it);
  return true;
}

void InputGestureManager::Start() {
  // Untraced mode needs just the last two positions, whose difference is one frame's step. This
  // replaces whatever count was set before.
  if (!IsTrace) TraceQueryCount = kUntracedQueryCount;
}

void InputGestureManager::Update() {
  // ProcessFrame returns early when there is no touch to follow; the overlay is updated outside it
  // so that it still refreshes or hides on such frames.
  ProcessFrame();
  UpdateDebugOverlay();
}

void InputGestureManager::UpdateDebugOverlay() {
  if (showDebug) {
    debugOverlay_.Show(*gameObject(), DebugOverlayLines());
  } else {
    debugOverlay_.Hide();
  }
}

void InputGestureManager::ProcessFrame() {
  gestureInfo.IsDown = false;
  gestureInfo.IsUp = false;
  gestureInfo.IsDrag = false;

  if (Input::touchSupported()) {
    if (!ReadTouch()) return;
  } else {
    ReadMouse();
  }

  if (gestureInfo.IsDown) BeginGesture();

  // The receiver is tested again because its down handler may have destroyed it. When nobody
  // accepted the gesture, drag and up are skipped as well.
  if (gestureInfo.IsDrag && processingGesture.Get() != nullptr) {
    AddTrace(gestureInfo.ScreenPosition, Time::deltaTime());
    UpdateDurationAndDisplacement();
    if (InputGesture* g = processingGesture.Get()) g->OnGestureDrag(gestureInfo);
  }

  if (gestureInfo.IsUp && processingGesture.Get() != nullptr) {
    UpdateDurationAndDisplacement();
    if (InputGesture* g = processingGesture.Get()) g->OnGestureUp(gestureInfo);
    // The receiver may be gone after its up handler; the flick goes only to a live one.
    if (InputGesture* g = processingGesture.Get(); g != nullptr && IsFlick()) g->OnGestureFlick(gestureInfo);
    processingGesture = Registration{};
  }
}

bool InputGestureManager::ReadTouch() {
  const int count = Input::touchCount();
  if (count <= 0) return false;
  Touch touch;
  bool found = false;
  for (int i = 0; i < count && !found; ++i) {
    Touch candidate = Input::GetTouch(i);
    if (candidate.fingerId == gestureInfo.TouchId) {
      touch = candidate;
      found = true;
    }
  }
  if (!found) {
    Touch first = Input::GetTouch(0);
    if (first.phase != TouchPhase::Began) return false;
    touch = first;
    gestureInfo.TouchId = first.fingerId;
  }
  gestureInfo.ScreenPosition = Vector3(touch.position);
  gestureInfo.DeltaPosition = Vector3(touch.deltaPosition);
  switch (touch.phase) {
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      gestureInfo.IsDrag = true;
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      gestureInfo.IsUp = true;
      // Forgetting the finger means the next gesture has to start with touch 0 in its Began phase.
      // Receivers already see -1 in their up and flick calls.
      gestureInfo.TouchId = -1;
      break;
    case TouchPhase::Began:
      // Unlike the mouse, a touch is not also a drag on its down frame, so the trace stays empty
      // until a later frame.
      gestureInfo.IsDown = true;
      break;
  }
  return true;
}

void InputGestureManager::ReadMouse() {
  const Vector3 mouse(Input::mousePosition());
  if (Input::GetMouseButtonDown(0)) {
    gestureInfo.IsDown = true;
    gestureInfo.DeltaPosition = Vector3::Zero();
    // Moving ScreenPosition here first makes the held block below compute a zero delta rather than
    // the jump from where the previous gesture ended.
    gestureInfo.ScreenPosition = mouse;
  }
  if (Input::GetMouseButtonUp(0)) {
    gestureInfo.IsUp = true;
    gestureInfo.DeltaPosition = mouse - gestureInfo.ScreenPosition;
    gestureInfo.ScreenPosition = mouse;
  }
  // The frame of the down counts as held too, so a down is followed by a drag in the same frame.
  if (Input::GetMouseButton(0) || gestureInfo.IsDown) {
    gestureInfo.IsDrag = true;
    gestureInfo.DeltaPosition = mouse - gestureInfo.ScreenPosition;
    gestureInfo.ScreenPosition = mouse;
  }
}

void InputGestureManager::BeginGesture() {
  processingGesture = Registration{};
  // A copy: a receiver may register or unregister others while it is asked.
  const std::vector<Registration> candidates = gestures;
  for (const Registration& r : candidates) {
    InputGesture* g = r.Get();
    if (g != nullptr && g->IsGestureProcess(gestureInfo)) {
      processingGesture = r;
      break;
    }
  }
  InputGesture* chosen = processingGesture.Get();
  if (chosen == nullptr) return;
  // The old trace must go before the first drag, or its positions would count towards the new
  // displacement and flick test.
  tracePositionQueue.clear();
  traceTimeQueue.clear();
  gestureInfo.DeltaTime = 0.0;
  gestureInfo.DragDistance = Vector3::Zero();
  chosen->OnGestureDown(gestureInfo);
}

void InputGestureManager::AddTrace(Vector3 position, float timeStep) {
  tracePositionQueue.push_back(position);
  traceTimeQueue.push_back(timeStep);
  // The floor of 1 keeps the newest position, and stops a negative count from turning into a huge
  // unsigned capacity. Both queues are trimmed together so that their entries stay paired.
  const auto capacity = static_cast<std::size_t>(std::max(TraceQueryCount, 1));
  while (tracePositionQueue.size() > capacity) {
    tracePositionQueue.pop_front();
    traceTimeQueue.pop_front();
  }
}

void InputGestureManager::UpdateDurationAndDisplacement() {
  // The traced branch recomputes both values from the kept window, so repeated calls do not
  // accumulate; with 20 positions kept, a longer drag reports its last 20 frames. The other branch
  // adds one step per call.
  if (IsTrace) {
    double total = 0.0;
    for (float step : traceTimeQueue) total += static_cast<double>(step);
    gestureInfo.DeltaTime = total;
    gestureInfo.DragDistance = GetTraceVector(0, 0);
  } else {
    gestureInfo.DeltaTime += static_cast<double>(Time::deltaTime());
    gestureInfo.DragDistance += GetTraceVector(0, 0);
  }
}

// Offsets count from the oldest position (start) and back from the newest (end); out-of-range offsets fall
// back to the newest position. An empty trace (a touch that began and ended in consecutive frames) has no
// positions at all, and gives zero.
Vector3 InputGestureManager::GetTraceVector(int startOffset, int endOffset) const {
  const int n = static_cast<int>(tracePositionQueue.size());
  if (n == 0) return Vector3::Zero();
  int start = std::max(startOffset, 0);
  if (start >= n) start = n - 1;
  int end = n - 1 - endOffset;
  if (end < 0 || end >= n) end = n - 1;
  // Sorting the indices keeps the result newer minus older even if the offsets cross: with 5
  // positions, offsets 4 and 3 give indices 4 and 1, hence position 4 minus position 1.
  const auto low = static_cast<std::size_t>(std::min(start, end));
  const auto high = static_cast<std::size_t>(std::max(start, end));
  return tracePositionQueue[high] - tracePositionQueue[low];
}

// A flick: the last few positions point the same way as the whole trace. A trace without movement has no
// direction and is never a flick.
bool InputGestureManager::IsFlick() const {
  const int n = static_cast<int>(tracePositionQueue.size());
  const Vector3 whole = GetTraceVector(0, 0);
  // With 20 positions the tail starts at index 15 and spans the last five. With five or fewer, the
  // offset clamps to 0 and the tail equals the whole trace, so any net movement passes.
  const Vector3 tail = GetTraceVector(n - kFlickTailLength, 0);
  const float wholeLength = whole.Length();
  const float tailLength = tail.Length();
  if (wholeLength <= 0.0f || tailLength <= 0.0f) return false;
  // Both vectors are unit length, so the dot product is the cosine of the angle between them;
  // above 0.9 means within about 26 degrees.
  return Dot(whole / wholeLength, tail / tailLength) > kFlickMinDot;
}

std::vector<std::string> InputGestureManager::DebugOverlayLines() const {
  const GestureInfo& g = gestureInfo;
  std::ostringstream time;
  time << g.DeltaTime;
  return {
      "ScreenPosition " + Format(g.ScreenPosition),
      "DeltaPosition " + Format(g.DeltaPosition),
      "IsDown " + Format(g.IsDown),
      "IsDrag " + Format(g.IsDrag),
      "IsUp " + Format(g.IsUp),
      "DeltaTime " + time.str(),
      "DragDistance " + Format(g.DragDistance),
      std::string("processingGesture ") + (IsProcessing() ? "live" : "null"),
  };
}

}  // namespace velmora
