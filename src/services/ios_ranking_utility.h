#pragma once
// iOSRankingUtility: static operations on the platform's ranking and achievement service. Nothing in the
// game calls them yet. Without a callback each result is logged: "認証成功" / "認証失敗",
// "スコア送信成功" / "スコア送信失敗", "進捗送信成功" / "進捗送信失敗".

#include <cstdint>
#include <string>

#include "services/social_service.h"

namespace velmora {

class iOSRankingUtility {
 public:
  // The service used; not owned. None (the default): a LoggingSocialService of the utility's own.
  static void SetService(SocialService* service);

  static void Auth(SocialService::Done callBack = {});
  static void ShowLeaderboardUI();
  static void ShowAchievementsUI();
  static void ReportScore(const std::string& leaderboardID, std::int64_t score, SocialService::Done callBack = {});
  // Reports an achievement with that id at `percent` (0..100).
  static void ReportProgress(const std::string& achievementKey, double percent, SocialService::Done callBack = {});

 private:
  static SocialService& Service();
};

}  // namespace velmora
