#pragma once
// The game's fixed values. Advert unit and account ids, test-device ids, store, developer and promotion
// links and the support address are settings read from settings.json, not constants here.

#include <string_view>

namespace velmora {

class Define {
 public:
  static constexpr int MAX_COUNT_FOR_LOGS = 50;
  static constexpr std::string_view SAVE_FILE_NAME5 = "SBRIMVALE005";

  // The ending-replay advert counter and the review-prompt counter share one stored key on purpose.
  static constexpr std::string_view KEY_FOR_AD_COUNT_FOR_WATCH_ENDING = "WED_CNT";
  static constexpr int AD_COUNT_FOR_WATCH_ENDING = 3;
  static constexpr std::string_view KEY_FOR_REVIEW_COUNT_FOR_ANDROID = "WED_CNT";
  static constexpr int REVIEW_COUNT_FOR_ANDROID = 3;

  // Reset to 0 on the first run of a version; nothing reads it.
  static constexpr std::string_view COUNT_FOR_INTER_AD_SHOW = "CFIAS";

  static constexpr std::string_view APP_NAME_JP = "脱出ゲーム ヴェルモラ";
  static constexpr std::string_view APP_NAME_EN = "Escape Game - The Velmora";

  // The shared text is the string, a line feed, then the tags.
  static constexpr std::string_view APP_SHARE_STRING_JP = "必ず生きて脱出しなければ！『脱出ゲーム ヴェルモラ』";
  static constexpr std::string_view APP_SHARE_TAG_JP = "#脱出ゲーム #サイコな脱出 #QUILLSOFT";
  static constexpr std::string_view APP_SHARE_STRING_EN = "Can you escape from the Velmora?『Escape Game - The Velmora』";
  static constexpr std::string_view APP_SHARE_TAG_EN = "#EscapeGame #PsychoRoom #Escape #QUILLSOFT";

  // Build-time advert test switch (define VELMORA_AD_TEST_MODE to set it): no interstitial, test-mode
  // rewarded video, development push endpoints. A release has it off.
#ifdef VELMORA_AD_TEST_MODE
  static constexpr bool adTestMode = true;
#else
  static constexpr bool adTestMode = false;
#endif
};

}  // namespace velmora
