#include "platform/delay.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/log.h"
#include "platform/ref.h"
#include "platform/time.h"

namespace velmora {

namespace {

// A little slack so that 0.3 s after 18 frames of 1/60 s is due in the 18th frame despite rounding.
constexpr double kDueSlack = 1e-6;

struct Routine {
  double due;
  std::uint64_t order;
  Ref<Component> owner;
  std::function<void()> action;
};

struct Routines {
  std::vector<Routine> waiting;
  std::uint64_t nextOrder = 0;
};

Routines& State() {
  static Routines routines;
  return routines;
}

}  // namespace

void DelayMethod(Component& owner, float seconds, std::function<void()> action) {
  if (!action) return;
  if (!std::isfinite(seconds) || seconds < 0.0f) {
    Debug::LogWarning("DelayMethod: wait of " + std::to_string(seconds) + " s treated as 0");
    seconds = 0.0f;
  }
  auto& state = State();
  state.waiting.push_back(
      Routine{Time::timeAsDouble() + static_cast<double>(seconds), state.nextOrder++, Ref<Component>(&owner),
              std::move(action)});
}

void DelayedRoutines::RunDue() {
  auto& state = State();
  const double now = Time::timeAsDouble() + kDueSlack;
  std::vector<Routine> due;
  std::erase_if(state.waiting, [&](Routine& r) {
    if (!r.owner) return true;  // its owner is gone: the routine dies with it
    if (r.due > now) return false;
    due.push_back(std::move(r));
    return true;
  });
  std::sort(due.begin(), due.end(),
            [](const Routine& a, const Routine& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (Routine& r : due) {
    if (r.owner) r.action();  // checked again: an earlier routine may have removed the owner
  }
}

std::size_t DelayedRoutines::pendingCount() {
  const auto& waiting = State().waiting;
  return static_cast<std::size_t>(std::count_if(waiting.begin(), waiting.end(), [](const Routine& r) {
    return static_cast<bool>(r.owner);
  }));
}

void DelayedRoutines::Clear() { State().waiting.clear(); }

}  // namespace velmora
