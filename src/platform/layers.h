#pragma once
// Named layers of scene objects, for point queries. Layer numbers 0..31; a mask has bit (1 << layer) set.

#include <initializer_list>
#include <string_view>

namespace velmora {

namespace Layers {
inline constexpr int Default = 0;
inline constexpr int UI = 5;
inline constexpr int MainRoom = 8;
inline constexpr int SubRoom = 9;
inline constexpr int SparePopup = 10;
inline constexpr int ItemPopup = 11;
inline constexpr int GimmickPopup = 12;
inline constexpr int GameParts = 13;
inline constexpr int kAllLayers = -1;

// -1 for an unknown name.
int NameToLayer(std::string_view name);
// "" for an unused layer number.
std::string_view LayerToName(int layer);
// Mask of the named layers; unknown names are left out with a log line.
int GetMask(std::initializer_list<std::string_view> names);
template <typename... Names>
int GetMask(Names... names) {
  return GetMask({std::string_view(names)...});
}
constexpr bool InMask(int layer, int mask) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1) != 0; }
}  // namespace Layers

}  // namespace velmora
