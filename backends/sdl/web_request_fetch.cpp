// WebRequest in the browser build, on Emscripten's fetch (an XMLHttpRequest underneath) instead of libcurl.
// The browser calls back between frames; the results are kept in the transfer and handed to the request
// only in PollAll(), so a request changes state at the same point of the frame as on the desktop.
// The browser follows redirects itself and applies its own timeouts; totalTimeoutMs is passed on.

#include <emscripten/fetch.h>

#include <cstring>
#include <fstream>
#include <set>

#include "platform/log.h"
#include "platform/web_request_common.h"
#include "platform/web_request.h"

namespace velmora {
namespace {

using web_request_text::IsWebURL;

constexpr int kOk = 0;
constexpr int kFailed = 1;

// running holds plain pointers to started requests that PollAll has not finished yet. A request
// must leave the set before it is destroyed.
struct Registry {
  std::set<WebRequest*> running;
  WebRequest::Limits defaults;
};

Registry& TheRegistry() {
  static Registry* registry = new Registry;  // never destroyed, as on the desktop
  return *registry;
}

}  // namespace

// The browser's callbacks write only here, found through userData. The address must stay the same
// while a fetch is open, which is why the request holds it by unique_ptr.
struct WebRequest::Transfer {
  emscripten_fetch_t* fetch = nullptr;
  bool finished = false;  // the browser has answered; PollAll hands it on
  int result = kFailed;
  long status = 0;
  std::string statusText;
  std::string headers;
  std::string body;

  static Transfer& Of(emscripten_fetch_t* fetch) { return *static_cast<Transfer*>(fetch->userData); }

  // Copies everything out of the fetch, because its data is released when the fetch is closed.
  void Capture(emscripten_fetch_t* done, int outcome) {
    finished = true;
    result = outcome;
    status = static_cast<long>(done->status);
    statusText = done->statusText;
    const std::size_t length = emscripten_fetch_get_response_headers_length(done);
    if (length > 0) {
      // One extra byte takes the terminating NUL, which the resize then cuts off.
      headers.assign(length + 1, '\0');
      emscripten_fetch_get_response_headers(done, headers.data(), headers.size());
      headers.resize(length);
    }
    if (done->data != nullptr && done->numBytes > 0) {
      body.assign(done->data, static_cast<std::size_t>(done->numBytes));
    }
  }
  static void OnSuccess(emscripten_fetch_t* fetch) { Of(fetch).Capture(fetch, kOk); }
  static void OnError(emscripten_fetch_t* fetch) { Of(fetch).Capture(fetch, kFailed); }
};

// The default limits are copied here, so a later SetDefaultLimits affects only requests made after
// it.
WebRequest::WebRequest(Method method, std::string url, std::filesystem::path destination)
    : method_(method), url_(std::move(url)), destination_(std::move(destination)), limits_(TheRegistry().defaults) {}

void WebRequest::SetDefaultLimits(const Limits& limits) { TheRegistry().defaults = limits; }
WebRequest::Limits WebRequest::DefaultLimits() { return TheRegistry().defaults; }

// Closing happens in the destructor body, while transfer_ still exists, so a callback made during
// the close finds a live Transfer.
WebRequest::~WebRequest() {
  TheRegistry().running.erase(this);
  if (transfer_ && transfer_->fetch != nullptr) emscripten_fetch_close(transfer_->fetch);  // aborts a running one
}

// A request is sent at most once, even if it fails at once. The early failures return before it
// joins the running set, so they are done without PollAll.
void WebRequest::Send() {
  if (sent_) return;
  sent_ = true;
  if (!IsWebURL(url_)) return Fail("Refused to request " + url_ + ": only http and https addresses are fetched");
  transfer_ = std::make_unique<Transfer>();
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, method_ == Method::Head ? "HEAD" : "GET");
  // The whole body is gathered in memory, for a download to a file too; Finish writes that file in
  // one go.
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  // A limit of zero or less is passed as 0, which means no timeout.
  attr.timeoutMSecs = limits_.totalTimeoutMs > 0 ? static_cast<unsigned long>(limits_.totalTimeoutMs) : 0;
  attr.userData = transfer_.get();
  attr.onsuccess = &Transfer::OnSuccess;
  attr.onerror = &Transfer::OnError;
  transfer_->fetch = emscripten_fetch(&attr, url_.c_str());
  if (transfer_->fetch == nullptr) return Fail("Could not start the request for " + url_);
  // Only requests with a transfer and an open fetch get in, so PollAll can use transfer_
  // unchecked. An answer that came earlier would not be lost, as it is kept in the Transfer.
  TheRegistry().running.insert(this);
}

// Does nothing once the request is done, so a finished result is not overwritten by "Aborted".
void WebRequest::Abort() {
  if (done_) return;
  TheRegistry().running.erase(this);
  if (transfer_ && transfer_->fetch != nullptr) {
    emscripten_fetch_t* fetch = transfer_->fetch;
    // Cleared before the close so that the destructor does not close the same fetch again.
    transfer_->fetch = nullptr;
    emscripten_fetch_close(fetch);
  }
  Fail("Aborted");
}

void WebRequest::PollAll() {
  Registry& registry = TheRegistry();
  // Finished requests are collected first because erasing from the set inside the loop over it
  // would invalidate the iterator.
  std::vector<WebRequest*> finished;
  for (WebRequest* request : registry.running) {
    if (request->transfer_->finished) finished.push_back(request);
  }
  for (WebRequest* request : finished) {
    registry.running.erase(request);
    const int result = request->transfer_->result;
    request->Finish(result);
  }
}

std::size_t WebRequest::runningCount() { return TheRegistry().running.size(); }

// Every path ends with done_ set, either through Fail or on the last line. The status and headers
// are stored before any check, so they can be read after an HTTP error too.
void WebRequest::Finish(int result) {
  Transfer& transfer = *transfer_;
  if (transfer.fetch != nullptr) {
    emscripten_fetch_close(transfer.fetch);  // answered already: frees the browser side only
    transfer.fetch = nullptr;
  }
  responseCode_ = transfer.status;
  std::string_view headers = transfer.headers;
  // For "A: 1\r\nB: 2\r\n" this passes "A: 1\r" and then "B: 2\r", leaving the carriage return to
  // AddHeaderLine. The rest is then empty and the loop stops; a last line without a newline is
  // passed as well.
  while (!headers.empty()) {
    const std::size_t end = headers.find('\n');
    AddHeaderLine(headers.substr(0, end));
    headers = end == std::string_view::npos ? std::string_view() : headers.substr(end + 1);
  }
  // An answer the browser counts as a success still fails here unless its status is 200 to 299.
  if (result == kOk && (responseCode_ < 200 || responseCode_ >= 300)) {
    return Fail("HTTP error " + std::to_string(responseCode_));
  }
  if (result != kOk) {
    // The browser reports a failed connection as status 0 and gives no reason beyond its console.
    if (responseCode_ >= 400) return Fail("HTTP error " + std::to_string(responseCode_));
    return Fail(transfer.statusText.empty() ? "The request for " + url_ + " failed" : transfer.statusText);
  }
  if (method_ != Method::Head) {
    std::ofstream file;
    if (method_ == Method::DownloadToFile) {
      file.open(destination_, std::ios::binary | std::ios::trunc);
      if (!file) return Fail("Cannot write " + destination_.string());
    }
    if (!AppendBody(transfer.body.data(), transfer.body.size())) {
      return Fail(transfer.body.size() > limits_.maxBodyBytes
                      ? "The response is larger than " + std::to_string(limits_.maxBodyBytes) + " bytes"
                      : "Cannot write " + destination_.string());
    }
    if (file.is_open()) {
      file.write(transfer.body.data(), static_cast<std::streamsize>(transfer.body.size()));
      // Closing flushes the buffered bytes, so the check after it also catches a write that fails
      // only then, such as on a full disk.
      file.close();
      if (!file) return Fail("Cannot write " + destination_.string());
    }
  }
  // A Get has its own copy in body_ by now and a download is on disk, so this second copy can go.
  transfer.body.clear();
  done_ = true;
}

// error_ is never left empty, so a failed request can be told from a successful one by its text.
void WebRequest::Fail(std::string error) {
  error_ = std::move(error);
  if (error_.empty()) error_ = "Unknown error";
  done_ = true;
}

// The limit itself is allowed: with maxBodyBytes 100, 100 bytes pass and 101 are refused with
// nothing counted or stored. Only a Get keeps the bytes; for a download they are just counted.
bool WebRequest::AppendBody(const char* data, std::size_t size) {
  if (downloadedBytes_ + size > limits_.maxBodyBytes) return false;
  downloadedBytes_ += size;
  if (method_ == Method::Get) body_.append(data, size);
  return true;
}

}  // namespace velmora
