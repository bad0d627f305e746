#pragma once
// One entry of the message log: the message type and the text shown.

#include <cstdint>
#include <string>

namespace velmora {

struct LogItem {
  std::int32_t logType = 0;
  std::string logText;
};

}  // namespace velmora
