/*
 * Runs web requests through one shared libcurl multi handle without blocking the caller. Send
 * checks the address, loads libcurl if needed, sets up an easy handle and enters the request in
 * the running map. PollAll then has to be called repeatedly: it moves the transfers on, and
 * libcurl calls back into the requests with headers and body data while it does. A request ends in
 * Finish or Fail, and both set done_. The shared state has no lock.
 */
#include "platform/web_request.h"

#include <fstream>
#include <unordered_map>
#include <vector>

#include "platform/curl_library.h"
#include "platform/log.h"
#include "platform/web_request_common.h"

namespace velmora {
namespace {

using web_request_text::IsWebURL;

// The one multi handle of the process and the requests running on it. libcurl is opened by the first
// request sent, not before: creating requests, setting limits and polling with nothing running load nothing.
struct Multi {
  std::vector<std::string> libraryNames = CurlLibrary::DefaultNames();
  bool triedLoading = false;
  std::unique_ptr<CurlLibrary> library;
  std::vector<std::unique_ptr<CurlLibrary>> retired;  // replaced by SetLibraryNamesForTesting, kept loaded
  CURLM* handle = nullptr;
  // Pointers here do not own their requests. An entry lasts from a successful Send until PollAll,
  // Abort or the destructor removes it, and libcurl holds the same pointer for its callbacks, so a
  // request must keep its address while it runs.
  std::unordered_map<CURL*, WebRequest*> running;
  WebRequest::Limits defaults;

  // True once libcurl and the multi handle are there; a library that cannot be opened is logged once.
  bool EnsureStarted() {
    if (handle != nullptr) return true;
    // A failed start is remembered, so later requests fail at once instead of searching for the
    // library and logging again.
    if (triedLoading) return false;
    triedLoading = true;
    std::string error;
    library = CurlLibrary::Open(libraryNames, error);
    if (!library) {
      Debug::LogError("Web requests are not available: libcurl could not be loaded (" + error +
                      "); install the libcurl4 package for downloads");
      return false;
    }
    handle = library->functions().multiInit();
    if (handle == nullptr) {
      Debug::LogError("Web requests are not available: " + library->name() + " could not start a transfer");
      return false;
    }
    Debug::Log("Web requests use " + library->name());
    return true;
  }
  const CurlFunctions& curl() const { return library->functions(); }
};

// Never destroyed: requests held by routines or components may be released during static destruction,
// and they detach from the multi handle then.
Multi& TheMulti() {
  static Multi* multi = new Multi;
  return *multi;
}

}  // namespace

struct WebRequest::Transfer {
  CURL* easy = nullptr;
  std::ofstream file;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  // Set when AppendBody refuses data over the limit. libcurl then reports only a write error, and
  // this flag lets Finish name the real cause.
  bool overCap = false;

  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* request = static_cast<WebRequest*>(user);
    std::size_t bytes = size * count;
    // Returning fewer bytes than were delivered makes libcurl stop the transfer with a write
    // error.
    return request->AppendBody(data, bytes) ? bytes : 0;
  }
  static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user) {
    std::size_t bytes = size * count;
    static_cast<WebRequest*>(user)->AddHeaderLine(std::string_view(data, bytes));
    return bytes;
  }
};

WebRequest::WebRequest(Method method, std::string url, std::filesystem::path destination)
    : method_(method), url_(std::move(url)), destination_(std::move(destination)), limits_(TheMulti().defaults) {}

void WebRequest::SetDefaultLimits(const Limits& limits) { TheMulti().defaults = limits; }
WebRequest::Limits WebRequest::DefaultLimits() { return TheMulti().defaults; }

// Detaches the easy handle from the multi handle before freeing it, the order libcurl requires.
// The transfer's error buffer is released after this body, so it outlives the handle that writes
// to it.
WebRequest::~WebRequest() {
  if (!transfer_) return;
  if (transfer_->easy) {
    Multi& multi = TheMulti();
    multi.running.erase(transfer_->easy);
    multi.curl().multiRemoveHandle(multi.handle, transfer_->easy);
    multi.curl().easyCleanup(transfer_->easy);
  }
}

void WebRequest::SetLibraryNamesForTesting(std::vector<std::string> names) {
  Multi& multi = TheMulti();
  if (!multi.running.empty()) return;  // a running transfer keeps the library it started on
  multi.libraryNames = std::move(names);
  multi.triedLoading = false;
  multi.handle = nullptr;  // the old library and its multi handle stay loaded: no request refers to them
  if (multi.library) multi.retired.push_back(std::move(multi.library));
}

void WebRequest::Send() {
  if (sent_) return;
  // Set before the checks below, so a request that was refused cannot be sent a second time.
  sent_ = true;
  if (!IsWebURL(url_)) return Fail("Refused to request " + url_ + ": only http and https addresses are fetched");
  Multi& multi = TheMulti();
  if (!multi.EnsureStarted()) return Fail("Web requests are not available: libcurl is not installed or did not start");
  transfer_ = std::make_unique<Transfer>();
  // The file is opened before any network work, so an unwritable destination fails without
  // contacting the server. An existing file is emptied here.
  if (method_ == Method::DownloadToFile) {
    transfer_->file.open(destination_, std::ios::binary | std::ios::trunc);
    if (!transfer_->file) return Fail("Cannot write " + destination_.string());
  }
  const CurlFunctions& curl = multi.curl();
  CURL* easy = curl.easyInit();
  if (!easy) return Fail("Web requests are not available: libcurl could not start a transfer");
  transfer_->easy = easy;
  curl.easySetopt(easy, CURLOPT_URL, url_.c_str());
  curl.easySetopt(easy, CURLOPT_PRIVATE, this);
  curl.easySetopt(easy, CURLOPT_ERRORBUFFER, transfer_->errorBuffer);
  curl.easySetopt(easy, CURLOPT_NOSIGNAL, 1L);
  // A status of 400 or more then ends the transfer with CURLE_HTTP_RETURNED_ERROR, which Finish
  // reports as an HTTP error.
  curl.easySetopt(easy, CURLOPT_FAILONERROR, 1L);
  curl.easySetopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // IsWebURL saw only the first address; this holds every redirect to the same two schemes.
  curl.easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl.easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl.easySetopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl.easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
  curl.easySetopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits_.lowSpeedBytesPerSecond);
  curl.easySetopt(easy, CURLOPT_LOW_SPEED_TIME, limits_.lowSpeedTimeSeconds);
  curl.easySetopt(easy, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
  // Stops a response whose announced length is too large. A length that is not announced is caught
  // by the running count in AppendBody.
  curl.easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBodyBytes));
  curl.easySetopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl.easySetopt(easy, CURLOPT_WRITEDATA, this);
  curl.easySetopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl.easySetopt(easy, CURLOPT_HEADERDATA, this);
  if (method_ == Method::Head) curl.easySetopt(easy, CURLOPT_NOBODY, 1L);
  // The request enters the running map only once libcurl has accepted it. On failure the easy
  // handle stays in transfer_ for the destructor to free.
  if (curl.multiAddHandle(multi.handle, easy) != CURLM_OK) return Fail("Could not start the request for " + url_);
  multi.running.emplace(easy, this);
}

// Detaches a running transfer so that PollAll cannot finish it later; the easy handle itself is
// freed by the destructor. A request that is already done keeps its result.
void WebRequest::Abort() {
  if (done_) return;
  if (transfer_ && transfer_->easy) {
    Multi& multi = TheMulti();
    multi.running.erase(transfer_->easy);
    multi.curl().multiRemoveHandle(multi.handle, transfer_->easy);
  }
  Fail("Aborted");
}

void WebRequest::PollAll() {
  Multi& multi = TheMulti();
  // Also guards curl(), which dereferences a library pointer that is null until the first
  // successful load.
  if (!multi.handle || multi.running.empty()) return;
  const CurlFunctions& curl = multi.curl();
  int stillRunning = 0;
  curl.multiPerform(multi.handle, &stillRunning);
  int queued = 0;
  while (CURLMsg* message = curl.multiInfoRead(multi.handle, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto it = multi.running.find(message->easy_handle);
    if (it == multi.running.end()) continue;
    WebRequest* request = it->second;
    multi.running.erase(it);
    curl.multiRemoveHandle(multi.handle, message->easy_handle);
    request->Finish(static_cast<int>(message->data.result));
  }
}

std::size_t WebRequest::runningCount() { return TheMulti().running.size(); }

void WebRequest::Finish(int curlCode) {
  auto code = static_cast<CURLcode>(curlCode);
  const CurlFunctions& curl = TheMulti().curl();
  curl.easyGetinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &responseCode_);
  if (transfer_->file.is_open()) {
    // Closing flushes what the stream still buffers, so a full disk may show only now; the stream
    // is therefore checked after the close, even when libcurl reports success.
    transfer_->file.close();
    if (code == CURLE_OK && !transfer_->file) return Fail("Cannot write " + destination_.string());
  }
  if (code == CURLE_OK) {
    done_ = true;
    return;
  }
  if (code == CURLE_HTTP_RETURNED_ERROR) return Fail("HTTP error " + std::to_string(responseCode_));
  if (transfer_->overCap || code == CURLE_FILESIZE_EXCEEDED)
    return Fail("The response is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes");
  // libcurl may leave the buffer empty, in which case its general text for the code is used.
  std::string detail = transfer_->errorBuffer[0] != '\0' ? transfer_->errorBuffer : curl.easyStrerror(code);
  Fail(detail);
}

void WebRequest::Fail(std::string error) {
  if (transfer_ && transfer_->file.is_open()) transfer_->file.close();
  error_ = std::move(error);
  // A failure always carries a non-empty text, which keeps it distinct from success, where Finish
  // leaves error_ alone.
  if (error_.empty()) error_ = "Unknown error";
  done_ = true;
}

bool WebRequest::AppendBody(const char* data, std::size_t size) {
  // A chunk that would pass the limit is refused whole. With a limit of 100 and 90 bytes counted,
  // a chunk of 10 is taken, while one of 20 is dropped and the count stays at 90.
  if (downloadedBytes_ + size > limits_.maxBodyBytes) {
    transfer_->overCap = true;
    return false;
  }
  downloadedBytes_ += size;
  if (method_ == Method::DownloadToFile) {
    transfer_->file.write(data, static_cast<std::streamsize>(size));
    return static_cast<bool>(transfer_->file);
  }
  body_.append(data, size);
  return true;
}

}  // namespace velmora
