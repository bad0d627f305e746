/*
 * Answers a request in the same call: it writes a log line, then passes the shared `answer` flag
 * to `done`, so the callback has run before the request returns. The two UI requests just log.
 */
#include "services/social_service.h"

#include "platform/log.h"

namespace velmora {

void LoggingSocialService::Authenticate(Done done) {
  Debug::Log("Social service: authenticate the local player");
  // Calling an empty std::function throws, so the test lets callers pass no callback.
  if (done) done(answer);
}

void LoggingSocialService::ReportScore(const std::string& leaderboardID, std::int64_t score, Done done) {
  Debug::Log("Social service: score " + std::to_string(score) + " for leaderboard " + leaderboardID);
  if (done) done(answer);
}

void LoggingSocialService::ReportProgress(const std::string& achievementKey, double percent, Done done) {
  Debug::Log("Social service: progress " + std::to_string(percent) + "% for achievement " + achievementKey);
  if (done) done(answer);
}

void LoggingSocialService::ShowLeaderboardUI() { Debug::Log("Social service: show the leaderboards"); }

void LoggingSocialService::ShowAchievementsUI() { Debug::Log("Social service: show the achievements"); }

}  // namespace velmora
