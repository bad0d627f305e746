/*
 * Collects events under a mutex and runs them after letting go of it.
 */
#include "services/ad_event_queue.h"

#include <utility>

namespace velmora {

void AdEventQueue::Post(std::weak_ptr<const void> owner, std::function<void()> event) {
  const std::lock_guard<std::mutex> lock(mutex_);
  pending_.push_back({std::move(owner), std::move(event)});
}

void AdEventQueue::Deliver() {
  std::vector<Pending> due;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Taking the whole batch first lets an event call Post without deadlocking on mutex_.
    due.swap(pending_);
  }
  for (Pending& pending : due) {
    // Held through the call, so the owner cannot be destroyed while its event runs.
    const std::shared_ptr<const void> owner = pending.owner.lock();
    if (owner && pending.event) pending.event();
  }
}

bool AdEventQueue::empty() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return pending_.empty();
}

}  // namespace velmora
