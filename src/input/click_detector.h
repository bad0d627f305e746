#pragma once
// A debugging aid: logs "ClickDetector:OnClickItem" for every click on its ClickImage's event trigger.

#include "platform/component.h"
#include "platform/ref.h"

namespace velmora {

class ClickDetector : public Component {
 public:
  void Start() override;

  Ref<GameObject> ClickImage;
};

}  // namespace velmora
