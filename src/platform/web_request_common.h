#pragma once
// Text helpers the two WebRequest transports share (libcurl on the desktop, fetch in the browser); the
// factories, the response headers and the address check are defined once, in web_request_common.cpp.

#include <string>
#include <string_view>

namespace velmora::web_request_text {

std::string Lower(std::string_view text);
// Without the spaces, tabs and line ends around it.
std::string_view Trim(std::string_view text);
// Only http and https addresses are fetched.
bool IsWebURL(std::string_view url);

}  // namespace velmora::web_request_text
