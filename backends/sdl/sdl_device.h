#pragma once
// The desktop as a device: language from the locale (or --lang), the build's version, the machine and system
// names, addresses opened by the system's handler (never through a shell), and sharing as a clipboard copy.

#include <optional>
#include <string>

#include "platform/backend.h"

namespace velmora {

// Only web and mail addresses are handed to the system; anything else (file:, custom schemes) is refused.
bool IsOpenableUrl(std::string_view url);

class SdlDevice final : public DeviceService {
 public:
  // `languageOverride` is "Japanese" or "English" from --lang; `hasVideo` tells whether a clipboard exists.
  SdlDevice(std::optional<std::string> languageOverride, bool hasVideo);

  std::string systemLanguage() const override { return language_; }
  std::string appVersion() const override;
  std::string deviceModel() const override;
  std::string operatingSystem() const override;
  std::string platformName() const override;
  bool OpenURL(std::string_view url) override;
  bool ShareText(std::string_view text) override;

 private:
  std::string language_;
  bool hasVideo_;
};

}  // namespace velmora
