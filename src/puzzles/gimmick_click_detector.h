#pragma once
// GimmickClickDetector: a diagnostic aid for puzzle layouts. At its start it adds drag, end-of-drag and
// pointer-down entries to its object's event trigger, each of which only writes a log line.

#include "platform/component.h"

namespace velmora {

class GimmickClickDetector final : public Component {
 public:
  void Start() override;
};

}  // namespace velmora
