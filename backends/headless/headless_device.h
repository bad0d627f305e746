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
  std::vector<std::string> openedUrls;
  std::vector<std::string> sharedTexts;

  std::string systemLanguage() const override { return language; }
  std::string appVersion() const override { return version; }
  std::string deviceModel() const override { return model; }
  std::string operatingSystem() const override { return os; }
  std::string platformName() const override { return platform; }
  bool OpenURL(std::string_view url) override {
    openedUrls.emplace_back(url);
    return true;
  }
  bool ShareText(std::string_view text) override {
    sharedTexts.emplace_back(text);
    return true;
  }
};

}  // namespace velmora
