/*
 * Turns each button click into a request to the device. A handler plays the click sound, reads the
 * language and settings it needs at that moment, has a static builder make the link or text, and
 * passes it on. Refusals are logged; only sharing also reports its outcome to the player.
 */
#include "services/outside_services.h"

#include <utility>

#include "data/define.h"
#include "data/game_language.h"
#include "platform/log.h"
#include "services/mailer.h"
#include "services/uri_escape.h"

namespace velmora {

OutsideServices::OutsideServices(PlaySoundEffect playSoundEffect, DisplayMessage displayMessage)
    : playSoundEffect_(std::move(playSoundEffect)), displayMessage_(std::move(displayMessage)) {}

// Keeps pointers to the device and settings, so both must outlive this object.
OutsideServices::OutsideServices(PlaySoundEffect playSoundEffect, DisplayMessage displayMessage,
                                 DeviceService& device, const Settings& settings)
    : playSoundEffect_(std::move(playSoundEffect)),
      displayMessage_(std::move(displayMessage)),
      device_(&device),
      settings_(&settings) {}

// A null pointer means the installed device is looked up anew on each call, so one replaced
// between two clicks is picked up.
DeviceService& OutsideServices::Device() const { return device_ != nullptr ? *device_ : Backend::Device(); }

const Settings& OutsideServices::CurrentSettings() const {
  return settings_ != nullptr ? *settings_ : Settings::Current();
}

void OutsideServices::ClickSound() const {
  if (playSoundEffect_) playSoundEffect_("se_button1");
}

void OutsideServices::Open(const std::string& url, std::string_view what) const {
  if (!Device().OpenURL(url)) Debug::LogWarning("The " + std::string(what) + " could not be opened");
}

std::string OutsideServices::StorePageUrl(const Settings& settings, std::string_view language) {
  // Any language other than Japanese gets the English page: "French" gives "&hl=en".
  const std::string_view hl = GameLanguage::IsJapanese(language) ? "ja" : "en";
  // The configured address is followed directly by "?id=", so it must not carry a query of its
  // own. The id is escaped so that an "&" in it cannot start another parameter.
  return settings.storeAppPageUrl + "?id=" + UriEscape::EscapeDataString(settings.storePackageId) +
         "&hl=" + std::string(hl);
}

std::string OutsideServices::DeveloperPageUrl(const Settings& settings) {
  return settings.storeDeveloperPageUrl + "?id=" + UriEscape::EscapeDataString(settings.storeDeveloperId);
}

std::string OutsideServices::PromotionPageUrl(const Settings& settings, std::string_view language) {
  return GameLanguage::IsJapanese(language) ? settings.promotionPageUrlJP : settings.promotionPageUrlEN;
}

// Three parts on separate lines: text, tags and store link, all chosen by the same language.
std::string OutsideServices::ShareText(const Settings& settings, std::string_view language) {
  const bool japanese = GameLanguage::IsJapanese(language);
  const std::string_view text = japanese ? Define::APP_SHARE_STRING_JP : Define::APP_SHARE_STRING_EN;
  const std::string_view tags = japanese ? Define::APP_SHARE_TAG_JP : Define::APP_SHARE_TAG_EN;
  return std::string(text) + "\n" + std::string(tags) + "\n" + StorePageUrl(settings, language);
}

void OutsideServices::ButtonClickForShare() {
  ClickSound();
  // Read once, so the shared text and the message shown afterwards use the same language.
  const std::string language = Device().systemLanguage();
  const bool shared = Device().ShareText(ShareText(CurrentSettings(), language));
  if (!shared) Debug::LogWarning("The share text could not be shared");
  // Checked only after sharing: without a callback the text is still shared, and a failure still
  // logged.
  if (!displayMessage_) return;
  displayMessage_(std::string(shared ? GameLanguage::Select(kSharedJP, kSharedEN, language)
                                     : GameLanguage::Select(kShareFailedJP, kShareFailedEN, language)));
}

void OutsideServices::ButtonClickForReview() {
  ClickSound();
  Open(StorePageUrl(CurrentSettings(), Device().systemLanguage()), "store page");
}

void OutsideServices::ButtonClickForMoreApps() {
  ClickSound();
  Open(DeveloperPageUrl(CurrentSettings()), "developer page");
}

void OutsideServices::ButtonClickForPR() {
  ClickSound();
  Open(PromotionPageUrl(CurrentSettings(), Device().systemLanguage()), "promotion page");
}

void OutsideServices::ButtonClickForReport() {
  ClickSound();
  // The result can be dropped because OpenMailer logs a refusal itself.
  Mailer::OpenMailer(Device(), CurrentSettings());
}

}  // namespace velmora
