#pragma once
// The typing rule the story viewer and the plain typewriter share: a line of n characters takes
// interval × n seconds, and the visible part grows with the time since the line began. Characters are
// counted as code points, so a Japanese line is never cut inside a character.

#include <cstddef>
#include <string>
#include <string_view>

namespace velmora::Typewriter {

std::size_t CharacterCount(std::string_view text);
// The first `count` characters of `text` (all of it when it has fewer).
std::string FirstCharacters(std::string_view text, std::size_t count);
// How many of `length` characters show after `elapsed` of `duration` seconds (all once the time is up).
std::size_t VisibleCharacters(float elapsed, float duration, std::size_t length);
// The primary pointer went down in this frame (mouse button 0 or a touch that began).
bool PrimaryPointerPressed();

}  // namespace velmora::Typewriter
