/*
 * Cuts overlong label text at a UTF-8 character boundary, and answers a label's corner and hit
 * queries from its transform's rectangle.
 */
#include "platform/text.h"

#include <string>

#include "platform/log.h"
#include "platform/transform.h"

namespace velmora {

std::string_view BoundShownText(std::string_view text, std::string_view where) {
  if (text.size() <= kMaxShownTextBytes) return text;
  // text[end] is the first byte dropped. If a three-byte character starts at 8191, byte 8192 is a
  // continuation byte, so end steps back to 8191.
  std::size_t end = kMaxShownTextBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // not inside a character
  Debug::LogWarning(std::string(where) + ": a text of " + std::to_string(text.size()) + " bytes is cut to " +
                    std::to_string(end) + ", more than any box can show.");
  return text.substr(0, end);
}

void BoundShownText(std::string& text, std::string_view where) {
  // The explicit view selects the other overload; passing `text` itself would call this one again.
  const std::size_t kept = BoundShownText(std::string_view(text), where).size();
  if (kept < text.size()) text.resize(kept);
}

Quad Text::WorldCorners() const { return InterfaceRect::WorldCorners(transform()); }

bool Text::ContainsPoint(Vector2 worldPoint) const { return InterfaceRect::Contains(transform(), worldPoint); }

}  // namespace velmora
