/*
 * Times the interstitial that follows a return to the game: gaining focus starts the count, and
 * Step reports when it is due.
 */
#include "services/interstitial_countdown.h"

#include <string>

#include "platform/log.h"

namespace velmora {

bool InterstitialCountdown::ReturnAllowed(std::chrono::system_clock::time_point now,
                                          std::chrono::year_month_day notBefore) {
  // Compares whole UTC days, so the given day itself is still refused.
  return std::chrono::floor<std::chrono::days>(now) > std::chrono::sys_days(notBefore);
}

void InterstitialCountdown::OnApplicationFocus(bool hasFocus, bool allowedToday, bool managerAndAreaExist) {
  Debug::Log(std::string("OnApplicationFocus:") + (hasFocus ? "True" : "False"));
  // Losing focus does not stop a running count; regaining it starts over.
  if (hasFocus && allowedToday && managerAndAreaExist) timeForDisplayInterAd = kStart;
}

bool InterstitialCountdown::Step(float deltaTime) {
  if (!running()) return false;
  // Scaling by kStart makes the count last one second: four frames of 0.25 use it up.
  timeForDisplayInterAd -= kStart * deltaTime;
  if (timeForDisplayInterAd > 0.0f) return false;
  timeForDisplayInterAd = kIdle;
  return true;
}

}  // namespace velmora
