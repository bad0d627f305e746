#pragma once
// Settings: the addresses, advert unit ids and service keys of this build, read from settings.json in the
// read-only data directory. A missing or unreadable file, a value of the wrong kind or a malformed address
// falls back to the built-in default with a log line naming the key (never the value). The two push
// credentials are secrets: empty by default, taken from the environment when set there, never logged.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "services/secret.h"

namespace velmora {

struct Settings {
  // Environment variables that override the push credentials of the file.
  static constexpr std::string_view kPushAccessKeyVariable = "VELMORA_PUSH_ACCESS_KEY";
  static constexpr std::string_view kPushSecretKeyVariable = "VELMORA_PUSH_SECRET_KEY";
  static constexpr std::string_view kFileName = "settings.json";

  // Store, developer and promotion pages, and the support mail address.
  std::string storeAppPageUrl = "https://store.example.com/apps/details";
  std::string storePackageId = "com.quillsoft.velmora";
  std::string storeDeveloperPageUrl = "https://store.example.com/apps/developer";
  std::string storeDeveloperId = "QUILLSOFT";
  std::string promotionPageUrlJP = "https://quillsoft.example.com/ja/";
  std::string promotionPageUrlEN = "https://quillsoft.example.com/en/";
  std::string supportMailAddress = "support@quillsoft.example.com";

  // Advert units: three banners and one rewarded unit of the banner network, the frames of the
  // interstitial network, and the devices that get test adverts.
  std::string adHeaderBannerUnitId = "house-pub-0000000000000000/0000000001";
  std::string adFooterBannerUnitId = "house-pub-0000000000000000/0000000002";
  std::string adMenuRectangleUnitId = "house-pub-0000000000000000/0000000003";
  std::string adRewardedUnitId = "house-pub-0000000000000000/0000000004";
  std::string adInterstitialFrameId = "house-interstitial-1";
  std::string adBannerFrameId = "house-banner-1";
  std::vector<std::string> adTestDeviceIds;
  // The interstitial on regaining focus is allowed only on days after this one.
  std::chrono::year_month_day returnInterstitialNotBefore{std::chrono::year{2019}, std::chrono::August,
                                                         std::chrono::day{21}};
  // Length of the house network's rewarded "video", seconds (1..60).
  int houseRewardedSeconds = 5;

  // Push-notification service.
  Secret pushAccessKey;
  Secret pushSecretKey;
  std::string pushAndroidAppIdProduction;
  std::string pushAndroidAppIdDevelopment;
  std::string pushIosAppIdProduction;
  std::string pushIosAppIdDevelopment;
  std::string pushProjectId;
  std::string pushRegion = "ap-northeast-1";

  // Looks up an environment variable; none when it is not set.
  using Environment = std::function<std::optional<std::string>(std::string_view name)>;
  static std::optional<std::string> ProcessEnvironment(std::string_view name);

  // Settings from the text of a settings file; every bad value is logged and left at its default.
  static Settings FromJsonText(std::string_view text, const Environment& environment = ProcessEnvironment);
  // The same from a file; a missing or unreadable file gives the defaults (with the environment's secrets).
  static Settings LoadFile(const std::filesystem::path& file, const Environment& environment = ProcessEnvironment);

  // The settings of this run: settings.json of the read-only data directory, read on first use.
  static const Settings& Current();
  static void SetCurrent(Settings settings);
  // Forgets the current settings, so the next Current() reads the file again.
  static void ResetCurrent();
};

}  // namespace velmora
