#pragma once
// The frame step and the application events. One Step():
//   clock -> time; input service -> input state; the interface events hook (pointer events for interface
//   controls); Start for components that have not started; Update in creation order; due delayed routines;
//   tweens; deferred destroys; a pending scene load; the render hook (build and present the draw list).
// Components created during a frame get their Start at the next frame's Start phase.

#include <functional>

namespace velmora {

class Engine {
 public:
  static void Step();
  // Everything back to a fresh start: scenes and persistent root destroyed, routines, tweens, time, input,
  // cameras and screen reset. The hooks, the registry, the scene provider and the backend are kept.
  static void Reset();

  static void SetInterfaceEventsHook(std::function<void()> hook);
  static void SetRenderHook(std::function<void()> hook);

  // Sent to every awake component of active objects, in creation order.
  static void SendApplicationFocus(bool hasFocus);
  static void SendApplicationPause(bool paused);
  static void SendApplicationQuit();

  // Removes everything destroyed so far (the end-of-frame step; also useful outside a frame in tests).
  static void FlushDestroys();

  static void RequestQuit();
  static bool quitRequested();
};

}  // namespace velmora
