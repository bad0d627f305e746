#pragma once
// One web request: GET with a text body, HEAD for the response headers, or a download into a file with
// progress. Requests run on libcurl's multi interface and advance only when WebRequest::PollAll() is
// called (once per frame by whoever owns the frame step), so nothing here ever blocks the main loop.
// libcurl is loaded when the first request is sent; without it every request ends with an error.
//
// A request ends with an error text when the transfer fails, the server answers with an HTTP error
// status, the connection stalls (connect or low-speed timeout), the whole transfer takes longer than its
// total timeout, the body passes the size cap, or the URL is not http(s). Errors are reported, never thrown.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

class WebRequest {
 public:
  enum class Method { Get, Head, DownloadToFile };

  struct Limits {
    long connectTimeoutMs = 10000;
    // A transfer slower than lowSpeedBytesPerSecond for lowSpeedTimeSeconds ends in an error.
    long lowSpeedBytesPerSecond = 1;
    long lowSpeedTimeSeconds = 20;
    // Whole-transfer limit, so that a server trickling just above the low-speed rule still ends: ten
    // minutes is far beyond what a bundle of ours takes on a slow line. 0 means none.
    long totalTimeoutMs = 10L * 60L * 1000L;
    // Bodies larger than this end in an error; text bodies are capped the same way.
    std::uint64_t maxBodyBytes = 256u * 1024u * 1024u;
  };

  static std::shared_ptr<WebRequest> Get(std::string url);
  static std::shared_ptr<WebRequest> Head(std::string url);
  // The body goes to `destination` (created or truncated); the caller decides what to do with the file.
  static std::shared_ptr<WebRequest> DownloadToFile(std::string url, std::filesystem::path destination);

  // Limits for requests created from now on (tests shorten the timeouts).
  static void SetDefaultLimits(const Limits& limits);
  static Limits DefaultLimits();
  // The libcurl shared objects the next request tries to open (tests name one that does not exist).
  // Ignored while a request is running.
  static void SetLibraryNamesForTesting(std::vector<std::string> names);

  // Advances every running request without waiting. Call once per frame; safe to call more often.
  static void PollAll();
  static std::size_t runningCount();

  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  void SetLimits(const Limits& limits) { limits_ = limits; }
  // Starts the transfer. A request that cannot start (bad URL, file not writable) is done at once with
  // its error set. Sending twice does nothing.
  void Send();
  // Stops a running transfer; it becomes done with the error "Aborted".
  void Abort();

  const std::string& url() const { return url_; }
  Method method() const { return method_; }
  bool isDone() const { return done_; }
  // Empty while running and after success.
  const std::string& error() const { return error_; }
  long responseCode() const { return responseCode_; }
  std::uint64_t downloadedBytes() const { return downloadedBytes_; }
  // The text body of a GET (empty for the other methods).
  const std::string& text() const { return body_; }
  // A response header by case-insensitive name, once it has arrived (headers of the last response
  // when redirects were followed).
  std::optional<std::string> GetResponseHeader(std::string_view name) const;
  // "Content-Length" as an unsigned number; empty when missing or not a number.
  std::optional<std::uint64_t> contentLength() const;

 private:
  struct Transfer;
  friend struct Transfer;

  WebRequest(Method method, std::string url, std::filesystem::path destination);
  void Finish(int curlCode);
  void Fail(std::string error);
  bool AppendBody(const char* data, std::size_t size);
  void AddHeaderLine(std::string_view line);

  Method method_;
  std::string url_;
  std::filesystem::path destination_;
  Limits limits_;
  std::unique_ptr<Transfer> transfer_;
  bool sent_ = false;
  bool done_ = false;
  std::string error_;
  long responseCode_ = 0;
  std::uint64_t downloadedBytes_ = 0;
  std::string body_;
  std::map<std::string, std::string> headers_;  // lower-case names
};

}  // namespace velmora
