/*
 * Checks which addresses SdlDevice agrees to open and how it behaves without a window. Refusals
 * show up as a false result plus a log line.
 */
#include "sdl_device.h"

#include <gtest/gtest.h>

#include "platform/log.h"

namespace velmora {
namespace {

TEST(SdlDeviceTest, OnlyWebAndMailAddressesAreOpened) {
  struct Case {
    const char* url;
    bool openable;
  };
  const Case cases[] = {
      {"https://example.com/store", true}, {"HTTP://example.com", true},  {"mailto:support@example.com?subject=x", true},
      {"file:///etc/passwd", false},       {"javascript:alert(1)", false}, {"https://", false}, {"http://a", true},
      {"", false},                         {"example.com", false},         {"https://a.com\n; rm -rf /", false},
      {"intent://x#Intent;end", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.openable) << c.url;
}

TEST(SdlDeviceTest, LanguageOverrideVersionAndNoClipboardWithoutAWindow) {
  // The given language replaces the one detected from the system.
  SdlDevice device("Japanese", false);
  EXPECT_EQ(device.systemLanguage(), "Japanese");
  EXPECT_EQ(device.appVersion(), VELMORA_VERSION);
  EXPECT_FALSE(device.operatingSystem().empty());
  LogCapture log;
  EXPECT_FALSE(device.OpenURL("file:///etc/passwd"));
  EXPECT_TRUE(log.Contains("Refused"));
  EXPECT_FALSE(device.ShareText("I escaped!"));
  EXPECT_TRUE(log.Contains("nothing was shared"));
}

}  // namespace
}  // namespace velmora
