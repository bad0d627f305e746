/*
 * Answers the application's focus and quit events through two replaceable functions, a quit action
 * and a date source, kept in process-wide statics. Regained focus checks the date, then shortens
 * the game manager's countdown; quitting calls the plugged-in handler if there is one.
 */
#include "game/background_manager.h"

#include <chrono>

#include "game/game_manager.h"
#include "platform/log.h"

namespace velmora {

namespace {

std::function<void()>& QuitHandler() {
  static std::function<void()> handler;
  return handler;
}

std::function<int()>& TodaySource() {
  static std::function<int()> source;
  return source;
}

}  // namespace

void BackgroundManager::SetQuitHandler(std::function<void()> handler) { QuitHandler() = std::move(handler); }
void BackgroundManager::SetTodaySource(std::function<int()> today) { TodaySource() = std::move(today); }

int BackgroundManager::Today() {
  if (TodaySource()) return TodaySource()();
  using namespace std::chrono;
  // system_clock counts in UTC, so the day changes at UTC midnight, not at the device's local one.
  const year_month_day date{floor<days>(system_clock::now())};
  return static_cast<int>(date.year()) * 10000 + static_cast<int>(static_cast<unsigned>(date.month())) * 100 +
         static_cast<int>(static_cast<unsigned>(date.day()));
}

void BackgroundManager::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) return;
  // Packed this way, integer order is calendar order: the start day gives 20190821, so 20190822 is
  // the first value to pass.
  constexpr int kStart = kInterstitialStartYear * 10000 + kInterstitialStartMonth * 100 + kInterstitialStartDay;
  if (Today() <= kStart || !GameManager::HasInstance()) return;
  GameManager* game = GameManager::Instance();
  if (game != nullptr && game->InterAdArea) game->timeForDisplayInterAd = 0.3f;
}

void BackgroundManager::OnApplicationQuit() {
  Debug::Log("OnApplicationQuit:App Finished");
  if (QuitHandler()) QuitHandler()();
}

}  // namespace velmora
