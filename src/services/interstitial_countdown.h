#pragma once
// InterstitialCountdown: the full-screen advert one second after the player comes back to the game.
// Regaining focus starts the countdown (timeForDisplayInterAd 0.3); each frame takes 0.3 x the frame time
// off; at zero the advert is due once and the countdown is idle again (1).

#include <chrono>

namespace velmora {

class InterstitialCountdown {
 public:
  static constexpr float kIdle = 1.0f;
  static constexpr float kStart = 0.3f;

  float timeForDisplayInterAd = kIdle;

  // Whether the return advert is allowed on `now`: only on days after `notBefore`.
  static bool ReturnAllowed(std::chrono::system_clock::time_point now, std::chrono::year_month_day notBefore);

  // Logs "OnApplicationFocus:" and the flag; starts the countdown when focus was gained, the day allows it
  // and the game manager and its interstitial area exist.
  void OnApplicationFocus(bool hasFocus, bool allowedToday, bool managerAndAreaExist);
  // True on the one frame the advert is due.
  bool Step(float deltaTime);
  bool running() const { return timeForDisplayInterAd <= kStart; }
};

}  // namespace velmora
