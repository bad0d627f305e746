#pragma once
// Secret: a credential read from the settings or the environment. It cannot be streamed or concatenated
// into a text by accident; log lines use Describe(), which says only whether a value is set.

#include <string>
#include <string_view>
#include <utility>

namespace velmora {

class Secret {
 public:
  Secret() = default;
  explicit Secret(std::string value) : value_(std::move(value)) {}

  bool empty() const { return value_.empty(); }
  // The value itself, for the one client that needs it. Never log what this returns.
  const std::string& Reveal() const { return value_; }
  // "set" or "empty": all a log line may say about a secret.
  std::string_view Describe() const { return value_.empty() ? "empty" : "set"; }

 private:
  std::string value_;
};

}  // namespace velmora
