// The part of WebRequest that both transports share: the factories, response headers and the address check.

#include "platform/web_request_common.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/web_request.h"

namespace velmora {
namespace web_request_text {

std::string Lower(std::string_view text) {
  std::string out(text);
  // Taking each character as unsigned char matters for bytes above 0x7F: where char is signed they
  // would reach std::tolower as negative values, which is undefined behaviour.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The result is a view into the caller's characters, so it must not outlive them. Text made only
// of blanks ends as an empty view.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
    text.remove_suffix(1);
  return text;
}

bool IsWebURL(std::string_view url) {
  const std::string lower = Lower(url.substr(0, 8));
  return lower.starts_with("http://") || lower.starts_with("https://");
}

}  // namespace web_request_text

using web_request_text::Lower;
using web_request_text::Trim;

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
  // The constructor is private, so std::make_shared could not reach it; the factories use new
  // inside the class instead.
  return std::shared_ptr<WebRequest>(new WebRequest(Method::Get, std::move(url), {}));
}

std::shared_ptr<WebRequest> WebRequest::Head(std::string url) {
  return std::shared_ptr<WebRequest>(new WebRequest(Method::Head, std::move(url), {}));
}

std::shared_ptr<WebRequest> WebRequest::DownloadToFile(std::string url, std::filesystem::path destination) {
  return std::shared_ptr<WebRequest>(new WebRequest(Method::DownloadToFile, std::move(url), std::move(destination)));
}

void WebRequest::AddHeaderLine(std::string_view line) {
  if (line.starts_with("HTTP/")) {  // a new response (after a redirect): forget the last one's headers
    headers_.clear();
    return;
  }
  const std::size_t colon = line.find(':');
  if (colon == std::string_view::npos) return;
  // Cutting at the first colon keeps later colons in the value. "Content-Length: 42\r\n" is stored
  // as "content-length" with "42"; a repeated name replaces the earlier value.
  headers_[Lower(Trim(line.substr(0, colon)))] = std::string(Trim(line.substr(colon + 1)));
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
  auto it = headers_.find(Lower(name));
  if (it == headers_.end()) return std::nullopt;
  return it->second;
}

std::optional<std::uint64_t> WebRequest::contentLength() const {
  std::optional<std::string> text = GetResponseHeader("Content-Length");
  if (!text || text->empty()) return std::nullopt;
  std::uint64_t value = 0;
  const char* end = text->data() + text->size();
  auto [ptr, ec] = std::from_chars(text->data(), end, value);
  // Both checks are needed: ec catches text without leading digits and numbers too large for 64
  // bits, while ptr catches leftovers, as in "42abc", where parsing stops after 42.
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace velmora
