#pragma once
// The gesture layer: once a frame it reads the touch screen (or mouse button 0 where there is no touch screen),
// keeps the shared GestureInfo up to date, picks one registered receiver when the pointer goes down and sends it
// down, drag, up and flick for the whole gesture. One gesture manager per scene; the scene variants derive from
// this class and are their own only receiver.

#include <deque>
#include <string>
#include <vector>

#include "input/gesture_debug_overlay.h"
#include "input/gesture_info.h"
#include "input/input_gesture.h"
#include "platform/component.h"
#include "platform/math.h"
#include "platform/ref.h"
#include "platform/singleton_component.h"

namespace velmora {

class InputGestureManager : public SingletonComponent<InputGestureManager> {
 public:
  // A receiver as registered. When the receiver is a component, `life` tells whether it still exists, so a
  // receiver destroyed without unregistering is skipped rather than called.
  struct Registration {
    InputGesture* receiver = nullptr;
    Ref<Component> life;
    bool isComponent = false;
    InputGesture* Get() const;
  };

  // Inserts before the first receiver with a greater Order (equal Orders keep registration order).
  // A receiver already registered is not added twice.
  void RegisterGesture(InputGesture* receiver);
  // Removes the receiver; false when it was not registered.
  bool UnregisterGesture(InputGesture* receiver);

  void Start() override;
  void Update() override;

  // Trace vector between offsets into the trace (see the trace rules in the .cpp); zero for an empty trace.
  Vector3 GetTraceVector(int startOffset, int endOffset) const;
  // The eight lines of the debug overlay, top to bottom.
  std::vector<std::string> DebugOverlayLines() const;
  bool IsProcessing() const { return processingGesture.Get() != nullptr; }

  std::vector<Registration> gestures;  // registered receivers, sorted by Order
  GestureInfo gestureInfo;
  bool IsTrace = true;
  std::deque<Vector3> tracePositionQueue;  // recent pointer positions, oldest first
  std::deque<float> traceTimeQueue;        // frame time steps matching the positions
  int TraceQueryCount = 20;
  Registration processingGesture;  // receiver of the gesture in progress
  bool showDebug = false;  // draw the eight debug lines at the top-left of the screen

  static constexpr int kUntracedQueryCount = 2;
  static constexpr int kFlickTailLength = 5;
  static constexpr float kFlickMinDot = 0.9f;

 private:
  void ProcessFrame();
  // Fills the pointer fields of gestureInfo; false when there is no pointer to follow this frame.
  bool ReadTouch();
  void ReadMouse();
  void BeginGesture();
  void AddTrace(Vector3 position, float timeStep);
  void UpdateDurationAndDisplacement();
  bool IsFlick() const;
  void UpdateDebugOverlay();

  GestureDebugOverlay debugOverlay_;
};

}  // namespace velmora
