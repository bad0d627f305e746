#pragma once
// One row of the "messages" table. A backslash followed by "n" inside a text separates its pages.

#include <string>

namespace velmora {

struct MessageItem {
  std::string messageId;  // "me_d" + six digits
  std::string messageTextJP;
  std::string messageTextEN;

  bool operator==(const MessageItem&) const = default;
};

}  // namespace velmora
