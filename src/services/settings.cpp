/*
 * Builds the settings in layers: built-in defaults first, then each valid value from the JSON
 * file, then non-empty environment variables for the two push secrets. Tables of keys and member
 * pointers drive the reading, and a value that fails its check is logged and leaves its default
 * alone, so one bad entry does not spoil the rest. LoadFile feeds FromJsonText, and Current keeps
 * one loaded copy for the process until SetCurrent or ResetCurrent changes it.
 */
#include "services/settings.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/file_system.h"
#include "platform/json_depth.h"
#include "platform/log.h"

namespace velmora {
namespace {

using nlohmann::json;

// How a text setting is checked before it replaces its default.
enum class TextKind { Plain, WebAddress, MailAddress };

// Ties a JSON key to the member it fills, so one reader serves every text setting.
struct TextField {
  std::string_view key;
  std::string Settings::*member;
  TextKind kind;
};

// A new text setting needs a row here: FromJsonText reads by this table and IsKnownKey uses it to
// tell known keys from unknown ones.
constexpr TextField kTextFields[] = {
    {"storeAppPageUrl", &Settings::storeAppPageUrl, TextKind::WebAddress},
    {"storePackageId", &Settings::storePackageId, TextKind::Plain},
    {"storeDeveloperPageUrl", &Settings::storeDeveloperPageUrl, TextKind::WebAddress},
    {"storeDeveloperId", &Settings::storeDeveloperId, TextKind::Plain},
    {"promotionPageUrlJP", &Settings::promotionPageUrlJP, TextKind::WebAddress},
    {"promotionPageUrlEN", &Settings::promotionPageUrlEN, TextKind::WebAddress},
    {"supportMailAddress", &Settings::supportMailAddress, TextKind::MailAddress},
    {"adHeaderBannerUnitId", &Settings::adHeaderBannerUnitId, TextKind::Plain},
    {"adFooterBannerUnitId", &Settings::adFooterBannerUnitId, TextKind::Plain},
    {"adMenuRectangleUnitId", &Settings::adMenuRectangleUnitId, TextKind::Plain},
    {"adRewardedUnitId", &Settings::adRewardedUnitId, TextKind::Plain},
    {"adInterstitialFrameId", &Settings::adInterstitialFrameId, TextKind::Plain},
    {"adBannerFrameId", &Settings::adBannerFrameId, TextKind::Plain},
    {"pushAndroidAppIdProduction", &Settings::pushAndroidAppIdProduction, TextKind::Plain},
    {"pushAndroidAppIdDevelopment", &Settings::pushAndroidAppIdDevelopment, TextKind::Plain},
    {"pushIosAppIdProduction", &Settings::pushIosAppIdProduction, TextKind::Plain},
    {"pushIosAppIdDevelopment", &Settings::pushIosAppIdDevelopment, TextKind::Plain},
    {"pushProjectId", &Settings::pushProjectId, TextKind::Plain},
    {"pushRegion", &Settings::pushRegion, TextKind::Plain},
};

struct SecretField {
  std::string_view key;
  Secret Settings::*member;
  std::string_view variable;
};

// Both the file reader and ApplyEnvironment walk this table, so each secret can come from either
// source.
constexpr SecretField kSecretFields[] = {
    {"pushAccessKey", &Settings::pushAccessKey, Settings::kPushAccessKeyVariable},
    {"pushSecretKey", &Settings::pushSecretKey, Settings::kPushSecretKeyVariable},
};

// Only the key and the reason are logged, never the value, which matters because ReadSecret
// reports through here too.
void Reject(std::string_view key, std::string_view why) {
  Debug::LogWarning("settings.json: '" + std::string(key) + "' " + std::string(why) + "; the default is kept");
}

// The scheme must be in lower case, and blanks, quotes, angle brackets and backslashes are refused
// anywhere in the text.
bool IsWebAddress(std::string_view text) {
  const bool scheme = text.starts_with("https://") || text.starts_with("http://");
  return scheme && text.find_first_of(" \t\r\n\"<>\\") == std::string_view::npos;
}

// One address and nothing that would add fields to a mail link.
bool IsMailAddress(std::string_view text) {
  const size_t at = text.find('@');
  // The first @ needs text on both sides: in "a@b" it is at 1 and 2 < 3 holds, while "a@" gives 2
  // < 2 and fails.
  return at != std::string_view::npos && at > 0 && at + 1 < text.size() &&
         text.find_first_of(" \t\r\n?&#/:;,<>\"\\%", 0) == std::string_view::npos;
}

// An empty text passes as Plain and so replaces the default, but it fails both address checks.
bool Acceptable(TextKind kind, std::string_view text) {
  switch (kind) {
    case TextKind::Plain: return true;
    case TextKind::WebAddress: return IsWebAddress(text);
    case TextKind::MailAddress: return IsMailAddress(text);
  }
  return false;
}

// A missing key is normal and keeps the default without a warning; only a wrong type or a refused
// value is logged.
void ReadText(const json& root, const TextField& field, Settings& settings) {
  const auto found = root.find(field.key);
  if (found == root.end()) return;
  if (!found->is_string()) return Reject(field.key, "should be a text");
  const std::string value = found->get<std::string>();
  if (!Acceptable(field.kind, value))
    return Reject(field.key, field.kind == TextKind::MailAddress ? "is not a mail address" : "is not a web address");
  settings.*field.member = value;
}

void ReadSecret(const json& root, const SecretField& field, Settings& settings) {
  const auto found = root.find(field.key);
  if (found == root.end()) return;
  if (!found->is_string()) return Reject(field.key, "should be a text");
  settings.*field.member = Secret(found->get<std::string>());
}

void ReadTestDevices(const json& root, Settings& settings) {
  const auto found = root.find("adTestDeviceIds");
  if (found == root.end()) return;
  if (!found->is_array()) return Reject("adTestDeviceIds", "should be a list of texts");
  // Collected apart from the settings so that one entry of the wrong type leaves the whole default
  // list in place. An empty array is valid and clears the list.
  std::vector<std::string> ids;
  for (const json& id : *found) {
    if (!id.is_string()) return Reject("adTestDeviceIds", "should be a list of texts");
    ids.push_back(id.get<std::string>());
  }
  settings.adTestDeviceIds = std::move(ids);
}

// "YYYY-MM-DD", a real calendar day.
std::optional<std::chrono::year_month_day> ParseDay(const std::string& text) {
  int year = 0;
  unsigned month = 0;
  unsigned day = 0;
  char tail = 0;
  // The count must be exactly 3: the final %c catches leftover text, so "2024-1-015" reads 2024, 1
  // and 01, then takes the 5 as a fourth item and is refused.
  if (text.size() != 10 || std::sscanf(text.c_str(), "%4d-%2u-%2u%c", &year, &month, &day, &tail) != 3)
    return std::nullopt;
  const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
  // The scan checks only the shape; "2024-02-30" gets through it and is refused here.
  if (!date.ok()) return std::nullopt;
  return date;
}

void ReadNotBefore(const json& root, Settings& settings) {
  const auto found = root.find("returnInterstitialNotBefore");
  if (found == root.end()) return;
  // A value that is not a text and a text that is not a date both end up as an empty optional, so
  // one warning covers them.
  const std::optional<std::chrono::year_month_day> day =
      found->is_string() ? ParseDay(found->get<std::string>()) : std::nullopt;
  if (!day) return Reject("returnInterstitialNotBefore", "should be a date \"YYYY-MM-DD\"");
  settings.returnInterstitialNotBefore = *day;
}

void ReadRewardedSeconds(const json& root, Settings& settings) {
  const auto found = root.find("houseRewardedSeconds");
  if (found == root.end()) return;
  // The type test comes first because reading a number out of a JSON text or list would throw. A
  // value such as 30.0 is not an integer to the parser and is refused; 1 and 60 are accepted, 0
  // and 61 are not.
  if (!found->is_number_integer() || found->get<long long>() < 1 || found->get<long long>() > 60)
    return Reject("houseRewardedSeconds", "should be a whole number of seconds from 1 to 60");
  settings.houseRewardedSeconds = found->get<int>();
}

bool IsKnownKey(std::string_view key) {
  // Keys that begin with an underscore are passed over without a warning, which leaves room for
  // notes in the file.
  if (key.starts_with("_")) return true;
  for (const TextField& field : kTextFields)
    if (field.key == key) return true;
  for (const SecretField& field : kSecretFields)
    if (field.key == key) return true;
  // Keys with a reader of their own are in neither table and must be listed here, or they would be
  // read and still logged as unknown.
  return key == "adTestDeviceIds" || key == "returnInterstitialNotBefore" || key == "houseRewardedSeconds";
}

// Has to run after the file is read, since a variable overrides the file's secret. An unset or
// empty variable leaves the earlier value, and an empty environment function skips the step.
void ApplyEnvironment(const Settings::Environment& environment, Settings& settings) {
  if (!environment) return;
  for (const SecretField& field : kSecretFields) {
    const std::optional<std::string> value = environment(field.variable);
    if (value && !value->empty()) settings.*field.member = Secret(*value);
  }
}

// Holding the slot inside a function means it exists by the first call, even one made while other
// static objects are being set up.
std::unique_ptr<Settings>& CurrentSlot() {
  static std::unique_ptr<Settings> current;
  return current;
}

}  // namespace

std::optional<std::string> Settings::ProcessEnvironment(std::string_view name) {
  // The name is copied because getenv needs a terminated string, which a string_view does not
  // promise.
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

Settings Settings::FromJsonText(std::string_view text, const Environment& environment) {
  Settings settings;
  const json root = JsonDepth::Parse(text, "The settings file");
  // Even when the root is not an object, the environment step below still runs, so the secrets can
  // be set without a usable file.
  if (!root.is_object()) {
    Debug::LogWarning("settings.json is not a JSON object; every setting keeps its default");
  } else {
    for (const auto& [key, value] : root.items())
      if (!IsKnownKey(key)) Debug::LogWarning("settings.json: unknown key '" + key + "' ignored");
    for (const TextField& field : kTextFields) ReadText(root, field, settings);
    for (const SecretField& field : kSecretFields) ReadSecret(root, field, settings);
    ReadTestDevices(root, settings);
    ReadNotBefore(root, settings);
    ReadRewardedSeconds(root, settings);
  }
  ApplyEnvironment(environment, settings);
  return settings;
}

Settings Settings::LoadFile(const std::filesystem::path& file, const Environment& environment) {
  if (!FileSystem::Exists(file)) {
    Debug::LogWarning("No settings file at " + file.string() + "; the built-in settings are used");
    // An empty object takes the normal path, so the defaults stay and the environment is still
    // applied.
    return FromJsonText("{}", environment);
  }
  const std::optional<std::string> text = FileSystem::ReadText(file);
  if (!text) {
    Debug::LogWarning("The settings file " + file.string() + " could not be read; the built-in settings are used");
    return FromJsonText("{}", environment);
  }
  return FromJsonText(*text, environment);
}

const Settings& Settings::Current() {
  std::unique_ptr<Settings>& current = CurrentSlot();
  // The file is read on the first call only, and not at all if SetCurrent has filled the slot
  // before.
  if (!current) current = std::make_unique<Settings>(LoadFile(FileSystem::DataDirectory() / kFileName));
  return *current;
}

// Replacing the slot destroys the previous object, so a reference obtained from Current() must not
// be used after this or after ResetCurrent.
void Settings::SetCurrent(Settings settings) { CurrentSlot() = std::make_unique<Settings>(std::move(settings)); }

// Leaves the slot empty, so the next Current() reads the file again.
void Settings::ResetCurrent() { CurrentSlot().reset(); }

}  // namespace velmora
