#pragma once
// A text asset: a named block of UTF-8 text (a table from a bundle, "Text/tutorial" from the resources).

#include <string>

namespace velmora {

struct TextAsset {
  std::string name;
  std::string text;
};

}  // namespace velmora
