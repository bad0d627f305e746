// The stored-preference array decoders (the puzzles' entered state). The first byte picks int or
// bool; the rest is the stored text. A decoded array must come back unchanged from its encoding.

#include "fuzz_support.h"
#include "persistence/preference_arrays.h"

using namespace velmora;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view text = fuzz::AsText(data + 1, size - 1);
  if (data[0] & 1) {
    const std::vector<bool> values = PreferenceArrays::DecodeBoolArray("fuzz", text);
    fuzz::Check(PreferenceArrays::DecodeBoolArray("fuzz", PreferenceArrays::EncodeBoolArray(values)) == values,
                "decode(encode(bool array)) keeps the array");
  } else {
    const std::vector<int> values = PreferenceArrays::DecodeIntArray("fuzz", text);
    fuzz::Check(PreferenceArrays::DecodeIntArray("fuzz", PreferenceArrays::EncodeIntArray(values)) == values,
                "decode(encode(int array)) keeps the array");
  }
  return 0;
}
