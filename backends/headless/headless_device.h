#pragma once
// A device whose answers tests set: language ("Japanese" or "English"), identity texts, and a record of the
// addresses opened and texts shared.

#include <string>
#include <vector>

#include "platform/backend.h"

namespace velmora {

class HeadlessDevice final : public DeviceService {
 public:
  std::string language = "English";
  std::string version = VELMORA_VERSION;
  std::string model = "Headless";
  std::string os = "Headless test runner";
  std::string platform = "Linux";
  std::vector<std::string> openedUrls;   // every address asked for, opened or refused
  std::vector<std::string> refusedSchemes;  // "market:": addresses this device cannot open, as a desktop
  std::vector<std::string> sharedTexts;

  std::string systemLanguage() const override { return language; }
  std::string appVersion() const override { return version; }
  std::string deviceModel() const override { return model; }
  std::string operatingSystem() const override { return os; }
  std::string platformName() const override { return platform; }
  bool OpenURL(std::string_view url) override {
    openedUrls.emplace_back(url);
    for (const std::string& scheme : refusedSchemes)
      if (url.starts_with(scheme)) return false;
    return true;
  }
  bool ShareText(std::string_view text) override {
    sharedTexts.emplace_back(text);
    return true;
  }
};

}  // namespace velmora
