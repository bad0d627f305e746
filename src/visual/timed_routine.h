#pragma once
// A routine that runs over several frames: each frame it is stepped with that frame's time and returns
// whether it goes on. A RoutineRunner on a scene object runs routines: the first step at once (as the routine
// starts), then one step per frame in its Update. Routines die with the runner's object.

#include <functional>
#include <vector>

#include "platform/component.h"

namespace velmora {

using TimedRoutine = std::function<bool(float deltaTime)>;

class RoutineRunner : public Component {
 public:
  // The runner on `object`, added when it has none.
  static RoutineRunner& On(GameObject& object);

  void Update() override;
  // An empty routine is ignored.
  void StartRoutine(TimedRoutine routine);
  void StopAllRoutines() { routines_.clear(); }
  int runningCount() const { return static_cast<int>(routines_.size()); }

 private:
  std::vector<TimedRoutine> routines_;
};

}  // namespace velmora
