#pragma once
// AdEventQueue: hands advert events to the main thread. Post may be called from any thread; Deliver runs
// on the main thread, from a frame step, and calls each event whose owner is still alive, in posting order.
// Events posted while Deliver runs wait for the next Deliver.

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace velmora {

class AdEventQueue {
 public:
  // `owner` is the advert the event belongs to: once it is gone, the event is dropped unheard.
  void Post(std::weak_ptr<const void> owner, std::function<void()> event);
  void Deliver();
  bool empty() const;

 private:
  struct Pending {
    std::weak_ptr<const void> owner;
    std::function<void()> event;
  };
  mutable std::mutex mutex_;
  std::vector<Pending> pending_;
};

}  // namespace velmora
