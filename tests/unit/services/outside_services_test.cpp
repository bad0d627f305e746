// The buttons that leave the game: exact links for each device language, the report mail's full
// percent-encoding, and sharing through the device with a word to the player.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/headless_device.h"
#include "services/mailer.h"
#include "services/outside_services.h"
#include "services/uri_escape.h"

namespace velmora {
namespace {

// The checks are byte by byte: a character outside A-Z, a-z, 0-9, hyphen, dot, underscore and
// tilde turns into one percent triplet for each of its UTF-8 bytes, with uppercase hex digits. A
// space gives %20 and not a plus sign, and the percent sign itself gives %25, so escaping a text
// twice would change it again.
TEST(UriEscapeTest, KeepsOnlyUnreservedCharacters) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  const std::vector<Case> cases = {
      {"", ""},
      {"AZaz09-._~", "AZaz09-._~"},
      {"a b+c&d=e/f?g#h%i", "a%20b%2Bc%26d%3De%2Ff%3Fg%23h%25i"},
      {"\n\r\t", "%0A%0D%09"},
      {"Å", "%C3%85"},                       // two-byte character
      {"【：】", "%E3%80%90%EF%BC%9A%E3%80%91"},  // full-width brackets and colon
      {"\xF0\x9F\x98\x80", "%F0%9F%98%80"},  // four bytes, outside the basic plane
      {std::string("a\0b", 3), "a%00b"},     // a NUL byte is escaped, not the end of the text
      {"\xFF", "%FF"},                       // a stray byte is escaped as it stands
  };
  for (const Case& c : cases) EXPECT_EQ(UriEscape::EscapeDataString(c.text), c.escaped) << c.text;
}

// Only the language varies between cases. The other facts contain spaces and a slash on purpose,
// so that their escaping shows in the link: " / " has to arrive as %20%2F%20.
MailDeviceFacts Pixel(const std::string& language) {
  return {language, "1.2.3", "Pixel 7", "Android OS 14 / API-34"};
}

TEST(MailerTest, MailLinkForEachDeviceLanguage) {
  // The part of the mail body shared by all cases, up to the point where the language name
  // follows. The labels are padded so that the colons line up in the tenth column: "Device" takes
  // three spaces, "OS" seven, "Ver" six and "Language" one.
  const std::string body =
      "&body=%0A%0A---------%E4%BB%A5%E4%B8%8B%E3%81%AE%E5%86%85%E5%AE%B9%E3%81%AF%E3%81%9D%E3%81%AE%E3%81%BE%E3%81%BE"
      "%E3%81%A7---------%0A%0ADevice%20%20%20%3A%20Pixel%207%0AOS%20%20%20%20%20%20%20%3A%20Android%20OS%2014%20%2F%20"
      "API-34%0AVer%20%20%20%20%20%20%3A%201.2.3%0ALanguage%20%3A%20";
  // The address stands unescaped before the question mark, while the subject is escaped in full,
  // including the brackets around the version, which become %28 and %29.
  const std::string englishSubject =
      "mailto:support@quillsoft.example.com?subject=%E3%80%90I%E3%80%91Defect%20Report%EF%BC%9AEscape%20Game%20-%20"
      "The%20Velmora%281.2.3%29";
  struct Case {
    std::string language;
    std::string link;
  };
  const std::vector<Case> cases = {
      {"Japanese",
       "mailto:support@quillsoft.example.com?subject=%E3%80%90I%E3%80%91%E4%B8%8D%E5%85%B7%E5%90%88%E5%A0%B1%E5%91%8A"
       "%EF%BC%9A%E8%84%B1%E5%87%BA%E3%82%B2%E3%83%BC%E3%83%A0%20%E3%83%B4%E3%82%A7%E3%83%AB%E3%83%A2%E3%83%A9"
       "%281.2.3%29" + body + "Japanese%0A"},
      {"English", englishSubject + body + "English%0A"},
      // Any other language gets the English subject, while the body names the real language.
      {"French", englishSubject + body + "French%0A"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Mailer::MailLink("support@quillsoft.example.com", Pixel(c.language)), c.link) << c.language;
}

// Whole path from device and settings to the opened URL. The address differs from the one in the
// link test, which shows that it is taken from the settings.
TEST(MailerTest, OpenMailerUsesTheDeviceAndTheSupportAddress) {
  HeadlessDevice device;
  device.language = "English";
  device.version = "1.2.3";
  device.model = "Pixel 7";
  device.os = "Android OS 14 / API-34";
  Settings settings;
  settings.supportMailAddress = "help@example.org";
  ASSERT_TRUE(Mailer::OpenMailer(device, settings));
  // An ASSERT, because the lines below index the first URL and must not run on an empty list.
  ASSERT_EQ(device.openedUrls.size(), 1u);
  EXPECT_EQ(device.openedUrls[0], Mailer::MailLink("help@example.org", MailDeviceFacts::FromDevice(device)));
  // The line above compares two results of the same link builder, so this literal prefix checks
  // the address and the English subject independently of it.
  EXPECT_TRUE(device.openedUrls[0].starts_with("mailto:help@example.org?subject=%E3%80%90I%E3%80%91Defect"));
}

class OutsideServicesTest : public ::testing::Test {
 protected:
  // The page addresses carry no query, so the id and hl parameters in the expected links must be
  // added by the service. The developer id contains a space to show that it is escaped as well.
  OutsideServicesTest() {
    settings.storeAppPageUrl = "https://store.example/details";
    settings.storePackageId = "com.example.velmora";
    settings.storeDeveloperPageUrl = "https://store.example/developer";
    settings.storeDeveloperId = "Quill Soft";
    settings.promotionPageUrlJP = "https://example.org/ja";
    settings.promotionPageUrlEN = "https://example.org/en";
  }
  // Builds a fresh service whose callbacks write into this fixture's lists. They capture the
  // fixture itself, so the service must not be used after the test object is gone.
  OutsideServices Services() {
    return OutsideServices([this](std::string_view key) { sounds.emplace_back(key); },
                           [this](const std::string& text) { messages.push_back(text); }, device, settings);
  }
  HeadlessDevice device;
  Settings settings;
  std::vector<std::string> sounds;
  std::vector<std::string> messages;
};

TEST_F(OutsideServicesTest, ButtonsOpenTheLinkOfTheDeviceLanguageWithTheClickSound) {
  struct Case {
    std::string language;
    std::string review;
    std::string promotion;
  };
  const std::vector<Case> cases = {
      {"Japanese", "https://store.example/details?id=com.example.velmora&hl=ja", "https://example.org/ja"},
      {"English", "https://store.example/details?id=com.example.velmora&hl=en", "https://example.org/en"},
      {"French", "https://store.example/details?id=com.example.velmora&hl=en", "https://example.org/en"},
  };
  // The language is set before the service is built, and the URL and sound lists are emptied, so
  // that the indexes and counts below belong to this case alone.
  for (const Case& c : cases) {
    device.language = c.language;
    device.openedUrls.clear();
    sounds.clear();
    OutsideServices services = Services();
    // The order of these four calls fixes which index each link has in openedUrls: review 0,
    // developer page 1, promotion 2, report mail 3.
    services.ButtonClickForReview();
    services.ButtonClickForMoreApps();
    services.ButtonClickForPR();
    services.ButtonClickForReport();
    ASSERT_EQ(device.openedUrls.size(), 4u) << c.language;
    EXPECT_EQ(device.openedUrls[0], c.review);
    EXPECT_EQ(device.openedUrls[1], "https://store.example/developer?id=Quill%20Soft");
    EXPECT_EQ(device.openedUrls[2], c.promotion);
    EXPECT_TRUE(device.openedUrls[3].starts_with("mailto:")) << device.openedUrls[3];
    // One sound for each of the four presses, and no other sound in between.
    EXPECT_EQ(sounds, std::vector<std::string>(4, "se_button1"));
    EXPECT_TRUE(messages.empty()) << "links open without any confirmation";
  }
}

// German stands for a language without texts of its own: both the shared text and the message to
// the player fall back to English.
TEST_F(OutsideServicesTest, ShareHandsTheTextToTheDeviceAndTellsThePlayer) {
  device.language = "Japanese";
  // The service is a temporary that is gone after this statement. What it did stays in the device
  // and the fixture's lists, where the checks find it.
  Services().ButtonClickForShare();
  device.language = "German";
  Services().ButtonClickForShare();
  ASSERT_EQ(device.sharedTexts.size(), 2u);
  // The text ends with the store link on its own line, the same address that the review button
  // opens for this language.
  EXPECT_EQ(device.sharedTexts[0],
            "必ず生きて脱出しなければ！『脱出ゲーム ヴェルモラ』\n#脱出ゲーム #サイコな脱出 #QUILLSOFT\n"
            "https://store.example/details?id=com.example.velmora&hl=ja");
  EXPECT_EQ(device.sharedTexts[1],
            "Can you escape from the Velmora?『Escape Game - The Velmora』\n#EscapeGame #PsychoRoom #Escape "
            "#QUILLSOFT\nhttps://store.example/details?id=com.example.velmora&hl=en");
  EXPECT_EQ(messages, (std::vector<std::string>{std::string(OutsideServices::kSharedJP),
                                                std::string(OutsideServices::kSharedEN)}));
  EXPECT_EQ(sounds, std::vector<std::string>(2, "se_button1"));
}

// A device that can share nothing (no window for the clipboard).
class RefusingDevice final : public DeviceService {
 public:
  std::string systemLanguage() const override { return "English"; }
  std::string appVersion() const override { return "1.0.0"; }
  std::string deviceModel() const override { return "Desk"; }
  std::string operatingSystem() const override { return "Linux"; }
  std::string platformName() const override { return "Linux"; }
  bool OpenURL(std::string_view) override { return false; }
  // This answer is what sends the share button down its failure branch.
  bool ShareText(std::string_view) override { return false; }
};

TEST_F(OutsideServicesTest, AFailedShareIsNotReportedAsDone) {
  RefusingDevice refusing;
  // Sounds are not checked here, so that callback does nothing. The messages still go to the
  // fixture's list.
  OutsideServices services([](std::string_view) {}, [this](const std::string& text) { messages.push_back(text); },
                           refusing, settings);
  services.ButtonClickForShare();
  // Comparing the whole list also proves that no success message was added next to the failure.
  // The English text follows from the language that the refusing device reports.
  EXPECT_EQ(messages, std::vector<std::string>{std::string(OutsideServices::kShareFailedEN)});
}

}  // namespace
}  // namespace velmora
