/*
 * Checks that a LogCapture records lines only during its lifetime, that captures can be nested
 * with both receiving a line, and that lines can be searched by text.
 */
#include "platform/log.h"

#include <gtest/gtest.h>

namespace velmora {
namespace {

TEST(LogCaptureTest, SeesLinesWrittenWhileAliveAndNotAfter) {
  Debug::SetEchoEnabled(false);
  LogCapture outer;
  Debug::Log("before inner");
  {
    LogCapture inner;
    Debug::LogError("Failed to load AssetBundle!");
    EXPECT_TRUE(inner.HasLine("Failed to load AssetBundle!"));
    EXPECT_FALSE(inner.Contains("before inner"));
    EXPECT_EQ(inner.Lines().front().level, LogLevel::Error);
  }
  Debug::LogWarning("after inner");
  // The outer capture also holds the line written while the inner one was alive.
  ASSERT_EQ(outer.Lines().size(), 3u);
  EXPECT_EQ(outer.Find("after"), 2);
  EXPECT_EQ(outer.Find("inner", 2), 2);
  EXPECT_EQ(outer.Find("missing"), -1);
}

}  // namespace
}  // namespace velmora
