/*
 * Measures bracket nesting in one pass over the raw text, without recursion or a tree, so its own
 * stack use does not grow with the depth.
 */
#include "platform/json_depth.h"

#include <string>

#include "platform/log.h"

namespace velmora {

int JsonDepth::Measure(std::string_view text, int limit) {
  int depth = 0;
  int deepest = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Steps over the escaped character as well, so the quote in \" does not end the string.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // With limit 2, the text [[[ returns 3 at its third bracket.
      if (++depth > deepest && (deepest = depth) > limit) return limit + 1;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

bool JsonDepth::Within(std::string_view text, std::string_view what) {
  if (Measure(text) <= kMaxDepth) return true;
  Debug::LogError(std::string(what) + ": the JSON nests deeper than " + std::to_string(kMaxDepth) +
                  " levels; refused");
  return false;
}

}  // namespace velmora
