#pragma once
// Mailer: the defect report mail. OpenMailer builds a "mailto:" link to the support address with the
// subject (game title and version in the device language) and a body naming the device, its system, the
// game version and the device language, both fully percent-encoded, and asks the device to open it.

#include <string>
#include <string_view>

#include "platform/backend.h"
#include "services/settings.h"

namespace velmora {

// What the report tells about the device.
struct MailDeviceFacts {
  std::string language;  // the device language's name, e.g. "Japanese", "French"
  std::string appVersion;
  std::string deviceModel;
  std::string operatingSystem;

  static MailDeviceFacts FromDevice(const DeviceService& device);
};

class Mailer {
 public:
  static std::string Subject(const MailDeviceFacts& facts);
  static std::string Body(const MailDeviceFacts& facts);
  static std::string MailLink(std::string_view supportAddress, const MailDeviceFacts& facts);

  // Opens the link for the installed device and the current settings; false when the device refused it.
  static bool OpenMailer();
  static bool OpenMailer(DeviceService& device, const Settings& settings);
};

}  // namespace velmora
