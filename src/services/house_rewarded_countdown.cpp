/*
 * Counts down each frame, reports the end once and keeps the label in step.
 */
#include "services/house_rewarded_countdown.h"

#include <cmath>
#include <string>

#include "platform/backend.h"
#include "platform/time.h"

namespace velmora {

void HouseRewardedCountdown::Update() {
  if (finished_) return;
  secondsLeft -= Time::unscaledDeltaTime();
  if (secondsLeft <= 0.0f) {
    // Set before the callback so the end is reported once. The callback must leave this component
    // alive, since ShowLeft still runs after it.
    finished_ = true;
    secondsLeft = 0.0f;
    if (onFinished) onFinished();
  }
  ShowLeft();
}

void HouseRewardedCountdown::ShowLeft() {
  Text* text = label.Get();
  if (text == nullptr) return;
  const bool japanese = Backend::IsJapanese();
  if (finished_) {
    text->text = japanese ? "報酬を獲得しました" : "Reward earned";
    return;
  }
  // Rounding up shows 4.2 seconds as 5 and 0.3 as 1.
  const std::string left = std::to_string(static_cast<int>(std::ceil(secondsLeft)));
  text->text = japanese ? "あと " + left + " 秒" : left + " s left";
}

}  // namespace velmora
