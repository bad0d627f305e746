#pragma once
// OutsideServices: the title view's and the menu's buttons that leave the game: share a text about the game,
// rate it in the store, see the maker's other games, open the promotion page, write a defect report. The
// game manager owns one and the game controller binds its ButtonClickFor... handlers. Each plays
// "se_button1" first. Addresses open through the device service (never a command line), without asking.
// Sharing hands the text to the device's share (the desktop copies it to the clipboard) and tells the
// player through the message callback.

#include <functional>
#include <string>
#include <string_view>

#include "platform/backend.h"
#include "services/settings.h"

namespace velmora {

class OutsideServices {
 public:
  using PlaySoundEffect = std::function<void(std::string_view key)>;
  using DisplayMessage = std::function<void(const std::string& text)>;

  // Told to the player after sharing, in the device language.
  static constexpr std::string_view kSharedJP = "シェア用のテキストをコピーしました";
  static constexpr std::string_view kSharedEN = "The text to share has been copied.";
  static constexpr std::string_view kShareFailedJP = "シェアできませんでした";
  static constexpr std::string_view kShareFailedEN = "The text could not be shared.";

  // Either callback may be empty. With no device or settings given, the installed device and the
  // current settings are used at the moment of each click.
  OutsideServices(PlaySoundEffect playSoundEffect, DisplayMessage displayMessage);
  OutsideServices(PlaySoundEffect playSoundEffect, DisplayMessage displayMessage, DeviceService& device,
                  const Settings& settings);

  void ButtonClickForShare();
  void ButtonClickForReview();
  void ButtonClickForMoreApps();
  void ButtonClickForPR();
  void ButtonClickForReport();

  // The links and texts, for a device language ("Japanese" or any other).
  static std::string StorePageUrl(const Settings& settings, std::string_view language);
  static std::string DeveloperPageUrl(const Settings& settings);
  static std::string PromotionPageUrl(const Settings& settings, std::string_view language);
  static std::string ShareText(const Settings& settings, std::string_view language);

 private:
  DeviceService& Device() const;
  const Settings& CurrentSettings() const;
  void ClickSound() const;
  void Open(const std::string& url, std::string_view what) const;

  PlaySoundEffect playSoundEffect_;
  DisplayMessage displayMessage_;
  DeviceService* device_ = nullptr;
  const Settings* settings_ = nullptr;
};

}  // namespace velmora
