#include "platform/web_request.h"

#include <curl/curl.h>

#include <fstream>
#include <unordered_map>

#include "platform/log.h"
#include "platform/web_request_common.h"

namespace velmora {
namespace {

using web_request_text::IsWebURL;

// The one multi handle of the process and the requests running on it.
struct Multi {
  CURLM* handle = nullptr;
  std::unordered_map<CURL*, WebRequest*> running;
  WebRequest::Limits defaults;

  Multi() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    handle = curl_multi_init();
  }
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
  bool overCap = false;

  static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* request = static_cast<WebRequest*>(user);
    std::size_t bytes = size * count;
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

WebRequest::~WebRequest() {
  if (!transfer_) return;
  if (transfer_->easy) {
    Multi& multi = TheMulti();
    multi.running.erase(transfer_->easy);
    curl_multi_remove_handle(multi.handle, transfer_->easy);
    curl_easy_cleanup(transfer_->easy);
  }
}

void WebRequest::Send() {
  if (sent_) return;
  sent_ = true;
  if (!IsWebURL(url_)) return Fail("Refused to request " + url_ + ": only http and https addresses are fetched");
  Multi& multi = TheMulti();
  if (!multi.handle) return Fail("Web requests are not available");
  transfer_ = std::make_unique<Transfer>();
  if (method_ == Method::DownloadToFile) {
    transfer_->file.open(destination_, std::ios::binary | std::ios::trunc);
    if (!transfer_->file) return Fail("Cannot write " + destination_.string());
  }
  CURL* easy = curl_easy_init();
  if (!easy) return Fail("Web requests are not available");
  transfer_->easy = easy;
  curl_easy_setopt(easy, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer_->errorBuffer);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, limits_.lowSpeedBytesPerSecond);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, limits_.lowSpeedTimeSeconds);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
  if (method_ == Method::Head) curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  if (curl_multi_add_handle(multi.handle, easy) != CURLM_OK) return Fail("Could not start the request for " + url_);
  multi.running.emplace(easy, this);
}

void WebRequest::Abort() {
  if (done_) return;
  if (transfer_ && transfer_->easy) {
    Multi& multi = TheMulti();
    multi.running.erase(transfer_->easy);
    curl_multi_remove_handle(multi.handle, transfer_->easy);
  }
  Fail("Aborted");
}

void WebRequest::PollAll() {
  Multi& multi = TheMulti();
  if (!multi.handle || multi.running.empty()) return;
  int stillRunning = 0;
  curl_multi_perform(multi.handle, &stillRunning);
  int queued = 0;
  while (CURLMsg* message = curl_multi_info_read(multi.handle, &queued)) {
    if (message->msg != CURLMSG_DONE) continue;
    auto it = multi.running.find(message->easy_handle);
    if (it == multi.running.end()) continue;
    WebRequest* request = it->second;
    multi.running.erase(it);
    curl_multi_remove_handle(multi.handle, message->easy_handle);
    request->Finish(static_cast<int>(message->data.result));
  }
}

std::size_t WebRequest::runningCount() { return TheMulti().running.size(); }

void WebRequest::Finish(int curlCode) {
  auto code = static_cast<CURLcode>(curlCode);
  curl_easy_getinfo(transfer_->easy, CURLINFO_RESPONSE_CODE, &responseCode_);
  if (transfer_->file.is_open()) {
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
  std::string detail = transfer_->errorBuffer[0] != '\0' ? transfer_->errorBuffer : curl_easy_strerror(code);
  Fail(detail);
}

void WebRequest::Fail(std::string error) {
  if (transfer_ && transfer_->file.is_open()) transfer_->file.close();
  error_ = std::move(error);
  if (error_.empty()) error_ = "Unknown error";
  done_ = true;
}

bool WebRequest::AppendBody(const char* data, std::size_t size) {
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
