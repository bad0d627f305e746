/*
 * Collects the device facts, builds the subject and body from them, and joins both into one mail
 * link for the device to open. The text builders depend only on the facts passed in, so they work
 * without a device.
 */
#include "services/mailer.h"

#include "data/define.h"
#include "data/game_language.h"
#include "platform/log.h"
#include "services/uri_escape.h"

namespace velmora {

MailDeviceFacts MailDeviceFacts::FromDevice(const DeviceService& device) {
  return {device.systemLanguage(), device.appVersion(), device.deviceModel(), device.operatingSystem()};
}

std::string Mailer::Subject(const MailDeviceFacts& facts) {
  const bool japanese = GameLanguage::IsJapanese(facts.language);
  std::string subject = japanese ? std::string("【I】不具合報告：") + std::string(Define::APP_NAME_JP)
                                 : std::string("【I】Defect Report：") + std::string(Define::APP_NAME_EN);
  // Version "1.2" ends the subject with "(1.2)".
  return subject + "(" + facts.appVersion + ")";
}

std::string Mailer::Body(const MailDeviceFacts& facts) {
  // The leading newlines leave the player room to write above the marker line, which asks that the
  // facts below stay unchanged.
  return "\n\n---------以下の内容はそのままで---------\n\n"
         "Device   : " + facts.deviceModel + "\n"
         "OS       : " + facts.operatingSystem + "\n"
         "Ver      : " + facts.appVersion + "\n"
         "Language : " + facts.language + "\n";
}

std::string Mailer::MailLink(std::string_view supportAddress, const MailDeviceFacts& facts) {
  // Subject and body are escaped because a raw "&" or newline in them would break the link's
  // fields. The address goes in as it is.
  return "mailto:" + std::string(supportAddress) + "?subject=" + UriEscape::EscapeDataString(Subject(facts)) +
         "&body=" + UriEscape::EscapeDataString(Body(facts));
}

bool Mailer::OpenMailer() { return OpenMailer(Backend::Device(), Settings::Current()); }

bool Mailer::OpenMailer(DeviceService& device, const Settings& settings) {
  const bool opened = device.OpenURL(MailLink(settings.supportMailAddress, MailDeviceFacts::FromDevice(device)));
  if (!opened) Debug::LogWarning("Mailer: the report mail could not be opened");
  return opened;
}

}  // namespace velmora
