#include "platform/web_request.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <chrono>
#include <thread>

#include "platform/curl_library.h"
#include "platform/log.h"
#include "tests/unit/network/http_test_server.h"
#include "tests/unit/storage/temp_dir.h"

namespace velmora {
namespace {

class WebRequestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Saved before anything can fail, because GoogleTest calls TearDown even after a fatal failure
    // in SetUp.
    previous = WebRequest::DefaultLimits();
    testing::WriteFile(served / "hello.txt", "hello, velmora\n");
    std::string big(20000, 'x');
    testing::WriteFile(served / "big.bin", big);
    ASSERT_TRUE(server.running());
  }
  void TearDown() override { WebRequest::SetDefaultLimits(previous); }

  // Polls the way the frame loop does until the request is done (bounded, so a fault fails the test).
  static bool Finish(WebRequest& request) {
    // Some tests have already called Send, so a second call must leave a request that is under way
    // as it is.
    request.Send();
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
    while (!request.isDone() && std::chrono::steady_clock::now() < deadline) {
      WebRequest::PollAll();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return request.isDone();
  }

  testing::TempDir served;
  testing::TempDir downloads;
  // Declared after served because it needs that folder's path. Members are destroyed in reverse
  // order, so the server process is stopped before its folder goes.
  testing::HttpTestServer server{served.path()};
  WebRequest::Limits previous;
};

TEST_F(WebRequestTest, GetReturnsTheBodyAndHeaders) {
  auto request = WebRequest::Get(server.URL("hello.txt?t=20261223160000"));
  ASSERT_TRUE(Finish(*request));
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->text(), "hello, velmora\n");
  // The text is 14 characters and a line break.
  EXPECT_EQ(request->contentLength(), 15u);
  EXPECT_EQ(request->GetResponseHeader("content-type"), "application/octet-stream");
  EXPECT_FALSE(request->GetResponseHeader("X-Missing"));
}

TEST_F(WebRequestTest, HeadGivesContentLengthWithoutABody) {
  auto request = WebRequest::Head(server.URL("big.bin"));
  ASSERT_TRUE(Finish(*request));
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->contentLength(), 20000u);
  // The length is what the server announced in its header; no byte of the body arrived.
  EXPECT_EQ(request->downloadedBytes(), 0u);
}

TEST_F(WebRequestTest, DownloadWritesTheFileAndCountsProgress) {
  auto request = WebRequest::DownloadToFile(server.URL("big.bin"), downloads / "big.part");
  request->Send();
  EXPECT_FALSE(request->isDone());  // nothing happens until the frame loop polls
  ASSERT_TRUE(Finish(*request));
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->downloadedBytes(), 20000u);
  EXPECT_EQ(testing::ReadFile(downloads / "big.part"), std::string(20000, 'x'));
  // The body went to the file, so none of it is held as text.
  EXPECT_TRUE(request->text().empty());
}

// Every way a transfer can go wrong ends done, with an error text, never hanging or crashing.
TEST_F(WebRequestTest, FailuresEndInAnErrorText) {
  // Set before the requests below are created, so that they are made and sent under these limits.
  WebRequest::Limits limits;
  limits.totalTimeoutMs = 700;  // the stall case ends after this; a real stall after the low-speed time
  // Half of big.bin's 20000 bytes, yet far more than hello.txt needs, so the cap decides only the
  // case meant for it.
  limits.maxBodyBytes = 10000;
  WebRequest::SetDefaultLimits(limits);
  struct Case {
    const char* name;
    std::shared_ptr<WebRequest> request;
    const char* errorFragment;
  };
  // An empty fragment is found in any text, so those cases ask only for some error, without fixing
  // its wording.
  const Case cases[] = {
      {"404", WebRequest::Get(server.URL("missing.txt")), "HTTP error 404"},
      {"404 download", WebRequest::DownloadToFile(server.URL("missing.txt"), downloads / "m.part"), "404"},
      {"dropped midway", WebRequest::DownloadToFile(server.URL("drop/hello.txt"), downloads / "d.part"), ""},
      {"stalled", WebRequest::Get(server.URL("stall/hello.txt")), ""},
      {"over the size cap", WebRequest::DownloadToFile(server.URL("big.bin"), downloads / "b.part"), "larger than"},
      {"not a web address", WebRequest::Get("file:///etc/passwd"), "only http and https"},
      {"unwritable file", WebRequest::DownloadToFile(server.URL("hello.txt"), downloads / "no/such/dir/f"),
       "Cannot write"},
  };
  for (const Case& c : cases) c.request->Send();  // all at once: they share the poll loop
  // Waiting for one request polls the others too, so later ones may already be done when their
  // turn comes.
  for (const Case& c : cases) {
    ASSERT_TRUE(Finish(*c.request)) << c.name;
    EXPECT_NE(c.request->error(), "") << c.name;
    EXPECT_NE(c.request->error().find(c.errorFragment), std::string::npos) << c.name << ": " << c.request->error();
  }
  EXPECT_EQ(WebRequest::runningCount(), 0u);
}

TEST_F(WebRequestTest, AbortOrDestroyStopsARunningTransfer) {
  auto stalled = WebRequest::Get(server.URL("stall/hello.txt"));
  stalled->Send();
  WebRequest::PollAll();
  stalled->Abort();
  // Abort finishes the request at once, without another poll.
  EXPECT_TRUE(stalled->isDone());
  EXPECT_EQ(stalled->error(), "Aborted");
  {
    // The only handle ends with this block while the transfer is still stalled. The list of
    // running transfers must not keep the request alive.
    auto dropped = WebRequest::Get(server.URL("stall/big.bin"));
    dropped->Send();
    WebRequest::PollAll();
  }
  // Polling after the destruction checks that the loop copes with a transfer that has gone.
  WebRequest::PollAll();
  EXPECT_EQ(WebRequest::runningCount(), 0u);
}

// libcurl comes in with the first request sent: making requests and polling with none running load nothing.
// Without the library a request ends with an error and one log line, and the next one tries again cleanly.
TEST(WebRequestLibraryTest, LibcurlIsLoadedOnlyBySendingAndItsAbsenceFailsTheRequest) {
  auto unsent = WebRequest::Get("http://127.0.0.1:9/");
  WebRequest::PollAll();
  if (::testing::UnitTest::GetInstance()->successful_test_count() == 0 &&
      ::testing::UnitTest::GetInstance()->failed_test_count() == 0) {
    // The first test of the binary (ctest runs each test alone): nothing has sent a request yet.
    EXPECT_EQ(dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD), nullptr) << "libcurl was loaded before any request";
  }

  const std::vector<std::string> missing = {"libvelmora-no-such-curl.so.4", "libvelmora-nor-this.so"};
  WebRequest::SetLibraryNamesForTesting(missing);
  for (int attempt = 0; attempt < 2; ++attempt) {
    LogCapture log;
    auto request = WebRequest::Get("http://127.0.0.1:9/");
    request->Send();
    EXPECT_TRUE(request->isDone());
    EXPECT_NE(request->error().find("Web requests are not available"), std::string::npos) << request->error();
    EXPECT_EQ(log.Contains("libcurl could not be loaded"), attempt == 0) << "logged once, at the first request";
    WebRequest::PollAll();
  }

  WebRequest::SetLibraryNamesForTesting(CurlLibrary::DefaultNames());
  testing::TempDir served;
  testing::WriteFile(served / "hello.txt", "hello again\n");
  testing::HttpTestServer server{served.path()};
  ASSERT_TRUE(server.running());
  auto request = WebRequest::Get(server.URL("hello.txt"));
  request->Send();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(8);
  while (!request->isDone() && std::chrono::steady_clock::now() < deadline) {
    WebRequest::PollAll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->text(), "hello again\n");
  EXPECT_NE(dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD), nullptr);
}

}  // namespace
}  // namespace velmora
