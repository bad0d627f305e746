#pragma once
// HouseAdPump: the component that raises the house adverts' events, once a frame from its Update, so
// every advert handler runs on the main thread inside the frame step.

#include <memory>

#include "platform/component.h"
#include "services/ad_event_queue.h"

namespace velmora {

class HouseAdPump : public Component {
 public:
  std::shared_ptr<AdEventQueue> queue;
  void Update() override {
    if (queue) queue->Deliver();
  }
};

}  // namespace velmora
