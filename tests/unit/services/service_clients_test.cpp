// The ranking utility and the push component over their service interfaces: default result lines, the
// application id per platform and advert-test mode, no endpoint deleted when none is known, and
// credentials that reach the client but never the log.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "backends/headless/headless_runner.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "services/ios_ranking_utility.h"
#include "services/push_service_manager.h"
#include "services/settings.h"

namespace velmora {
namespace {

// One switch in the service, answer, decides the outcome of all three calls, so each round expects
// either the three success lines or the three failure lines.
TEST(RankingUtilityTest, ResultsAreLoggedWhenNoCallbackIsGiven) {
  LoggingSocialService service;
  iOSRankingUtility::SetService(&service);
  struct Case {
    bool answer;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {true, {"認証成功", "スコア送信成功", "進捗送信成功"}},
      {false, {"認証失敗", "スコア送信失敗", "進捗送信失敗"}},
  };
  for (const Case& c : cases) {
    service.answer = c.answer;
    // A new capture for each round, so that lines from the successful round can't satisfy the
    // checks of the failing one.
    LogCapture log;
    iOSRankingUtility::Auth();
    // The score is above 4294967295, the largest unsigned 32-bit value. Cut down to 32 bits it
    // would be logged as 410065408, and the check below would fail.
    iOSRankingUtility::ReportScore("board", 9'000'000'000LL);
    iOSRankingUtility::ReportProgress("clear_true", 100.0);
    for (const std::string& line : c.lines) EXPECT_TRUE(log.HasLine(line)) << line;
    EXPECT_TRUE(log.Contains("9000000000")) << "the 64-bit score arrives whole";
  }
  bool told = false;
  service.answer = true;
  LogCapture log;
  iOSRankingUtility::Auth([&told](bool ok) { told = ok; });
  EXPECT_TRUE(told);
  EXPECT_FALSE(log.HasLine("認証成功")) << "a callback replaces the default line";
  // The service is a local variable but the utility keeps its pointer statically, so the pointer
  // has to be cleared before the test returns.
  iOSRankingUtility::SetService(nullptr);
}

// Keeps what the manager hands over, so that tests can read it back. It answers a deletion at once
// with success, and first checks the callback because calling an empty std::function throws.
class RecordingPushClient final : public PushServiceClient {
 public:
  void Initialize(const PushClientSetup& setup) override { setups.push_back(setup); }
  void DeleteEndpoint(const std::string& endpointId, std::function<void(bool)> done) override {
    deleted.push_back(endpointId);
    if (done) done(true);
  }
  std::vector<PushClientSetup> setups;
  std::vector<std::string> deleted;
};

class PushServiceManagerTest : public ::testing::Test {
 protected:
  // Puts a manager on a new object and fills in all it needs before any frame runs. The client is
  // set up during the first frame, so changes made after StepFrames would come too late for it.
  PushServiceManager& Manager(const Settings& settings, bool adTestMode, PushServiceClient* client) {
    auto* manager = GameObject::Create("Push")->AddComponent<PushServiceManager>();
    manager->ApplySettings(settings);
    manager->adTestMode = adTestMode;
    manager->client = client;
    return *manager;
  }
  // Four different ids, so that a mix-up of platform or mode shows in the result.
  static Settings WithIds() {
    Settings settings;
    settings.pushAndroidAppIdProduction = "android-prod";
    settings.pushAndroidAppIdDevelopment = "android-dev";
    settings.pushIosAppIdProduction = "ios-prod";
    settings.pushIosAppIdDevelopment = "ios-dev";
    return settings;
  }
  HeadlessRunner runner;
};

TEST_F(PushServiceManagerTest, StartPicksTheApplicationIdOfThePlatformAndMode) {
  struct Case {
    std::string platform;
    bool adTestMode;
    std::string id;
  };
  // Linux is neither of the two mobile platforms and gets the Android id.
  const std::vector<Case> cases = {
      {"Android", false, "android-prod"}, {"Android", true, "android-dev"}, {"iOS", false, "ios-prod"},
      {"iOS", true, "ios-dev"},           {"Linux", false, "android-prod"},
  };
  for (const Case& c : cases) {
    runner.device().platform = c.platform;
    RecordingPushClient client;
    Manager(WithIds(), c.adTestMode, &client);
    runner.StepFrames(1);
    // One frame is enough for the setup, and it must happen exactly once.
    ASSERT_EQ(client.setups.size(), 1u) << c.platform;
    EXPECT_EQ(client.setups[0].applicationId, c.id) << c.platform << " test mode " << c.adTestMode;
    // WithIds sets no region, so this value is the default of the settings.
    EXPECT_EQ(client.setups[0].region, "ap-northeast-1");
  }
}

// Registering and checking for a token leave the endpoint id unset with this client, so the first
// UnregisterDevice has nothing to delete. Only after the id is filled in by hand does the second
// call reach the client.
TEST_F(PushServiceManagerTest, UnregisterDeletesOnlyAKnownEndpoint) {
  RecordingPushClient client;
  PushServiceManager& manager = Manager(WithIds(), false, &client);
  manager.RegisterDevice();
  manager.CheckForDeviceToken();
  manager.UnregisterDevice();
  EXPECT_TRUE(client.deleted.empty());
  manager.endpointId = "endpoint-1";
  manager.UnregisterDevice();
  EXPECT_EQ(client.deleted, std::vector<std::string>{"endpoint-1"});
}

TEST_F(PushServiceManagerTest, CredentialsReachTheClientButNeverTheLog) {
  const std::map<std::string, std::string> environment = {
      {std::string(Settings::kPushAccessKeyVariable), "AKIAENVACCESS0001"},
      {std::string(Settings::kPushSecretKeyVariable), "s3zl1m/TxmTiftjdTnp+0864"}};
  // The capture starts before the settings are read, so lines written while parsing are searched
  // for the secrets too.
  LogCapture log;
  const Settings settings = Settings::FromJsonText(R"({"pushProjectId": "project-7"})", [&](std::string_view name) {
    // The map compares std::string keys, so the view has to be turned into a string for the
    // lookup.
    const auto found = environment.find(std::string(name));
    return found == environment.end() ? std::nullopt : std::optional<std::string>(found->second);
  });
  RecordingPushClient recording;
  // Two managers get the same settings: the recording one proves that the credentials arrive, the
  // logging one produces the lines in which they must not appear.
  Manager(settings, false, &recording);
  PushServiceManager& logging = Manager(settings, false, nullptr);  // the logging client
  runner.StepFrames(1);
  logging.endpointId = "endpoint-2";
  logging.UnregisterDevice();

  ASSERT_EQ(recording.setups.size(), 1u);
  EXPECT_EQ(recording.setups[0].accessKey.Reveal(), "AKIAENVACCESS0001");
  EXPECT_EQ(recording.setups[0].secretKey.Reveal(), "s3zl1m/TxmTiftjdTnp+0864");
  EXPECT_TRUE(log.Contains("project 'project-7'"));
  EXPECT_TRUE(log.Contains("access key set, secret key set"));
  // The secret key is searched for by its middle part, so a line that printed only a piece around
  // it would be caught as well.
  for (const LogLine& line : log.Lines())
    for (const char* secret : {"AKIAENVACCESS0001", "EnvSecretKey"})
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

}  // namespace
}  // namespace velmora
