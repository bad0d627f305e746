#pragma once
// A light's reach, for the routines that widen or narrow it. The engine draws no lights; scenes may still
// carry one, and its range is what Tools::ChangeLightRange animates.

#include "platform/component.h"

namespace velmora {

class Light : public Component {
 public:
  float range = 10.0f;  // world units
};

}  // namespace velmora
