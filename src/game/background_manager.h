#pragma once
// BackgroundManager: the application's focus and quit events in the play scene. Regaining focus arms the
// game manager's interstitial countdown (an advert about a second later); quitting lets the title scene's
// manager unload the bundles, through the handler the scene wiring plugs in.

#include <functional>

#include "platform/singleton_component.h"

namespace velmora {

class BackgroundManager : public SingletonComponent<BackgroundManager> {
 public:
  // Interstitials on regaining focus start after this day (year, month, day).
  static constexpr int kInterstitialStartYear = 2019;
  static constexpr int kInterstitialStartMonth = 8;
  static constexpr int kInterstitialStartDay = 21;

  // What quitting asks of the title scene's manager (unloading the bundles); none when there is no such manager.
  static void SetQuitHandler(std::function<void()> handler);
  // Today's date as year * 10000 + month * 100 + day; tests may replace the clock.
  static void SetTodaySource(std::function<int()> today);

  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;

 private:
  static int Today();
};

}  // namespace velmora
