/*
 * Swaps tiles two at a time and recognises the winning arrangement. A press reaches the panel
 * through the control's OnPress; changeButtonStatus then either remembers the tile or completes a
 * swap, and CheckAvailable stores the list and compares it with the answer. The list and the
 * tiles' positions on screen describe the same arrangement, so a swap changes both. Restoring in
 * Awake relies on the tiles still standing at their starting places, because those positions serve
 * as the map of places.
 */
#include "puzzles/tile_swap.h"

#include <algorithm>
#include <string>
#include <utility>

#include "persistence/preference_arrays.h"
#include "platform/log.h"
#include "platform/preferences.h"

namespace velmora {

namespace {
void SetTileColor(GameObject* tile, Color color) {
  if (Image* image = tile != nullptr ? PuzzleControl::ImageOf(*tile) : nullptr) image->color = color;
}

// Built by appending: GCC 12 at -O3 reports a false -Wrestrict for "literal" + std::string.
std::string Describe(Vector3 p) {
  std::string text = "(";
  text += std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z);
  text += ")";
  return text;
}
}  // namespace

brimvale9GimmickController020Manager::brimvale9GimmickController020Manager()
    : PuzzlePanel("020", {"brimvale9SGMK020"}) {}

void brimvale9GimmickController020Manager::Awake() {
  PuzzlePanel::Awake();
  WarnIfControlCount(buttonList.size(), answerList.size());
  LoadStatusFromSaveData();
}

// Length, range and no repeats together are enough: n different values from 0 to n-1 must cover
// every place. With n = 5, {1, 3, 0, 4, 2} passes, while {0, 0, 1, 2, 3} fails at the second 0.
bool brimvale9GimmickController020Manager::IsArrangement(const std::vector<int>& places, std::size_t n) {
  if (places.size() != n) return false;
  std::vector<bool> seen(n, false);
  for (int place : places) {
    if (place < 0 || static_cast<std::size_t>(place) >= n || seen[static_cast<std::size_t>(place)]) return false;
    seen[static_cast<std::size_t>(place)] = true;
  }
  return true;
}

void brimvale9GimmickController020Manager::LoadStatusFromSaveData() {
  const std::vector<int> stored = PreferenceArrays::GetIntArray(Preferences::Current(), StoredKeys().front());
  if (stored.empty()) return;
  // Anything but an arrangement would stack two tiles on one place for good.
  if (!IsArrangement(stored, inputList.size())) {
    Debug::LogWarning(LogName() + ": stored brimvale9SGMK020 is not an arrangement of " +
                      std::to_string(inputList.size()) + " tiles; the tiles stay where they start");
    return;
  }
  inputList = stored;
  // All target positions are read before any tile moves, since each tile also marks a place. With
  // {1, 0, 2, 3, 4}, moving tile 0 at once would leave tile 1 reading place 1 from it instead of
  // place 0.
  std::vector<Vector3> targets(inputList.size());
  std::vector<bool> known(inputList.size(), false);
  for (std::size_t k = 0; k < inputList.size(); ++k) {
    const auto from = static_cast<std::size_t>(inputList[k]);
    if (GameObject* place = from < buttonList.size() ? buttonList[from].Get() : nullptr) {
      targets[k] = place->transform().position();
      known[k] = true;
    }
  }
  for (std::size_t k = 0; k < inputList.size() && k < buttonList.size(); ++k) {
    GameObject* tile = buttonList[k].Get();
    if (tile == nullptr || !known[k]) continue;
    tile->transform().SetPosition(targets[k]);
    Debug::Log(LogName() + ": " + tile->name() + " at " + Describe(targets[k]));
  }
}

void brimvale9GimmickController020Manager::OnButtonClick(GameObject& tile) {
  if (clear) return;
  changeButtonStatus(tile, IndexOfButton(&tile));
  if (CheckAvailable()) Solve();
}

void brimvale9GimmickController020Manager::changeButtonStatus(GameObject& tile, int index) {
  GameObject* selected = selectedButton.Get();
  if (selected == nullptr) {
    selectedButton = &tile;
    SetTileColor(&tile, kSelectedColor);
    selectedIndex = index;
    return;
  }
  const auto s = static_cast<std::size_t>(selectedIndex);
  const auto t = static_cast<std::size_t>(index);
  // Pressing tile 0 and then tile 1 turns {0, 1, 2, 3, 4} into {1, 0, 2, 3, 4}. Pressing the
  // selected tile again swaps it with itself, which just clears the selection.
  if (s < inputList.size() && t < inputList.size()) std::swap(inputList[s], inputList[t]);
  const Vector3 selectedAt = selected->transform().position();
  selected->transform().SetPosition(tile.transform().position());
  tile.transform().SetPosition(selectedAt);
  SetTileColor(selected, Color::White());
  SetTileColor(&tile, Color::White());
  selectedButton = nullptr;
  selectedIndex = 0;
}

bool brimvale9GimmickController020Manager::CheckAvailable() {
  const bool match = inputList == answerList;
  // Written whether or not it matches, so an unfinished arrangement is there at the next Awake.
  StoreInts(StoredKeys().front(), inputList);
  Flush();
  return match;
}

void brimvale9GimmickController020::OnPress() {
  if (auto* owner = dynamic_cast<brimvale9GimmickController020Manager*>(panel())) owner->OnButtonClick(*gameObject());
}

}  // namespace velmora
