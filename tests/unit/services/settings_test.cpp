// Reading settings.json: good values are taken, bad ones fall back to the default with a line naming the
// key, and the push credentials come from the file or the environment without ever reaching the log.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/log.h"
#include "services/settings.h"

namespace velmora {
namespace {

// Finds no variable at all, which keeps the results independent of the environment of the machine
// running the tests.
Settings::Environment NoEnvironment() {
  return [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
}

// The map is moved into the returned function, which therefore owns its values and stays usable
// after this call has ended.
Settings::Environment EnvironmentOf(std::map<std::string, std::string> values) {
  return [values = std::move(values)](std::string_view name) -> std::optional<std::string> {
    const auto found = values.find(std::string(name));
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

// The empty log at the end matters as much as the values: a good file causes no line, not even for
// the "_note" key. The date is a leap day, valid because 2020 is a leap year.
TEST(SettingsTest, GoodValuesAreTaken) {
  LogCapture log;
  const Settings settings = Settings::FromJsonText(R"({
    "_note": "comments are allowed",
    "storeAppPageUrl": "https://store.example/details",
    "supportMailAddress": "help@example.org",
    "adHeaderBannerUnitId": "pub-1111111111111111/2222222222",
    "adTestDeviceIds": ["0123456789ABCDEF0123456789ABCDEF"],
    "returnInterstitialNotBefore": "2020-02-29",
    "houseRewardedSeconds": 3,
    "pushRegion": "eu-west-1"})",
                                                   NoEnvironment());
  EXPECT_EQ(settings.storeAppPageUrl, "https://store.example/details");
  EXPECT_EQ(settings.supportMailAddress, "help@example.org");
  EXPECT_EQ(settings.adHeaderBannerUnitId, "pub-1111111111111111/2222222222");
  EXPECT_EQ(settings.adTestDeviceIds, std::vector<std::string>{"0123456789ABCDEF0123456789ABCDEF"});
  EXPECT_EQ(settings.returnInterstitialNotBefore,
            (std::chrono::year_month_day{std::chrono::year{2020}, std::chrono::February, std::chrono::day{29}}));
  EXPECT_EQ(settings.houseRewardedSeconds, 3);
  EXPECT_EQ(settings.pushRegion, "eu-west-1");
  EXPECT_TRUE(log.Lines().empty());
}

// Each case holds a single bad entry. The log must name its key in quotes, and all the listed
// fields are compared with the defaults, so a bad value can't slip into a neighbouring field
// either.
TEST(SettingsTest, BadValuesKeepTheirDefaultsAndNameTheKey) {
  const Settings defaults;
  struct Case {
    std::string json;
    std::string key;
  };
  const std::vector<Case> cases = {
      {R"({"storeAppPageUrl": 5})", "storeAppPageUrl"},
      {R"x({"storeAppPageUrl": "javascript:alert(1)"})x", "storeAppPageUrl"},
      {R"({"promotionPageUrlJP": "file:///etc/passwd"})", "promotionPageUrlJP"},
      {R"({"supportMailAddress": "a@b.example?cc=someone@else.example"})", "supportMailAddress"},
      {R"({"supportMailAddress": "nobody"})", "supportMailAddress"},
      {R"({"adTestDeviceIds": ["ok", 7]})", "adTestDeviceIds"},
      {R"({"returnInterstitialNotBefore": "2019-02-30"})", "returnInterstitialNotBefore"},
      {R"({"returnInterstitialNotBefore": "21.08.2019"})", "returnInterstitialNotBefore"},
      {R"({"houseRewardedSeconds": 0})", "houseRewardedSeconds"},
      {R"({"houseRewardedSeconds": 2.5})", "houseRewardedSeconds"},
      {R"({"pushAccessKey": ["not", "a", "text"]})", "pushAccessKey"},
      {R"({"storeAppPageUrI": "https://typo.example"})", "storeAppPageUrI"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    const Settings settings = Settings::FromJsonText(c.json, NoEnvironment());
    EXPECT_TRUE(log.Contains("'" + c.key + "'")) << c.json;
    EXPECT_EQ(settings.storeAppPageUrl, defaults.storeAppPageUrl) << c.json;
    EXPECT_EQ(settings.promotionPageUrlJP, defaults.promotionPageUrlJP) << c.json;
    EXPECT_EQ(settings.supportMailAddress, defaults.supportMailAddress) << c.json;
    EXPECT_EQ(settings.adTestDeviceIds, defaults.adTestDeviceIds) << c.json;
    EXPECT_EQ(settings.returnInterstitialNotBefore, defaults.returnInterstitialNotBefore) << c.json;
    EXPECT_EQ(settings.houseRewardedSeconds, defaults.houseRewardedSeconds) << c.json;
    EXPECT_TRUE(settings.pushAccessKey.empty()) << c.json;
  }
}

TEST(SettingsTest, AnUnusableFileGivesTheDefaults) {
  // The process id in the folder name keeps test processes that run at the same time apart.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("velmora-settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const Settings defaults;
  struct Case {
    const char* contents;  // nullptr: no file at all
    const char* logged;
  };
  // The torn text stops inside a string, while "[1, 2]" is valid JSON of the wrong kind. The last
  // case is a file that exists but has no bytes, unlike the first, where there is none.
  const std::vector<Case> cases = {
      {nullptr, "No settings file"},
      {"{\"storeAppPageUrl\": \"https://torn", "not a JSON object"},
      {"[1, 2]", "not a JSON object"},
      {"", "not a JSON object"},
  };
  for (const Case& c : cases) {
    const std::filesystem::path file = folder / "settings.json";
    // Removes what the previous case wrote. A file that isn't there is no error for remove.
    std::filesystem::remove(file);
    // The stream is a temporary, closed at the end of the statement, so the contents are on disk
    // before LoadFile reads them.
    if (c.contents != nullptr) std::ofstream(file) << c.contents;
    LogCapture log;
    const Settings settings = Settings::LoadFile(file, NoEnvironment());
    EXPECT_TRUE(log.Contains(c.logged)) << (c.contents ? c.contents : "(none)");
    EXPECT_EQ(settings.storeAppPageUrl, defaults.storeAppPageUrl);
    EXPECT_EQ(settings.supportMailAddress, defaults.supportMailAddress);
  }
  std::filesystem::remove_all(folder);
}

TEST(SettingsTest, SecretsAreEmptyByDefaultComeFromTheEnvironmentAndAreNeverLogged) {
  EXPECT_TRUE(Settings::FromJsonText("{}", NoEnvironment()).pushAccessKey.empty());
  EXPECT_TRUE(Settings::FromJsonText("{}", NoEnvironment()).pushSecretKey.empty());

  LogCapture log;
  // The secret key is given in both places and the environment wins. The access key's variable is
  // set but empty, so the file's value stands. The secret is also put in as a mail address, which
  // is invalid: the line about it must name the key without quoting the value.
  const Settings settings = Settings::FromJsonText(
      R"({"pushAccessKey": "file-access-AKIA5555", "pushSecretKey": "file-secret-9999", "bogus": 1,
          "supportMailAddress": "file-secret-9999"})",
      EnvironmentOf({{std::string(Settings::kPushSecretKeyVariable), "env-secret-7777"},
                     {std::string(Settings::kPushAccessKeyVariable), ""}}));
  EXPECT_EQ(settings.pushAccessKey.Reveal(), "file-access-AKIA5555") << "an empty variable does not override";
  EXPECT_EQ(settings.pushSecretKey.Reveal(), "env-secret-7777");
  EXPECT_EQ(settings.pushSecretKey.Describe(), "set");
  // Without any line the loop below would pass without checking anything. The unknown key and the
  // bad address make sure there is something to search.
  ASSERT_FALSE(log.Lines().empty());
  for (const LogLine& line : log.Lines())
    for (const char* secret : {"AKIA5555", "9999", "7777"})
      EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

// Current keeps the settings it has read, so the second file has no effect until ResetCurrent is
// called.
TEST(SettingsTest, CurrentReadsTheDataDirectoryOnceUntilReset) {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("velmora-settings-current-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::filesystem::path before = FileSystem::DataDirectory();
  FileSystem::SetDataDirectory(folder);
  std::ofstream(folder / "settings.json") << R"({"pushRegion": "first"})";
  // An earlier test in the same process may have read settings already, and those would be
  // returned instead of the file just written.
  Settings::ResetCurrent();
  EXPECT_EQ(Settings::Current().pushRegion, "first");
  // Opening the stream again empties the file first, so only the new text is left in it.
  std::ofstream(folder / "settings.json") << R"({"pushRegion": "second"})";
  EXPECT_EQ(Settings::Current().pushRegion, "first");
  Settings::ResetCurrent();
  EXPECT_EQ(Settings::Current().pushRegion, "second");
  // Drops the settings read from the temporary folder, so that a later test doesn't get them from
  // Current.
  Settings::ResetCurrent();
  FileSystem::SetDataDirectory(before);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace velmora
