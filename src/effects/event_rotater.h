#pragma once
// Turns an object about z and, when asked, turns it back to 0 after a delay. Busy until the turn back has
// completed; without the turn back it stays busy and ignores later requests.

#include "platform/component.h"

namespace velmora {

class EventRotater : public Component {
 public:
  // Turns to `angle` over `time`; with `recover`, back to 0 over `time` starting `delay` seconds after the request.
  void Rotate(bool recover, float angle, float time, float delay);
  void OnEventRotaterCompleteHandler();

  bool tweenMoving = false;
};

}  // namespace velmora
