/*
 * Translates between layer names and numbers through one table, searched from the front, and
 * builds masks from names. A layer missing from the table is unknown in both directions.
 */
#include "platform/layers.h"

#include <array>
#include <string>
#include <utility>

#include "platform/log.h"

namespace velmora::Layers {

namespace {
constexpr std::array<std::pair<std::string_view, int>, 8> kNamed{{
    {"Default", Default},
    {"UI", UI},
    {"MainRoom", MainRoom},
    {"SubRoom", SubRoom},
    {"SparePopup", SparePopup},
    {"ItemPopup", ItemPopup},
    {"GimmickPopup", GimmickPopup},
    {"GameParts", GameParts},
}};
}  // namespace

int NameToLayer(std::string_view name) {
  for (const auto& [n, layer] : kNamed) {
    if (n == name) return layer;
  }
  return -1;
}

std::string_view LayerToName(int layer) {
  for (const auto& [n, l] : kNamed) {
    if (l == layer) return n;
  }
  return {};
}

int GetMask(std::initializer_list<std::string_view> names) {
  int mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
      // The unknown layer must be skipped, since shifting by -1 is undefined.
      Debug::LogWarning("Layers::GetMask: unknown layer '" + std::string(name) + "' left out");
      continue;
    }
    // "UI" (5) and "MainRoom" (8) give 32 + 256 = 288; a repeated name changes nothing.
    mask |= 1 << layer;
  }
  return mask;
}

}  // namespace velmora::Layers
