#pragma once
// Parsing JSON that comes from files: nothing the game or its tools read nests deeper than a few dozen
// levels (templates, the deepest, are cut at 64 objects, two JSON levels each), and walking or printing a
// tree of a hundred thousand levels runs out of stack. Such a text is refused before it is parsed.

#include <nlohmann/json.hpp>
#include <string_view>

namespace velmora {

class JsonDepth {
 public:
  static constexpr int kMaxDepth = 512;

  // The deepest nesting of arrays and objects in `text`, counting only brackets outside strings; stops
  // counting once past `limit` (returns limit + 1).
  static int Measure(std::string_view text, int limit = kMaxDepth);

  // json::parse without exceptions, refusing (a discarded value, with a log line naming `what`) a text
  // nested deeper than kMaxDepth.
  template <class Json = nlohmann::json>
  static Json Parse(std::string_view text, std::string_view what) {
    if (!Within(text, what)) return Json(Json::value_t::discarded);
    return Json::parse(text, nullptr, /*allow_exceptions=*/false);
  }

 private:
  static bool Within(std::string_view text, std::string_view what);
};

}  // namespace velmora
