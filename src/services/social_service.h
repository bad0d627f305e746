#pragma once
// The platform's ranking and achievement service, as the ranking utility reaches it, and a stand-in that
// only logs each request (no such service exists on a desktop). Results come back through `done`.

#include <cstdint>
#include <functional>
#include <string>

namespace velmora {

class SocialService {
 public:
  using Done = std::function<void(bool success)>;
  virtual ~SocialService() = default;
  virtual void Authenticate(Done done) = 0;
  virtual void ReportScore(const std::string& leaderboardID, std::int64_t score, Done done) = 0;
  virtual void ReportProgress(const std::string& achievementKey, double percent, Done done) = 0;
  virtual void ShowLeaderboardUI() = 0;
  virtual void ShowAchievementsUI() = 0;
};

class LoggingSocialService final : public SocialService {
 public:
  // What every request answers.
  bool answer = false;

  void Authenticate(Done done) override;
  void ReportScore(const std::string& leaderboardID, std::int64_t score, Done done) override;
  void ReportProgress(const std::string& achievementKey, double percent, Done done) override;
  void ShowLeaderboardUI() override;
  void ShowAchievementsUI() override;
};

}  // namespace velmora
