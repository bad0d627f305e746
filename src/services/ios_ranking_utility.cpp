/*
 * Forwards each static call to the installed service, or to a logging one while none is installed.
 * Result callbacks pass through OrLog first, so the service receives a callable Done even when the
 * caller gave none.
 */
#include "services/ios_ranking_utility.h"

#include <string_view>
#include <utility>

#include "platform/log.h"

namespace velmora {
namespace {

SocialService*& Installed() {
  static SocialService* service = nullptr;
  return service;
}

// The callback, or the default log line of the result.
SocialService::Done OrLog(SocialService::Done callBack, std::string_view success, std::string_view failure) {
  if (callBack) return callBack;
  // Captures views, not copies: the two texts must outlive a result that may arrive later. The
  // string literals passed in here do.
  return [success, failure](bool ok) { Debug::Log(ok ? success : failure); };
}

}  // namespace

void iOSRankingUtility::SetService(SocialService* service) { Installed() = service; }

SocialService& iOSRankingUtility::Service() {
  static LoggingSocialService fallback;
  // Looked up on each call, so a service installed later takes over from the next call, and
  // installing null brings the fallback back.
  return Installed() != nullptr ? *Installed() : fallback;
}

void iOSRankingUtility::Auth(SocialService::Done callBack) {
  Service().Authenticate(OrLog(std::move(callBack), "認証成功", "認証失敗"));
}

void iOSRankingUtility::ShowLeaderboardUI() { Service().ShowLeaderboardUI(); }

void iOSRankingUtility::ShowAchievementsUI() { Service().ShowAchievementsUI(); }

void iOSRankingUtility::ReportScore(const std::string& leaderboardID, std::int64_t score,
                                    SocialService::Done callBack) {
  Service().ReportScore(leaderboardID, score, OrLog(std::move(callBack), "スコア送信成功", "スコア送信失敗"));
}

void iOSRankingUtility::ReportProgress(const std::string& achievementKey, double percent,
                                       SocialService::Done callBack) {
  Service().ReportProgress(achievementKey, percent, OrLog(std::move(callBack), "進捗送信成功", "進捗送信失敗"));
}

}  // namespace velmora
