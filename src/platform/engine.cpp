/*
 * Runs one frame in a fixed order and holds the hooks and quit flag that last between frames. Step
 * takes the clock and input from Backend, publishes them through Time and Input, then runs the
 * component phases over the list shared by EngineAccess. Input is set before the hook and the
 * Updates that may read it, and destroys are flushed before a scene load and Compact. Rendering
 * comes last and so sees the frame's final state.
 */
#include "platform/engine.h"

#include <cmath>
#include <utility>

#include "platform/backend.h"
#include "platform/camera.h"
#include "platform/delay.h"
#include "platform/engine_access.h"
#include "platform/input.h"
#include "platform/scene_manager.h"
#include "platform/screen.h"
#include "platform/time.h"
#include "platform/tween.h"

namespace velmora {

namespace {

// A frame longer than this (a stall, a debugger break) counts as this long, so timed steps do not leap.
constexpr float kMaxFrameDelta = 1.0f / 3.0f;

struct EngineState {
  std::function<void()> interfaceEvents;
  std::function<void()> render;
  bool quitRequested = false;
};

EngineState& State() {
  static EngineState state;
  return state;
}

// NaN, infinite and negative deltas become 0; a 2 s stall becomes 1/3 s and 0.016 s passes
// unchanged.
float SaneDelta(float delta) {
  if (!std::isfinite(delta) || delta < 0.0f) return 0.0f;
  return delta > kMaxFrameDelta ? kMaxFrameDelta : delta;
}

bool Runnable(const Component& c) { return EngineAccess::IsAwake(c) && c.isActiveAndEnabled(); }

// Calls `step` for the components that exist when the phase begins, in creation order.
template <typename Step>
void ForEachComponent(Step step) {
  auto& list = EngineAccess::Components();
  // Fixed up front so components added by a step wait for a later phase. The loop uses indices
  // because a step may grow the vector and move its storage, and tests the size again in case a
  // step empties it.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count && i < list.size(); ++i) {
    if (Component* c = list[i].Get()) step(*c);
  }
}

template <typename Event>
void SendToAll(Event event) {
  // Enabled is not tested, so disabled components hear these events too.
  ForEachComponent([&](Component& c) {
    if (EngineAccess::IsAwake(c) && !c.isDestroying() && c.gameObject()->activeInHierarchy()) event(c);
  });
}

}  // namespace

void Engine::Step() {
  Time::BeginFrame(SaneDelta(Backend::Clock().NextFrameDelta()));
  InputState input;
  Backend::Input().Poll(input);
  Input::SetState(std::move(input));
  if (State().interfaceEvents) State().interfaceEvents();

  ForEachComponent([](Component& c) {
    if (!EngineAccess::IsStarted(c) && Runnable(c)) {
      // Marked before the call, so Start is not run twice if it leads back here.
      EngineAccess::MarkStarted(c);
      c.Start();
    }
  });
  ForEachComponent([](Component& c) {
    // A component first enabled during this phase has not had its Start, so it waits for the next
    // frame.
    if (EngineAccess::IsStarted(c) && Runnable(c)) c.Update();
  });

  DelayedRoutines::RunDue();
  Tween::AdvanceAll(Time::deltaTime());
  EngineAccess::FlushDestroys();
  SceneManager::ProcessPendingLoad();
  EngineAccess::Compact();
  if (State().render) State().render();
}

void Engine::Reset() {
  // Scenes go first, so whatever their teardown starts, such as a routine or tween, is cleared by
  // the lines below.
  SceneManager::Reset();
  EngineAccess::ResetState();
  DelayedRoutines::Clear();
  Tween::KillAll();
  Time::Reset();
  Input::Reset();
  Camera::ResetAll();
  Screen::Reset();
  State().quitRequested = false;
}

void Engine::SetInterfaceEventsHook(std::function<void()> hook) { State().interfaceEvents = std::move(hook); }
void Engine::SetRenderHook(std::function<void()> hook) { State().render = std::move(hook); }

void Engine::SendApplicationFocus(bool hasFocus) {
  SendToAll([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}
void Engine::SendApplicationPause(bool paused) {
  SendToAll([paused](Component& c) { c.OnApplicationPause(paused); });
}
void Engine::SendApplicationQuit() {
  SendToAll([](Component& c) { c.OnApplicationQuit(); });
}

void Engine::FlushDestroys() { EngineAccess::FlushDestroys(); }

void Engine::RequestQuit() { State().quitRequested = true; }
bool Engine::quitRequested() { return State().quitRequested; }

}  // namespace velmora
