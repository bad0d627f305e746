#include "visual/autodestruct.h"

#include "platform/game_object.h"

namespace velmora {

namespace {
// Twenty steps of 0.05 must end a time of 1 on the twentieth frame despite float rounding.
constexpr float kTolerance = 1e-5f;
}  // namespace

void Autodestruct::Update() {
  time -= kStepPerFrame;
  if (time <= kTolerance) GameObject::Destroy(gameObject());
}

}  // namespace velmora
