#pragma once
// Timed routines: run an action once after some seconds of scaled game time, on the main loop. Due routines run
// after the frame's Updates, earliest due time first (ties in start order). Nothing cancels a routine while its
// owner lives; it dies with its owner (destroying the owner, or unloading its scene, drops it).
// A routine started while routines are running waits at least until the next frame.

#include <cstddef>
#include <functional>

namespace velmora {

class Component;

void DelayMethod(Component& owner, float seconds, std::function<void()> action);

class DelayedRoutines {
 public:
  // Engine side: runs every routine due at the current game time.
  static void RunDue();
  static std::size_t pendingCount();
  static void Clear();
};

}  // namespace velmora
