#pragma once
// HouseRewardedCountdown: on the rewarded panel, counts the advert down in real seconds (a paused game
// does not stop it), shows what is left, and calls onFinished once when it reaches zero.

#include <functional>

#include "platform/component.h"
#include "platform/ref.h"
#include "platform/text.h"

namespace velmora {

class HouseRewardedCountdown : public Component {
 public:
  float secondsLeft = 5.0f;
  Ref<Text> label;
  std::function<void()> onFinished;

  void Start() override { ShowLeft(); }
  void Update() override;
  bool finished() const { return finished_; }

 private:
  void ShowLeft();
  bool finished_ = false;
};

}  // namespace velmora
