// Base64, the outer layer of the save file and of the preference arrays. Any bytes must come back
// from their encoding, and a text that decodes must have given every byte its groups stand for.
// (Unused low bits in the last group are not checked: other writers may set them, and reading such
// text is harmless.)

#include <algorithm>

#include "fuzz_support.h"
#include "platform/base64.h"

using namespace velmora;

namespace {

bool IsAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::AsText(data, size);
  fuzz::Check(Base64::DecodeToString(Base64::Encode(input)) == std::string(input), "decode(encode(bytes)) == bytes");

  if (std::optional<std::vector<std::uint8_t>> bytes = Base64::Decode(input)) {
    std::string compact(input);
    compact.erase(std::remove_if(compact.begin(), compact.end(), IsAsciiSpace), compact.end());
    fuzz::Check(Base64::Encode(*bytes).size() == compact.size(), "decode(text) keeps every byte of the text");
  }
  return 0;
}
