/*
 * Works on UTF-8 bytes and keeps no state, so callers pass in the times and remember the count
 * already drawn.
 */
#include "screens/typewriter.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"

namespace velmora::Typewriter {
namespace {
// In UTF-8 the bytes after a character's first have the form 10xxxxxx: of é, 0xC3 0xA9, only 0xA9
// matches, so it counts once.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }
}  // namespace

std::size_t CharacterCount(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuation(c); }));
}

std::string FirstCharacters(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(text[i])) continue;
    // Cuts just before the first unwanted character, so no character is split.
    if (seen == count) return std::string(text.substr(0, i));
    ++seen;
  }
  return std::string(text);
}

std::size_t VisibleCharacters(float elapsed, float duration, std::size_t length) {
  // A line with no characters has no typing time; it counts as shown.
  const float progress = duration > 0.0f ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
  // Rounds down: 0.12 s into a 0.5 s line of 10 characters gives 2.4, so 2 show.
  return static_cast<std::size_t>(std::floor(progress * static_cast<float>(length)));
}

bool PrimaryPointerPressed() {
  if (Input::GetMouseButtonDown(0)) return true;
  for (int i = 0; i < Input::touchCount(); ++i)
    if (Input::GetTouch(i).phase == TouchPhase::Began) return true;
  return false;
}

}  // namespace velmora::Typewriter
