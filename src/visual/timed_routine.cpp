/*
 * Keeps the unfinished routines of one object and steps them in start order. A routine that
 * returns false is dropped.
 */
#include "visual/timed_routine.h"

#include <utility>

#include "platform/game_object.h"
#include "platform/time.h"

namespace velmora {

RoutineRunner& RoutineRunner::On(GameObject& object) {
  if (auto* runner = object.GetComponent<RoutineRunner>()) return *runner;
  return *object.AddComponent<RoutineRunner>();
}

void RoutineRunner::StartRoutine(TimedRoutine routine) {
  if (!routine) return;
  // A routine that finishes in its first step is never stored.
  if (routine(Time::deltaTime())) routines_.push_back(std::move(routine));
}

void RoutineRunner::Update() {
  // Steps may start new routines; those wait for the next frame.
  std::vector<TimedRoutine> current = std::move(routines_);
  routines_.clear();
  const float dt = Time::deltaTime();
  std::vector<TimedRoutine> kept;
  for (TimedRoutine& routine : current)
    if (routine(dt)) kept.push_back(std::move(routine));
  // Routines started during the loop went into the emptied routines_; they are appended behind the
  // older ones without a step.
  for (TimedRoutine& started : routines_) kept.push_back(std::move(started));
  routines_ = std::move(kept);
}

}  // namespace velmora
